#!/usr/bin/env python3
# Writes the shipped level files content/levels/level_0.json, level_8.json and level_16.json.
# The files are the game's data and may be edited by hand; this script is how their long lists
# of road slabs, scenery towers and trees were laid out, and re-running it overwrites them.
# Usage: tools/make_levels.py [OUTPUT_FOLDER]   (default: content/levels beside this folder)
import sys
import json, math, os, random

# Level 0's jump: kicker height and length, gap length and the landing deck's height. A long,
# gentle kicker (about 10.6 degrees) lands the bike upright; a short steep one pitches it over
# on touch-down. The gap leaves a margin of several metres for a bike that leaves the lip at
# about 95, as it does from a standstill at the first gate, where a rider who fell continues
# from: so that gate stands just past the start, a full run-up (about 100 m) before the kicker.
KH, KL, GAP, LAND = 3.0, 16, 7.0, 0.0
GATE0, FOOT = 8, 110
LIP = FOOT + KL
R=lambda v: [round(x,2) for x in v]
def box(p,s,c,surface=None,solid=True,kind="box",rot=None):
    d={"kind":kind,"position":R(p),"size":R(s),"color":R(c)}
    if rot: d["rotation"]=R(rot)
    if surface: d["surface"]=surface
    if not solid: d["solid"]=False
    return d
def gate(p,w,finish=False,rot=None):
    d={"position":R(p),"size":[w,5,1.5]}
    if rot: d["rotation"]=R(rot)
    if finish: d["finish"]=True
    return d
def skyline(seed, xmin, xmax, zmin, zmax, cols, count, xc=0.0):
    rnd=random.Random(seed); out=[]
    for i in range(count):
        side = -1 if i%2==0 else 1
        x = xc+side*rnd.uniform(xmin,xmax); z=rnd.uniform(zmin,zmax)
        w=rnd.uniform(8,18); d=rnd.uniform(8,18); h=rnd.uniform(12,45)
        out.append(box([x,-6+h/2,z],[w,h,d],rnd.choice(cols),solid=False))
        if rnd.random()<0.5:  # a roof block on some towers
            out.append(box([x,-6+h+1.5,z],[w*0.6,3,d*0.6],[0.85,0.85,0.8],solid=False))
    return out
def trees(seed, xmin,xmax,zmin,zmax,count):
    rnd=random.Random(seed); out=[]
    for i in range(count):
        side=-1 if i%2 else 1
        x=side*rnd.uniform(xmin,xmax); z=rnd.uniform(zmin,zmax); h=rnd.uniform(3,6)
        out.append(box([x,-6+1.5,z],[0.6,3,0.6],[0.4,0.27,0.15],kind="cylinder",solid=False))
        out.append(box([x,-6+3+h/2,z],[h*0.8,h,h*0.8],[0.2,0.5+rnd.uniform(-0.08,0.08),0.22],kind="cylinder",solid=False))
    return out

road=[0.32,0.32,0.36]; edge=[0.95,0.55,0.1]; side=[0.55,0.5,0.45]; rampc=[0.95,0.75,0.15]
towers=[[0.7,0.72,0.78],[0.55,0.62,0.72],[0.8,0.7,0.6],[0.62,0.66,0.6],[0.75,0.6,0.55]]
def deck(z0,z1,top,width=8, x=0):
    L=z1-z0; zc=(z0+z1)/2; out=[]
    # the block under the road, its top just below the skin: two faces in one plane flicker
    out.append(box([x,top-0.12-3.44,zc],[width,6.88,L],side))
    out.append(box([x,top-0.05,zc],[width-1,0.1,L],road,"Road")) # asphalt skin
    for sgn in (-1,1):                                          # painted edges
        out.append(box([x+sgn*(width/2-0.25),top+0.15,zc],[0.5,0.3,L],edge,"Road"))
    return out

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels")

# ---- level 0: long run-up, big ramp, a gap, a landing deck, coins in the air
pieces=[box([0,-6.05,150],[700,0.1,800],[0.33,0.52,0.26],"Grass",solid=False)]
pieces+=deck(-15,FOOT,0)
pieces.append(box([0,KH/2,FOOT+KL/2],[7,KH,KL],rampc,"Road",kind="ramp"))
pieces.append(box([0,-3.5,FOOT+KL/2],[8,7,KL],side))
pieces+=deck(LIP+GAP,LIP+204,LAND)
pieces+=deck(LIP+204,LIP+294,0) if LAND==0 else []
for z in range(0,LIP+294,30):   # lamp posts for a sense of speed
    for sgn in (-1,1):
        pieces.append(box([sgn*5.5,2,z],[0.25,5,0.25],[0.85,0.85,0.85]))
