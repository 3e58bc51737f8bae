#!/usr/bin/env python3
"""Writes content/levels/level_<N>.json for levels 1-7 (mega ramps) and 9-15 (impossible stunts).

Each course is a raised deck described in a few lines: a mega-ramp course is the list of its
jumps along one straight, a stunt track a chain of straights and sweeping turns with its
obstacles (ramp chains, hammers, fail strips, auto-stunt zones) placed by distance along it. The
generator lays out the solid pieces, gates, reset points, coins and the fall zone under the whole
course from that one description, so a change to a course never leaves a gate or a coin behind
in the wrong place.

Run from the repository root: tools/make_course_levels.py (levels 0, 8 and the arena 16 come
from tools/make_levels.py).
"""
import json
import math
import random
from collections import namedtuple
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "levels"

ROAD = [0.32, 0.32, 0.36]
KERB = [0.95, 0.55, 0.1]
SUPPORT = [0.55, 0.5, 0.45]
RAMP = [0.95, 0.75, 0.15]
LANDING = [0.25, 0.4, 0.6]
# How far a support's top stays below the road surface: under the road skins (0.1 m thick,
# landing decks 1 cm lower still).
SKIN_CLEARANCE = 0.12

HEADINGS = {0: (0, 1), 90: (1, 0), 180: (0, -1), 270: (-1, 0)}


def r2(v):
    return round(v, 2)


class Course:
    def __init__(self, number, time, width, top, palette, weather, seed):
        self.number = number
        self.time = time
        self.width = width  # ridden road width
        self.top = top  # height of the road surface
        self.start_top = top  # where the bike starts, whatever steps the course takes later
        self.palette = palette
        self.weather = weather
        self.rng = random.Random(seed)
        self.pieces, self.checkpoints, self.resets = [], [], []
        self.coins, self.areas, self.fails = [], [], []
        self.hammers, self.stunts, self.props = [], [], []
        self.points = []  # course centre points, for the fall zone and the skyline
        self.pos = (0.0, 0.0)
        self.heading = 0

    # Local (along, across) on the current segment to world x, z.
    def world(self, along, across=0.0):
        dx, dz = HEADINGS[self.heading]
        return (self.pos[0] + dx * along + dz * across, self.pos[1] + dz * along - dx * across)

    def size(self, across, along):
        return [across, along] if self.heading in (0, 180) else [along, across]

    def box(self, along0, along1, y, height, across, color, surface=None, solid=True):
        x, z = self.world((along0 + along1) / 2)
        sx, sz = self.size(across, along1 - along0)
        piece = {"kind": "box", "position": [r2(x), r2(y), r2(z)], "size": [r2(sx), r2(height), r2(sz)],
                 "color": color}
        if surface:
            piece["surface"] = surface
        if not solid:
            piece["solid"] = False
        self.pieces.append(piece)

    def support(self, along0, along1, width, base):
        # The block under a piece of road; down to `base` when given, else 7 m deep. Its top
        # stays just below the road skins laid on it: two faces in one plane flicker on screen.
        top = self.top - SKIN_CLEARANCE
        bottom = self.top - 7 if base is None else base
        self.box(along0, along1, (top + bottom) / 2, top - bottom, width, SUPPORT)

    def deck(self, along0, along1, base=None, kerb_height=0.3):
        # The kerbs stand `kerb_height` above the road (flush at about 0).
        w, t = self.width, self.top
        self.support(along0, along1, w + 1, base)
        self.box(along0, along1, t - 0.05, 0.1, w, ROAD, "Road")
        if w >= 5:  # kerbs only on the wide mega-ramp decks; stunt tracks are bare edges
            for side in (-1, 1):
                x, z = self.world((along0 + along1) / 2, side * (w / 2 + 0.25))
                sx, sz = self.size(0.5, along1 - along0)
                self.pieces.append({"kind": "box", "position": [r2(x), r2(t - 0.15 + kerb_height), r2(z)],
                                    "size": [r2(sx), 0.3, r2(sz)], "color": KERB, "surface": "Road"})
        for a in range(int(along0), int(along1), 4):
            self.points.append(self.world(a))

    def railings(self, along0, along1, across):
        # A railing on either side, `across` metres out from the middle: as high as the bike's
        # body, so the body meets it and slides along it (a low kerb only lifts a wheel).
        for side in (-1, 1):
            x, z = self.world((along0 + along1) / 2, side * (across + RAIL_WIDTH / 2))
            sx, sz = self.size(RAIL_WIDTH, along1 - along0)
            self.pieces.append({"kind": "box", "position": [r2(x), r2(self.top + RAIL_HEIGHT / 2), r2(z)],
                                "size": [r2(sx), RAIL_HEIGHT, r2(sz)], "color": KERB})

    def funnel(self, along0, along1, across0, across1):
        # Railings running in from `across0` to `across1` metres out between along0 and along1.
        for side in (-1, 1):
            a0, a1 = side * (across0 + RAIL_WIDTH / 2), side * (across1 + RAIL_WIDTH / 2)
            x0, z0 = self.world(along0, a0)
            x1, z1 = self.world(along1, a1)
            self.pieces.append({"kind": "box", "position": [r2((x0 + x1) / 2), r2(self.top + RAIL_HEIGHT / 2),
                                                             r2((z0 + z1) / 2)],
                                "rotation": [0, r2(math.degrees(math.atan2(x1 - x0, z1 - z0))), 0],
                                "size": [RAIL_WIDTH, RAIL_HEIGHT, r2(math.hypot(x1 - x0, z1 - z0) + 0.3)],
                                "color": KERB})

    def ramp_railings(self, along, length, height, across):
        # The railings carried up a ramp's sides, tilted with its slope.
        pitch = math.degrees(math.atan2(height, length))
        for side in (-1, 1):
            x, z = self.world(along + length / 2, side * (across + RAIL_WIDTH / 2))
            self.pieces.append({"kind": "box",
                                "position": [r2(x), r2(self.top + height / 2 + RAIL_HEIGHT / 2), r2(z)],
                                "rotation": [r2(-pitch), self.heading, 0],
                                "size": [RAIL_WIDTH, RAIL_HEIGHT, r2(math.hypot(length, height))], "color": KERB})

    def ramp(self, along, length, height, color=RAMP, base=None, width=None):
        x, z = self.world(along + length / 2)
        width = width or self.width
        self.pieces.append({"kind": "ramp", "position": [r2(x), r2(self.top + height / 2), r2(z)],
                            "rotation": [0, self.heading, 0], "size": [r2(width), r2(height), r2(length)],
                            "color": color, "surface": "Road"})
        # A plinth fills the space under the ramp down to the supports.
        self.support(along, along + length, width + 1, base)

    def gate(self, along, finish=False, width=None):
        # As wide as the deck it stands on and a little more, so no line along it misses it.
        x, z = self.world(along)
        gate = {"position": [r2(x), r2(self.top + 2.5), r2(z)], "size": [r2((width or self.width) + 1), 5, 1.5],
                "rotation": [0, self.heading, 0]}
        if finish:
            gate["finish"] = True
        self.checkpoints.append(gate)

    def reset(self, along):
        x, z = self.world(along)
        self.resets.append({"position": [r2(x), r2(self.top + 2), r2(z)], "size": [r2(self.width), 4, 3],
                            "rotation": [0, self.heading, 0]})

    def coin_line(self, along0, along1, step, height=1.0):
        a = along0
        while a <= along1:
            x, z = self.world(a)
            self.coins.append([r2(x), r2(self.top + height), r2(z)])
            a += step

    def coin_arc(self, lip, gap, peak):
        # Coins along the flight over a gap, highest over its middle.
        for i in range(1, 7):
            f = i / 7
            x, z = self.world(lip + f * (gap + 4))
            self.coins.append([r2(x), r2(self.top + 3.5 + peak * 4 * f * (1 - f)), r2(z)])

    def coin_area(self, along):
        # A bonus cluster that shows only while the bike rides through it.
        x, z = self.world(along)
        coins = []
        for across in (-1.0, 0.0, 1.0):
            cx, cz = self.world(along, across)
            coins.append([r2(cx), r2(self.top + 1), r2(cz)])
        sx, sz = self.size(self.width, 6)
        self.areas.append({"position": [r2(x), r2(self.top + 2), r2(z)], "size": [r2(sx), 4, r2(sz)],
                           "coins": coins})

    def fail_strip(self, along, side):
        # A red strip along one edge: the rider must keep to the other half of the track.
        x, z = self.world(along, side * self.width / 4)
        sx, sz = self.size(self.width / 2, 6)
        self.fails.append({"position": [r2(x), r2(self.top + 1), r2(z)], "size": [r2(sx), 2, r2(sz)]})

    def hammer(self, along, phase):
        x, z = self.world(along)
        self.hammers.append({"pivot": [r2(x), r2(self.top + 15), r2(z)], "yaw": self.heading, "length": 13,
                             "swing": 55, "period": 3, "phase": phase})
        for side in (-1, 1):  # the gantry it hangs from
            px, pz = self.world(along, side * (self.width / 2 + 1.5))
            self.pieces.append({"kind": "box", "position": [r2(px), r2(self.top + 8), r2(pz)],
                                "size": [0.6, 16, 0.6], "color": [0.85, 0.85, 0.85]})

    def auto_stunt(self, along, stunt):
        x, z = self.world(along)
        sx, sz = self.size(self.width, 2)
        self.stunts.append({"position": [r2(x), r2(self.top + 2), r2(z)], "size": [r2(sx), 4, r2(sz)],
                            "stunt": stunt})

    def orbiting_prop(self, along):
        x, z = self.world(along)
        self.props.append({"center": [r2(x), r2(self.top + 2), r2(z)], "radius": 3, "size": [1, 1, 1],
                           "color": [0.9, 0.3, 0.8]})

    def turn(self, right):
        # A square corner platform, then the next segment leaves from its centre.
        # The pad is wider than the road so a rider who turns late still has ground under him.
        w = self.width
        pad = w * 2
        self.support(-pad / 2, pad / 2, pad + 1, None)
        self.box(-pad / 2, pad / 2, self.top - 0.05, 0.1, pad, ROAD, "Road")
        self.points.append(self.world(0))
        self.heading = (self.heading + (90 if right else 270)) % 360

    def advance(self, along):
        self.pos = self.world(along)

    def scenery(self):
        xs = [p[0] for p in self.points]
        zs = [p[1] for p in self.points]
        self.pieces.insert(0, {"kind": "box", "position": [r2((min(xs) + max(xs)) / 2), -6.05,
                                                             r2((min(zs) + max(zs)) / 2)],
                               "size": [r2(max(xs) - min(xs) + 600), 0.1, r2(max(zs) - min(zs) + 600)],
                               "color": self.palette["ground"], "surface": "Grass", "solid": False})
        tones = [[0.8, 0.7, 0.6], [0.7, 0.72, 0.78], [0.75, 0.6, 0.55], [0.55, 0.62, 0.72]]
        placed = 0
        while placed < 40:
            x = self.rng.uniform(min(xs) - 130, max(xs) + 130)
            z = self.rng.uniform(min(zs) - 60, max(zs) + 130)
            if min(math.hypot(x - px, z - pz) for px, pz in self.points) < 45:
                continue
            h = self.rng.uniform(14, 45)
            self.pieces.append({"kind": "box", "position": [r2(x), r2(h / 2 - 6), r2(z)],
                                "size": [r2(self.rng.uniform(9, 17)), r2(h), r2(self.rng.uniform(8, 17))],
                                "color": self.rng.choice(tones), "solid": False})
            placed += 1

    def write(self):
        self.scenery()
        xs = [p[0] for p in self.points]
        zs = [p[1] for p in self.points]
        level = {
            "level": self.number,
            "time": self.time,
            "start": {"position": [0, r2(self.start_top + 0.9), 0], "rotation": [0, 0, 0]},
            "palette": self.palette,
            "weather": self.weather,
            "pieces": self.pieces,
            "checkpoints": self.checkpoints,
            "resetPoints": self.resets,
            "coins": self.coins,
            "coinAreas": self.areas,
            "fallZones": [{"position": [r2((min(xs) + max(xs)) / 2), -5, r2((min(zs) + max(zs)) / 2)],
                           "size": [r2(max(xs) - min(xs) + 200), 2, r2(max(zs) - min(zs) + 200)]}],
        }
        for key, values in (("failZones", self.fails), ("hammers", self.hammers),
                            ("autoStunts", self.stunts), ("orbitingProps", self.props)):
            if values:
                level[key] = values
        path = OUT / f"level_{self.number}.json"
        path.write_text(json.dumps(level, indent=1) + "\n")