pieces+=skyline(7,45,110,-60,480,towers,60)+trees(3,14,40,-20,440,50)
lvl0={"level":0,"time":90,
 "start":{"position":[0,0.9,0],"rotation":[0,0,0]},
 "palette":{"skyTop":[0.22,0.45,0.82],"skyHorizon":[0.85,0.9,0.96],"ground":[0.33,0.52,0.26],
            "ambient":[0.55,0.58,0.64],"sun":[1,0.95,0.85]},
 "weather":"clear","pieces":pieces,
 "checkpoints":[gate([0,2.5,GATE0],8),gate([0,2.5+LAND,LIP+98],8),gate([0,2.5+LAND,LIP+198],8,True)],
 "resetPoints":[{"position":[0,2+LAND,LIP+100],"size":[8,4,3]}],
 "coins":[[0,1,30],[0,1,35],[0,1,40],[0,1,45]]+[[0,round(KH+1.5+2.5*math.sin(math.pi*(z-LIP+1)/(GAP+8)),2),z] for z in range(LIP-1,LIP+int(GAP)+8,3)],
 "fallZones":[{"position":[0,-5,200],"size":[400,2,700]}]}

# ---- level 8: narrow raised track, turns, a hammer, a fail zone, small ramps
def track_path(pieces, step=2.5):
    # pieces: ("s", length) straight, ("r"/"l", degrees, radius) arcs; returns samples (x,z,h,dist)
    x=z=h=d=0.0; out=[(x,z,h,d)]
    for p in pieces:
        if p[0]=="s":
            n=int(p[1]/step)
            for i in range(n):
                x+=step*math.sin(math.radians(h)); z+=step*math.cos(math.radians(h)); d+=step; out.append((x,z,h,d))
        else:
            sign=1 if p[0]=="r" else -1; arc=math.radians(p[1])*p[2]; n=int(arc/step); dh=p[1]/n*sign
            for i in range(n):
                hm=h+dh/2; L=2*p[2]*math.sin(math.radians(abs(dh))/2)
                x+=L*math.sin(math.radians(hm)); z+=L*math.cos(math.radians(hm)); h+=dh; d+=L; out.append((x,z,h,d))
    return out
def at(path, dist, side=0.0):
    for (x,z,h,d) in path:
        if d>=dist:
            r=math.radians(h); return [x+side*math.cos(r), z-side*math.sin(r), h]
    x,z,h,d=path[-1]; return [x,z,h]
P=track_path([("s",60),("r",90,32),("s",40),("l",90,32),("s",120)])
TOP=2.0; W=5.0
p8=[box([40,-6.05,120],[600,0.1,600],[0.6,0.5,0.35],"Sand",solid=False)]
for a,b in zip(P,P[1:]):
    mx=(a[0]+b[0])/2; mz=(a[1]+b[1])/2; L=math.hypot(b[0]-a[0],b[1]-a[1])+0.5; hm=(a[2]+b[2])/2
    p8.append(box([mx,TOP-4,mz],[W,8,L],side,rot=[0,hm,0]))
    p8.append(box([mx,TOP+0.01,mz],[W-0.8,0.04,L],[0.3,0.3,0.34],"Road",rot=[0,hm,0]))
for d in (30,255,270):
    x,z,h=at(P,d); p8.append(box([x,TOP+0.25,z],[W-1.2,0.5,6],rampc,"Road",kind="ramp",rot=[0,h,0]))
# Railings as high as the bike's body just outside the deck, where a rider loses his line: from
# a little before each bend to 25 m after it, and from each kicker to past where the bike comes
# down. A bike that runs wide slides along one instead of dropping off the track.
RAIL_H, RAIL_W = 0.9, 0.3
# The stretches are merged first, so where two overlap no railing is laid twice, and two less
# than 20 m apart become one (a rider sliding along a railing drops off where it stops); a piece that
# would be shorter than half a metre (on the inside of a sharp corner) is left out, as its
# neighbours' overlap already closes the gap.
RAILED8 = sorted(((56, 135), (146, 225), (30, 65), (255, P[-1][3])))
merged8 = [list(RAILED8[0])]
for d0, d1 in RAILED8[1:]:
    if d0 <= merged8[-1][1] + 20: merged8[-1][1] = max(merged8[-1][1], d1)
    else: merged8.append([d0, d1])