def palette(sky_top, horizon, ground, ambient, sun):
    return {"skyTop": sky_top, "skyHorizon": horizon, "ground": ground, "ambient": ambient, "sun": sun}


PALETTES = [
    palette([0.2, 0.42, 0.8], [0.82, 0.88, 0.96], [0.35, 0.55, 0.28], [0.55, 0.58, 0.64], [1, 0.96, 0.88]),
    palette([0.26, 0.5, 0.85], [0.9, 0.9, 0.85], [0.7, 0.62, 0.42], [0.58, 0.56, 0.52], [1, 0.93, 0.8]),
    palette([0.3, 0.35, 0.45], [0.62, 0.66, 0.7], [0.3, 0.42, 0.3], [0.45, 0.48, 0.52], [0.8, 0.82, 0.85]),
    palette([0.3, 0.45, 0.75], [0.95, 0.78, 0.6], [0.45, 0.5, 0.3], [0.6, 0.52, 0.48], [1, 0.8, 0.6]),
    palette([0.18, 0.36, 0.7], [0.75, 0.85, 0.95], [0.82, 0.85, 0.88], [0.6, 0.62, 0.7], [0.95, 0.97, 1]),
    palette([0.35, 0.4, 0.7], [0.98, 0.7, 0.5], [0.5, 0.4, 0.3], [0.62, 0.5, 0.45], [1, 0.72, 0.5]),
    palette([0.28, 0.32, 0.4], [0.55, 0.6, 0.66], [0.25, 0.35, 0.28], [0.42, 0.45, 0.5], [0.75, 0.78, 0.82]),
]

# The stunt tracks' own skies: no two levels of the game look alike.
STUNT_PALETTES = [
    palette([0.32, 0.22, 0.55], [0.9, 0.62, 0.7], [0.42, 0.32, 0.45], [0.58, 0.5, 0.6], [1, 0.8, 0.78]),
    palette([0.1, 0.42, 0.5], [0.7, 0.9, 0.88], [0.22, 0.45, 0.42], [0.5, 0.6, 0.6], [0.9, 1, 0.95]),
    palette([0.45, 0.3, 0.3], [0.85, 0.65, 0.5], [0.6, 0.32, 0.22], [0.6, 0.5, 0.45], [1, 0.85, 0.7]),
    palette([0.25, 0.5, 0.4], [0.8, 0.92, 0.78], [0.2, 0.45, 0.2], [0.5, 0.6, 0.5], [1, 1, 0.85]),
    palette([0.15, 0.45, 0.95], [0.95, 0.95, 0.8], [0.85, 0.75, 0.5], [0.65, 0.62, 0.55], [1, 0.98, 0.9]),
    palette([0.4, 0.45, 0.52], [0.72, 0.75, 0.78], [0.38, 0.42, 0.45], [0.5, 0.52, 0.56], [0.85, 0.88, 0.9]),
    palette([0.5, 0.2, 0.45], [1, 0.6, 0.45], [0.35, 0.25, 0.3], [0.62, 0.48, 0.5], [1, 0.7, 0.55]),
]


# A mega-ramp course is one long deck broken by jumps: a run-up, a ramp, a gap and a landing deck,
# again and again, some jumps only a landing deck apart (a chain), some landing decks higher or
# lower than the road before them. What the bike lands, measured with the autoplay driver: it is
# pulled down hard while both wheels are off the ground, so its flight is short and flat and the
# landing is decided by the drop from the lip to the landing deck. Long gentle ramps (7 to 11
# degrees) with a drop of up to 3 m leave it upright from about 95 to 140 in speed; bigger drops,
# or short steep ramps (14 degrees and up), pitch it over on touch-down. From a run-up of about
# 100 m from a standstill it leaves the lip at about 100 and touches down about 9 m plus 1.3 m per
# metre of drop further on. Each gap is that flight less a margin that shrinks as the levels get
# harder, so even the slowest ride, the one after a revive, clears it; every reset point and
# every gate that a rider may continue from has such a run-up ahead of it. Measured with the
# driver held to a person's reaction and taps: it leaves a lip slower (down to about 70), and off
# a ramp steeper than about 7 degrees it then comes down nose-up on the landing's edge and turns
# over, so the ramps are gentler than the bike alone needs and the margins 5 m and more.
Jump = namedtuple("Jump", "height step chained", defaults=(0.0, False))
# ramp_spare: metres a ramp is wider than the road, so a bike a little off-line at its foot still
# takes it; railed: railings along the run-ups, ramps and landing decks, where a weave at full
# speed otherwise takes the bike off the side.
MegaPlan = namedtuple("MegaPlan", "width landing_width margin jumps share ramp_spare railed",
                      defaults=(0.0, False))

RUN_UP = 104  # metres from a reset point to the foot of the ramp ahead
SLOPE = 0.12  # the steepest ramp rise per metre, about 6.8 degrees
SHORTEST_RAMP = 12
LANDING_LENGTH = 45  # the painted landing deck after each gap
CHAIN_SETTLE = 30  # metres of road between a landing deck and a chained ramp
CHAIN_SPARE = 1.0  # metres more in hand over the gap after a chained ramp
GATE_AFTER_LANDING = 25
RESET_AFTER_LANDING = 30
# The painted edges of the mega-ramp decks are flush with the road: a wheel on them still steers.
FLUSH = 0.01
KERB_WIDTH = 0.5
RAIL_LANDING_START = 4.0  # metres into a landing deck where its railings begin
RAIL_FUNNEL = 10.0  # metres over which they close in to the road's at its end
GROUND = -7.0  # the supports of the mega-ramp decks stand on the ground whatever their height


def flight(drop):
    return 9.0 + 1.3 * drop


J = Jump


def C(height, step=0.0):
    # A jump chained to the one before it: its ramp starts where that landing deck ends.
    return Jump(height, step, True)


MEGA_PLANS = {
    # Two low jumps onto wide landings.
    1: MegaPlan(7.0, 13.0, 6.0, [J(2.0), J(2.5)], 0.45),
    # A third jump, and a step up onto the second landing.
    2: MegaPlan(7.0, 12.0, 5.7, [J(2.5), J(3.0, 1.0), J(3.0)], 0.5),
    # A double (two jumps with only a landing deck between them), then a drop to a lower deck.
    3: MegaPlan(7.0, 11.0, 5.5, [J(2.5), C(2.5), J(2.0, -1.0)], 0.55),
    # Four jumps: up a step into a double, then down a long way from a low ramp; the first
    # course with railings, where the jumps come fast enough that a weave at full speed costs
    # the ride.
    4: MegaPlan(7.0, 10.0, 5.4, [J(3.0), J(3.0, 1.0), C(2.5), J(1.5, -1.5)], 0.6, 1.0, True),
    # A narrower road between railings, five jumps, the landings 3 m wider than it.
    5: MegaPlan(6.0, 9.0, 5.3, [J(3.0), J(3.0, 1.0), J(2.5), C(3.0), J(2.0, -1.0)], 0.65, 1.0, True),
    # Six jumps in two doubles, down, up high and down again.
    6: MegaPlan(6.0, 8.0, 5.2, [J(3.0), C(2.5), J(1.0, -1.5), J(3.5, 1.5), C(1.5, -1.0), J(3.0)],
                0.7, 1.0, True),
    # Seven jumps, the longest gaps, landings a metre wider than the road and little time to spare.
    7: MegaPlan(6.0, 7.0, 5.1, [J(3.0), J(3.5, 1.0), C(1.5, -1.0), J(1.0, -1.5), J(3.5, 1.5), J(3.0),
                                C(1.5, -1.0)], 0.75, 1.0, True),
}