for d0, d1 in merged8:
    d = d0
    while d < d1 - 1e-6:
        e = min(d1, d + 2.5)
        for sgn in (-1, 1):
            x0, z0, h0 = at(P, d, sgn*(W/2+RAIL_W/2)); x1, z1, h1 = at(P, e, sgn*(W/2+RAIL_W/2))
            if math.hypot(x1-x0, z1-z0) < 0.5: continue
            p8.append(box([(x0+x1)/2, TOP+RAIL_H/2, (z0+z1)/2], [RAIL_W, RAIL_H, math.hypot(x1-x0, z1-z0)+0.3],
                          edge, rot=[0, (h0+h1)/2, 0]))
        d = e
hx,hz,hh=at(P,235)
# The hammer hangs from a gantry: posts beside the road and a beam high over it, so the road
# under the swing stays clear.
for sgn in (-1,1):
    px,pz,_=at(P,235,sgn*(W/2+0.8))
    p8.append(box([px,TOP+8.25,pz],[0.5,16.5,0.5],[0.82,0.82,0.86],rot=[0,hh,0]))
p8.append(box([hx,TOP+16.25,hz],[W+2.6,0.5,0.5],[0.82,0.82,0.86],rot=[0,hh,0]))
p8+=skyline(11,95,170,-40,340,[[0.75,0.65,0.5],[0.6,0.55,0.5],[0.8,0.75,0.65]],50,xc=52)
def gate8(d,finish=False):
    x,z,h=at(P,d); return gate([x,TOP+2.5,z],W,finish,rot=[0,h,0])
def vol(d,size,side=0.0,dy=2.0):
    x,z,h=at(P,d,side); return {"position":R([x,TOP+dy,z]),"rotation":[0,round(h,2),0],"size":size}
lvl8={"level":8,"time":50,
 "start":{"position":[0,TOP+0.9,2],"rotation":[0,0,0]},
 "palette":{"skyTop":[0.35,0.5,0.78],"skyHorizon":[0.95,0.85,0.7],"ground":[0.6,0.5,0.35],
            "ambient":[0.6,0.55,0.5],"sun":[1,0.88,0.7]},
 "weather":"clear","pieces":p8,
 "checkpoints":[gate8(55),gate8(150),gate8(200),gate8(P[-1][3]-10,True)],
 "resetPoints":[vol(57,[W,4,3]),vol(152,[W,4,3]),vol(202,[W,4,3])],
 "coins":[R(at(P,d)[0:1]+[TOP+1.2]+at(P,d)[1:2]) for d in (15,20,25,80,95,115,120,250)],
 "coinAreas":[dict(vol(215,[W,4,8]),coins=[R(at(P,d)[0:1]+[TOP+1.2]+at(P,d)[1:2]) for d in (212,215,218)])],
 "failZones":[vol(130,[0.9,2,6],W/2-0.45,1.0)],  # a red strip along the right-hand edge
 "hammers":[{"pivot":R([hx,TOP+15.5,hz]),"yaw":round(hh,2),"length":13.8,"swing":55,"period":3}],
 # The flip zone stands well clear of the kickers: entered while still flying off one, the
 # flip starts too low to come round.
 "autoStunts":[dict(vol(290,[W,4,2]),stunt="Flip360")],
 "fallZones":[{"position":[40,-5,120],"size":[600,2,600]}]}

# ---- level 16: the free-coins arena
p16=[box([0,-0.5,0],[120,1,120],[0.3,0.55,0.3],"Grass")]
for a in range(0,360,30):
    r=math.radians(a); p16.append(box([55*math.sin(r),2,55*math.cos(r)],[6,4,6],[0.9,0.45,0.15],rot=[0,a,0]))
p16.append(box([0,1,20],[6,2,8],rampc,"Road",kind="ramp"))
p16.append(box([0,1,-20],[6,2,8],rampc,"Road",kind="ramp",rot=[0,180,0]))
coins=[]
for ring,(rad,n) in enumerate([(8,8),(16,12),(26,16),(38,20)]):
    for i in range(n):
        a=2*math.pi*i/n+ring*0.2; coins.append(R([rad*math.sin(a),1,rad*math.cos(a)]))
lvl16={"level":16,
 "start":{"position":[0,0.9,0],"rotation":[0,0,0]},"weather":"clear","pieces":p16,"coins":coins,
 "orbitingProps":[{"center":[0,3,0],"radius":6,"size":[0.8,0.8,0.8],"color":[1,0.3,0.6]}]}

for n,l in [(0,lvl0),(8,lvl8),(16,lvl16)]:
    with open(os.path.join(OUT, f"level_{n}.json"), "w") as f:
        json.dump(l,f,indent=1); f.write("\n")