def landing_deck(c, along0, along1, width):
    # The landing colour shows where to come down; wider than the road on the early levels.
    c.support(along0, along1, width + 1, GROUND)
    c.box(along0, along1, c.top - 0.06, 0.1, width, LANDING, "Road")
    for a in range(int(along0), int(along1), 4):
        c.points.append(c.world(a))


def flight_coins(c, lip, gap, height, rise):
    # Coins along the line the bike flies at the speed of a ride from a standstill, so the
    # slowest rider still collects them; the first one just past the lip.
    speed = 36.0  # metres per second
    pull = 110.0  # the pull on a bike in the air, metres per second per second
    for i in range(5):
        x = 1.0 + i * (gap + 1.0) / 4
        y = height + 0.8 + rise * x - 0.5 * pull * (x / speed) ** 2
        cx, cz = c.world(lip + x)
        c.coins.append([r2(cx), r2(c.top + max(y, 1.0)), r2(cz)])


def mega_ramp(number):
    """Long run-ups, ramps over gaps onto landing decks; more, longer and steeper-stepped jumps,
    narrower landings and less time as the number rises."""
    plan = MEGA_PLANS[number]
    c = Course(number, 0, width=plan.width, top=0.0, palette=PALETTES[number - 1],
               weather="rain" if number in (3, 7) else "clear", seed=number)
    if plan.jumps[0].chained:
        raise ValueError(f"level {number}: the first jump needs a run-up")
    # The first deck reaches back behind the start so the bike stands on it whole; a rider
    # revived at the start has the whole run-up ahead of him.
    along = -15.0
    revive = 8.0
    c.reset(revive)
    c.coin_line(20, 50, 6)
    for j, jump in enumerate(plan.jumps):
        # A chained ramp comes a little after the landing deck ends: the bike must be settled on
        # its wheels again before it takes off.
        foot = along + CHAIN_SETTLE if jump.chained else revive + RUN_UP
        if foot > along:
            c.deck(along, foot, GROUND, FLUSH)
            if plan.railed:
                c.railings(along, foot, plan.width / 2 + KERB_WIDTH)
        length = max(SHORTEST_RAMP, round(jump.height / SLOPE))
        c.ramp(foot, length, jump.height, base=GROUND, width=plan.width + plan.ramp_spare)
        if plan.railed:
            c.ramp_railings(foot, length, jump.height, (plan.width + plan.ramp_spare) / 2)
        lip = foot + length
        drop = jump.height - jump.step
        if drop > 3.0:
            raise ValueError(f"level {number}: a {drop} m drop pitches the bike over on landing")
        # A chained ramp is reached after a short settle, slower than from a full run-up, and a
        # person's ride leaves its lip slower still: its gap has a metre more in hand.
        gap = round(flight(drop) - plan.margin - (CHAIN_SPARE if jump.chained else 0.0), 1)
        flight_coins(c, lip, gap, jump.height, jump.height / length)
        landing = lip + gap
        c.top += jump.step
        landing_deck(c, landing, landing + LANDING_LENGTH, plan.landing_width)
        if plan.railed:
            # Not from the landing's very start: a bike coming down wide there meets no rail's end.
            # Over the deck's last metres the railings close in to the narrower road's, so a
            # bike riding along one is led onto the road instead of off the deck's corner.
            end = landing + LANDING_LENGTH
            c.railings(landing + RAIL_LANDING_START, end - RAIL_FUNNEL, plan.landing_width / 2)
            c.funnel(end - RAIL_FUNNEL, end, plan.landing_width / 2, plan.width / 2 + KERB_WIDTH)
        along = landing + LANDING_LENGTH
        following = plan.jumps[j + 1] if j + 1 < len(plan.jumps) else None
        if following and following.chained:
            continue
        # A gate soon after the landing keeps the next target close; it is also where a rider
        # continues from after a fall, so the reset point just beyond it gives him the run-up.
        c.gate(landing + GATE_AFTER_LANDING, finish=following is None,
               width=max(plan.width, plan.landing_width))
        if following:
            revive = landing + RESET_AFTER_LANDING
            c.reset(revive)
            c.coin_area(revive + 25)
            c.coin_line(revive + 50, revive + 75, 5)
    c.deck(along, along + 40, GROUND, FLUSH)
    if plan.railed:
        c.railings(along, along + 40, plan.width / 2 + KERB_WIDTH)
    # Time: the driver's clean ride averages about 35 m/s from the moment the countdown starts;
    # that ride takes a larger share of the time on each level, about 70% on the last.
    ride = (along + 15) / 35.0 + 1.5
    c.time = int(math.ceil(ride / plan.share))
    c.top = c.start_top
    c.write()


def track_path(parts, step=2.5):
    """Samples (x, z, heading, distance) along straights ("s", length) and arcs
    ("r"/"l", degrees, radius)."""
    x = z = h = d = 0.0
    out = [(x, z, h, d)]
    for part in parts:
        if part[0] == "s":
            for _ in range(int(part[1] / step)):
                x += step * math.sin(math.radians(h))
                z += step * math.cos(math.radians(h))
                d += step
                out.append((x, z, h, d))
        else:
            sign = 1 if part[0] == "r" else -1
            n = int(math.radians(part[1]) * part[2] / step)
            dh = part[1] / n * sign
            chord = 2 * part[2] * math.sin(math.radians(abs(dh)) / 2)
            for _ in range(n):
                mid = h + dh / 2
                x += chord * math.sin(math.radians(mid))
                z += chord * math.cos(math.radians(mid))
                h += dh
                d += chord
                out.append((x, z, h, d))
    return out


def along_path(path, dist, side=0.0):
    """The point `dist` metres along the sampled path (between samples by interpolation),
    `side` metres to its right, and the heading there."""
    for (x0, z0, h0, d0), (x1, z1, h1, d1) in zip(path, path[1:]):
        if d1 >= dist - 1e-6:
            f = min(1.0, max(0.0, (dist - d0) / (d1 - d0))) if d1 > d0 else 0.0
            x, z, h = x0 + (x1 - x0) * f, z0 + (z1 - z0) * f, h0 + (h1 - h0) * f
            r = math.radians(h)
            return x + side * math.cos(r), z - side * math.sin(r), h
    x, z, h, _ = path[-1]
    r = math.radians(h)
    return x + side * math.cos(r), z - side * math.sin(r), h


def part_length(part, step=2.5):
    """Metres of path that track_path lays for one part."""
    if part[0] == "s":
        return int(part[1] / step) * step
    n = int(math.radians(part[1]) * part[2] / step)
    return n * 2 * part[2] * math.sin(math.radians(part[1] / n) / 2)


# The stunt tracks, one per level from 9 to 15, hardest last. An auto-stunt zone throws the bike
# into a flip of about a second in the air, so it stands with room after it on its straight.
# A course is a list of parts:
# ("s", metres, [features]) a straight, ("r"/"l", degrees, radius) a turn right or left.
# Features sit on a straight at metres from its start:
#   ("ramps", at, count)         a chain of small kickers 14 m apart
#   ("hammer", at, period, phase) a hammer swinging across the road from a gantry
#   ("fail", at, side, length)   a red no-go strip: "left"/"right" along an edge, "mid-left"/
#                                "mid-right" across the middle leaving the other side open
#   ("stunt", at, name)          an auto-stunt zone
#   ("area", at)                 a bonus coin area
#   ("reset", at)                a reset point (one also opens every straight after a turn)
# Gates close every straight (the last one is the finish), coins line the straights. The time is
# set from a clean ride by the autoplay driver: it uses about half of it on the first tracks and
# three quarters on the last.
STUNT_COURSES = {
    9: dict(time=43, parts=[
        ("s", 80, [("ramps", 30, 1), ("area", 60)]),
        ("r", 90, 30),
        ("s", 70, [("fail", 30, "right", 8)]),
        ("l", 90, 28),
        ("s", 70, [("ramps", 25, 2)]),
    ]),
    10: dict(time=51, parts=[
        ("s", 70, [("ramps", 25, 1)]),
        ("l", 90, 26),
        ("s", 80, [("hammer", 40, 3.2, 0.0)]),
        ("r", 120, 24),
        ("s", 60, [("fail", 25, "left", 10), ("area", 50)]),
        ("l", 30, 30),
        ("s", 60, [("ramps", 20, 2)]),
    ]),
    11: dict(time=56, parts=[
        ("s", 70, [("ramps", 25, 2)]),
        ("r", 90, 22),
        ("s", 80, [("fail", 28, "mid-right", 8), ("fail", 52, "left", 8)]),
        ("r", 90, 22),
        ("s", 80, [("hammer", 35, 3.0, 0.3), ("stunt", 48, "BunnyHop")]),
        ("l", 150, 22),
        ("s", 70, [("ramps", 20, 2), ("area", 55)]),
    ]),
    12: dict(time=58, parts=[
        ("s", 60, [("ramps", 20, 2), ("stunt", 48, "Flip360")]),
        ("l", 90, 20),
        ("s", 90, [("fail", 28, "mid-left", 8), ("fail", 52, "mid-right", 8), ("area", 75)]),
        ("r", 180, 26),
        ("s", 80, [("hammer", 30, 2.8, 0.0), ("hammer", 55, 2.8, 0.5)]),
        ("l", 90, 20),
        ("s", 70, [("ramps", 20, 3), ("fail", 60, "right", 6)]),
    ]),
    13: dict(time=65, parts=[
        ("s", 60, [("ramps", 20, 2)]),
        ("r", 90, 18),
        ("s", 70, [("hammer", 30, 2.6, 0.2), ("fail", 55, "mid-left", 8)]),
        ("l", 180, 26),
        ("s", 95, [("fail", 28, "mid-left", 6), ("fail", 52, "mid-right", 6), ("fail", 76, "mid-left", 6)]),
        ("r", 120, 18),
        ("s", 80, [("ramps", 15, 3), ("stunt", 58, "Flip360"), ("area", 68)]),
        ("l", 60, 20),
        ("s", 50, []),
    ]),
    14: dict(time=67, parts=[
        ("s", 60, [("ramps", 18, 3)]),
        ("l", 120, 17),
        ("s", 80, [("hammer", 25, 2.5, 0.0), ("hammer", 45, 2.5, 0.35), ("fail", 65, "mid-right", 8)]),
        ("r", 180, 26),
        ("s", 95, [("fail", 28, "mid-right", 6), ("fail", 52, "mid-left", 6), ("fail", 76, "mid-right", 6)]),
        ("l", 90, 16),
        ("s", 70, [("ramps", 15, 2), ("stunt", 45, "BunnyHop"), ("hammer", 58, 2.5, 0.6)]),
        ("r", 90, 18),
        ("s", 50, [("area", 30)]),
    ]),
    15: dict(time=76, parts=[
        ("s", 85, [("ramps", 15, 3), ("stunt", 50, "Flip360")]),
        ("r", 180, 26),
        ("s", 80, [("hammer", 22, 2.4, 0.0), ("hammer", 40, 2.4, 0.3), ("hammer", 58, 2.4, 0.6)]),
        ("l", 180, 26),
        ("s", 110, [("fail", 28, "mid-left", 5), ("fail", 50, "mid-right", 5), ("fail", 72, "mid-left", 5),
                    ("fail", 94, "mid-right", 5)]),
        ("r", 90, 15),
        ("s", 60, [("ramps", 12, 3), ("hammer", 50, 2.4, 0.5)]),
        ("l", 150, 15),
        ("s", 60, [("fail", 20, "left", 8), ("fail", 40, "right", 8), ("area", 52)]),
    ]),
}

HAMMER_POST = [0.82, 0.82, 0.86]


# A rider sliding along a railing drops off where it stops: railed stretches closer than this
# are joined, so no short bare gap waits between two of them.
RAIL_JOIN_GAP = 20.0


def merged(spans, join=0.0):
    """Overlapping (from, to) spans joined into one, and those less than `join` apart."""
    out = []
    for a, b in sorted(spans):
        if out and a <= out[-1][1] + join:
            out[-1] = (out[-1][0], max(out[-1][1], b))
        else:
            out.append((a, b))
    return out


# The railings where a stunt track makes a rider lose his line: as high as the bike's body, so
# it is the body that meets one and slides along it (a lower kerb only lifts a wheel), and thin.
# They run on a little before each bend, where a rider turning in early cuts the corner, and on
# after it while a bike that came out wide still weaves back onto its line (25 m of a person's
# ride at a stunt track's 8 to 10 m/s); and from a kicker or a flip zone to past where the bike
# comes down off it.
RAIL_HEIGHT = 0.9
RAIL_WIDTH = 0.3
RAIL_BEFORE_BEND = 4.0
RAIL_AFTER_BEND = 25.0
RAIL_AFTER_FLIGHT = 35.0


def impossible_stunts(number):
    """A narrow raised track of straights and tight turns, with the obstacles of its course."""
    layout = STUNT_COURSES[number]
    step = number - 8  # 1..7
    top, width = 2.0, 5.0
    parts = [(p[0], p[1]) if p[0] == "s" else p for p in layout["parts"]]
    path = track_path(parts)
    length = path[-1][3]
    c = Course(number, layout["time"], width=width, top=top, palette=STUNT_PALETTES[step - 1],
               weather="rain" if step in (2, 6) else "clear", seed=number)
    c.deck(-15, 0)  # behind the start, so the whole bike stands on the track

    def pose(d, side=0.0):
        x, z, h = along_path(path, d, side)
        return [r2(x), r2(z)], r2(h)

    def volume(d, size, side=0.0, dy=2.0):
        (x, z), h = pose(d, side)
        return {"position": [x, r2(top + dy), z], "rotation": [0, h, 0], "size": size}

    def slab(d0, d1, heading):
        # One piece of track from d0 to d1 along the path: the support block and its road skin.
        (x0, z0), _ = pose(d0)
        (x1, z1), _ = pose(d1)
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        piece_length = math.hypot(x1 - x0, z1 - z0) + 0.5
        c.pieces.append({"kind": "box", "position": [r2(mx), top - 4, r2(mz)], "size": [width, 8, r2(piece_length)],
                         "rotation": [0, r2(heading), 0], "color": SUPPORT})
        c.pieces.append({"kind": "box", "position": [r2(mx), r2(top + 0.01), r2(mz)],
                         "size": [r2(width - 0.8), 0.04, r2(piece_length)], "rotation": [0, r2(heading), 0],
                         "color": ROAD, "surface": "Road"})

    def railing(d0, d1):
        # Low railings along both edges from d0 to d1, a piece every sample of the path: a rider
        # who runs wide or cuts in through a bend slides along one instead of dropping off the
        # track. They stand just outside the deck, so none of its width is lost to them.
        for side in (-1, 1):
            across = side * (width / 2 + RAIL_WIDTH / 2)
            a = d0
            while a < d1 - 1e-6:
                b = min(d1, a + 2.5)
                (x0, z0), h0 = pose(a, across)
                (x1, z1), h1 = pose(b, across)
                c.pieces.append({"kind": "box", "position": [r2((x0 + x1) / 2), r2(top + RAIL_HEIGHT / 2),
                                                             r2((z0 + z1) / 2)],
                                 "size": [RAIL_WIDTH, RAIL_HEIGHT, r2(math.hypot(x1 - x0, z1 - z0) + 0.3)],
                                 "rotation": [0, r2((h0 + h1) / 2), 0], "color": KERB})
                a = b

    # Straights are one long slab each; turns a slab every sample of the path.
    d = 0.0
    straights = []
    railed = []  # stretches (from, to) with railings
    for part in parts:
        span = part_length(part)
        if part[0] == "s":
            straights.append((d, d + span))
            slab(d, d + span, pose(d + 1)[1])
        else:
            for a, b in zip(path, path[1:]):
                if a[3] >= d - 1e-6 and b[3] <= d + span + 1e-6:
                    slab(a[3], b[3], (a[2] + b[2]) / 2)
            railed.append((max(0.0, d - RAIL_BEFORE_BEND), d + span + RAIL_AFTER_BEND))
        d += span
    for x, z, _, _ in path[::2]:
        c.points.append((x, z))

    def ramp(d):
        (x, z), h = pose(d)
        c.pieces.append({"kind": "ramp", "position": [x, r2(top + 0.25), z], "size": [r2(width - 1.2), 0.5, 6],
                         "rotation": [0, h, 0], "color": RAMP, "surface": "Road"})

    def coin(d, side=0.0, dy=1.2):
        (x, z), _ = pose(d, side)
        return [x, r2(top + dy), z]

    def hammer(d, period, phase):
        (x, z), h = pose(d)
        c.hammers.append({"pivot": [x, r2(top + 15.5), z], "yaw": h, "length": 13.8, "swing": 55,
                          "period": period, "phase": phase})
        # The gantry it hangs from stands beside the road, its beam high over it.
        for side in (-1, 1):
            (px, pz), _ = pose(d, side * (width / 2 + 0.8))
            c.pieces.append({"kind": "box", "position": [px, r2(top + 8.25), pz], "size": [0.5, 16.5, 0.5],
                             "rotation": [0, h, 0], "color": HAMMER_POST})
        c.pieces.append({"kind": "box", "position": [x, r2(top + 16.25), z], "size": [width + 2.6, 0.5, 0.5],
                         "rotation": [0, h, 0], "color": HAMMER_POST})

    def fail(d, side, strip):
        edge = width / 2
        # A strip across the middle reaches just past the centre line from its side, so a rider
        # must move over, but leaves the other half of the deck whole: a line a person holds
        # within a metre still clears it.
        across, wide = {"left": (-(edge - 0.45), 0.9), "right": (edge - 0.45, 0.9),
                        "mid-left": (-0.75, 1.5), "mid-right": (0.75, 1.5)}[side]
        c.fails.append(volume(d, [wide, 2, strip], across, 1.0))

    resets = []
    for i, ((s0, s1), part) in enumerate(zip(straights, [p for p in layout["parts"] if p[0] == "s"])):
        if i > 0:
            resets.append(s0 + 6)
        for feature in part[2]:
            kind, at = feature[0], s0 + feature[1]
            if kind == "ramps":
                for k in range(feature[2]):
                    ramp(at + 14 * k)
                railed.append((at, at + 14 * (feature[2] - 1) + RAIL_AFTER_FLIGHT))
            elif kind == "hammer":
                hammer(at, feature[2], feature[3])
                resets.append(at - 14)
            elif kind == "fail":
                fail(at, feature[2], feature[3])
            elif kind == "stunt":
                c.stunts.append(dict(volume(at, [width, 4, 2]), stunt=feature[2]))
                railed.append((at, at + RAIL_AFTER_FLIGHT))
            elif kind == "area":
                c.areas.append(dict(volume(at, [width, 4, 8]), coins=[coin(at + k) for k in (-3, 0, 3)]))
        # Gates close each straight, the last one the finish; coins run along its free stretches.
        last = i == len(straights) - 1
        c.checkpoints.append(dict(volume(s1 - (10 if last else 6), [width, 5, 1.5], dy=2.5),
                                  **({"finish": True} if last else {})))
        busy = [s0 + f[1] for f in part[2]]
        for k in range(int(s0) + 8, int(s1) - 8, 5):
            if all(abs(k - b) > 9 for b in busy):
                c.coins.append(coin(k))
    # Coins round the turns too, over the middle of the road.
    d = 0.0
    for part in parts:
        span = part_length(part)
        if part[0] != "s":
            c.coins += [coin(d + span * f) for f in (0.25, 0.5, 0.75)]
        d += span
    c.resets = [volume(r, [width, 4, 3]) for r in sorted(set(resets))]
    for d0, d1 in merged(railed, RAIL_JOIN_GAP):
        railing(d0, min(d1, path[-1][3]))
    # Props circle the rider on the later tracks.
    for k in range(max(0, step - 3)):
        c.props.append({"center": [0, top + 3, 10], "radius": 4 + 1.5 * k, "size": [0.8, 0.8, 0.8],
                        "color": [[0.9, 0.3, 0.8], [0.3, 0.8, 0.9], [0.95, 0.85, 0.2], [0.4, 0.9, 0.4]][k % 4]})
    del length
    c.write()


if __name__ == "__main__":
    for n in range(1, 8):
        mega_ramp(n)
    for n in range(9, 16):
        impossible_stunts(n)
