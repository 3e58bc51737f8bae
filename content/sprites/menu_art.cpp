// The menu art, in order: painting helpers (faces, stars, padlock, arrows, the driving
// controls' and menus' icons, hills, the jumping rider); the cache; buttons, panels, icons and
// switches; coins, stars and the lock overlay; level tiles, the splash background and the
// scenery; bars, the focus frame, pills and shades.

#include "content/sprites/menu_art.h"

#include <cmath>
#include <map>
#include <vector>

#include "content/sprites/sprite_painter.h"
#include "engine/ui/sprite.h"

using engine::Vec2;
using engine::Vec4;

namespace content {

namespace {

// Icons are painted almost wholly in this opaque white; the golds below serve the coin and the lit
// star.
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Vec4 kGoldDark{0.8f, 0.5f, 0.05f, 1.0f};

// The two ends of a button's vertical gradient, handed to RoundedRect as its top and bottom
// colours.
struct Face {
  Vec4 top, bottom;
};

// Dark leaves the switch and shares the final return with any value outside the enum, so every
// path yields a face. That face is the only one with an alpha below 1 (0.95), so a little of the
// backdrop shows through it.
Face FaceOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return {{1.0f, 0.66f, 0.14f, 1.0f}, {0.93f, 0.36f, 0.04f, 1.0f}};
    case ButtonStyle::Secondary:
      return {{0.25f, 0.62f, 1.0f, 1.0f}, {0.1f, 0.33f, 0.8f, 1.0f}};
    case ButtonStyle::Buy:
      return {{0.42f, 0.86f, 0.32f, 1.0f}, {0.15f, 0.58f, 0.18f, 1.0f}};
    case ButtonStyle::Danger:
      return {{0.95f, 0.32f, 0.3f, 1.0f}, {0.7f, 0.1f, 0.12f, 1.0f}};
    case ButtonStyle::Dark:
      break;
  }
  return {{0.2f, 0.25f, 0.38f, 0.95f}, {0.1f, 0.13f, 0.22f, 0.95f}};
}

// Scales red, green and blue but keeps alpha, so the shaded end of a translucent panel stays
// exactly as translucent as its tint. A factor of 0.7 turns a channel of 0.5 into 0.35.
Vec4 Darker(const Vec4& c, float f) {
  return {c.x * f, c.y * f, c.z * f, c.w};
}

// The "x" keeps sizes apart in the cache keys: 12 by 3 gives "12x3" and 1 by 23 gives "1x23",
// where bare digits would both read "123".
std::string SizeKey(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

// Walks ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner. It
// starts at -90 degrees, which is straight up because y runs down. With centre (50, 50), outer 45
// and inner 20, the first corner is (50, 5) and the second about (61.8, 33.8).
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float angle = (-90.0f + 36.0f * static_cast<float>(i)) * engine::kDegToRad;
    float r = i % 2 == 0 ? outer : inner;
    points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
  }
  return points;
}

// The centre is that of the whole lock, so the body starts a little above it: at size 100 the body
// is 62 by 48 and reaches from 7.2 above the centre to 40.8 below.
void PaintPadlock(SpritePainter& p, Vec2 centre, float size, const Vec4& color) {
  float bodyW = size * 0.62f, bodyH = size * 0.48f;
  Vec2 bodyMin(centre.x - bodyW / 2, centre.y - bodyH * 0.15f);
  // The shackle is a full ring centred on the body's top edge. The body is painted next and hides
  // the lower half, so this order has to stay, and the colour should be opaque.
  p.Ring(Vec2(centre.x, bodyMin.y), size * 0.22f, size * 0.09f, color);
  p.RoundedRect(bodyMin, bodyMin + Vec2(bodyW, bodyH), size * 0.08f, color, Darker(color, 0.85f));
  p.Circle(Vec2(centre.x, bodyMin.y + bodyH * 0.42f), size * 0.06f, Vec4(0.1f, 0.1f, 0.15f, 1));
  p.Line(Vec2(centre.x, bodyMin.y + bodyH * 0.45f), Vec2(centre.x, bodyMin.y + bodyH * 0.75f),
         size * 0.05f, Vec4(0.1f, 0.1f, 0.15f, 1));
}

// An arc of a circle from `from` to `to` degrees (0 right, 90 down, as the rows run), with an
// arrowhead at its end pointing along the turn.
void PaintTurnArrow(SpritePainter& p, Vec2 c, float radius, float from, float to, float stroke) {
  // The arc is a chain of 24 straight strokes whose round ends close the joints. A sweep of 300
  // degrees turns 12.5 degrees per stroke.
  constexpr int kSteps = 24;
  Vec2 last;
  for (int i = 0; i <= kSteps; ++i) {
    float a = (from + (to - from) * static_cast<float>(i) / kSteps) * engine::kDegToRad;
    Vec2 point(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    // The first pass only records the starting point, since there is no earlier point to draw
    // from.
    if (i > 0) p.Line(last, point, stroke, kWhite);
    last = point;
  }
  float end = to * engine::kDegToRad;
  // The tangent (-sin, cos) points towards growing angles, so a turn with falling angles needs it
  // reversed. For 180 to 360 degrees the end is at the right and the tangent is (0, 1), so the
  // head points down the screen.
  float dir = to > from ? 1.0f : -1.0f;
  Vec2 along(-std::sin(end) * dir, std::cos(end) * dir);  // the turn's direction at its end
  Vec2 out(std::cos(end), std::sin(end));
  // The head's base is 3.2 strokes wide across the arc, and its tip lies 2.24 strokes (1.6 times
  // 1.4) past the arc's end. The icon therefore reaches further than its radius, which matters
  // when placing it near the edge.
  float head = stroke * 1.6f;
  p.Polygon({last + along * head * 1.4f, last + out * head, last - out * head}, kWhite);
}

// The driving screen's pictures, white on transparent like the menu's icons.
void PaintControlIcon(SpritePainter& p, Icon icon, float s) {
  // Positions and widths are fractions of the side s, so a picture keeps its proportions at any
  // size. The dark details are painted over the white, because blending can cover pixels but not
  // cut holes in them.
  Vec2 c(s / 2, s / 2);
  float stroke = s * 0.1f;
  switch (icon) {
    case Icon::Throttle:  // two chevrons forward (up the screen)
      // Each y is the tip of one chevron, which reaches 0.38 further down: the first spans 0.16 to
      // 0.54 and the second 0.46 to 0.84. Along the middle a gap of 0.14 stays between them.
      for (float y : {0.16f, 0.46f})
        p.Polygon({{c.x, s * y},
                   {s * 0.86f, s * (y + 0.3f)},
                   {s * 0.68f, s * (y + 0.38f)},
                   {c.x, s * (y + 0.16f)},
                   {s * 0.32f, s * (y + 0.38f)},
                   {s * 0.14f, s * (y + 0.3f)}},
                  kWhite);
      break;
    case Icon::Brake:  // a pedal: a rounded plate with its grip ridges
      p.RoundedRect(Vec2(s * 0.18f, s * 0.12f), Vec2(s * 0.82f, s * 0.88f), s * 0.12f, kWhite,
                    kWhite);
      // The ridges use the lower colour of the Dark button face, made opaque, so on such a button
      // they read as gaps in the plate.
      for (float y : {0.3f, 0.5f, 0.7f})
        p.Line(Vec2(s * 0.32f, s * y), Vec2(s * 0.68f, s * y), stroke * 0.7f,
               Vec4(0.1f, 0.13f, 0.22f, 1.0f));
      break;
    case Icon::HandBrake:  // the brake warning sign: (!)
      p.Ring(c, s * 0.34f, stroke * 0.8f, kWhite);
      p.Line(Vec2(c.x, s * 0.3f), Vec2(c.x, s * 0.56f), stroke, kWhite);
      p.Circle(Vec2(c.x, s * 0.68f), stroke * 0.6f, kWhite);
      p.Line(Vec2(s * 0.06f, s * 0.28f), Vec2(s * 0.06f, s * 0.72f), stroke * 0.7f, kWhite);
      p.Line(Vec2(s * 0.94f, s * 0.28f), Vec2(s * 0.94f, s * 0.72f), stroke * 0.7f, kWhite);
      break;
    case Icon::Boost:  // a lightning bolt
      // The corners must follow the outline in order without crossing, since Polygon fills by the
      // even-odd rule and a crossing would leave holes.
      p.Polygon({{s * 0.6f, s * 0.04f},
                 {s * 0.2f, s * 0.56f},
                 {s * 0.46f, s * 0.56f},
                 {s * 0.36f, s * 0.96f},
                 {s * 0.8f, s * 0.4f},
                 {s * 0.54f, s * 0.4f}},
                kWhite);
      break;
    case Icon::Flip:  // a full turn
      // The end angle goes past 360 so that the angles keep rising and the turn runs clockwise on
      // screen. The sweep is 300 degrees, and the gap lies at the bottom, between 60 and 120
      // degrees.
      PaintTurnArrow(p, c, s * 0.32f, 120.0f, 420.0f, stroke);
      break;
    case Icon::HalfTurn:  // half a turn
      // From 180 to 360 degrees the arc passes through 270, the top. Only that upper half is
      // drawn, so its centre sits below the middle of the picture.
      PaintTurnArrow(p, Vec2(c.x, s * 0.58f), s * 0.3f, 180.0f, 360.0f, stroke);
      break;
    case Icon::Hop:  // an arrow up off the ground
      p.Line(Vec2(c.x, s * 0.7f), Vec2(c.x, s * 0.3f), stroke * 1.2f, kWhite);
      p.Polygon({{c.x, s * 0.08f}, {s * 0.76f, s * 0.38f}, {s * 0.24f, s * 0.38f}}, kWhite);
      p.Line(Vec2(s * 0.14f, s * 0.88f), Vec2(s * 0.86f, s * 0.88f), stroke, kWhite);
      break;
    case Icon::Pause:
      p.RoundedRect(Vec2(s * 0.24f, s * 0.18f), Vec2(s * 0.42f, s * 0.82f), s * 0.05f, kWhite,
                    kWhite);
      p.RoundedRect(Vec2(s * 0.58f, s * 0.18f), Vec2(s * 0.76f, s * 0.82f), s * 0.05f, kWhite,
                    kWhite);
      break;
    case Icon::Play:
      p.Polygon({{s * 0.3f, s * 0.16f}, {s * 0.84f, c.y}, {s * 0.3f, s * 0.84f}}, kWhite);
      break;
    case Icon::Restart:
      // Falling angles make this turn run anticlockwise, from the upper left through the bottom to
      // the upper right. The 290 degree sweep leaves a gap of 70 degrees at the top.
      PaintTurnArrow(p, c, s * 0.32f, 240.0f, -50.0f, stroke);
      break;
    case Icon::Home:
      p.Polygon({{c.x, s * 0.1f}, {s * 0.9f, s * 0.48f}, {s * 0.1f, s * 0.48f}}, kWhite);
      p.RoundedRect(Vec2(s * 0.22f, s * 0.44f), Vec2(s * 0.78f, s * 0.88f), s * 0.04f, kWhite,
                    kWhite);
      // The door goes on last, in the opaque dark colour, over the white wall.
      p.RoundedRect(Vec2(s * 0.42f, s * 0.62f), Vec2(s * 0.58f, s * 0.88f), s * 0.03f,
                    Vec4(0.1f, 0.13f, 0.22f, 1.0f), Vec4(0.1f, 0.13f, 0.22f, 1.0f));
      break;
    case Icon::Music:  // a note
      p.Circle(Vec2(s * 0.34f, s * 0.74f), s * 0.14f, kWhite);
      p.Line(Vec2(s * 0.46f, s * 0.74f), Vec2(s * 0.46f, s * 0.16f), stroke * 0.8f, kWhite);
      p.Line(Vec2(s * 0.46f, s * 0.16f), Vec2(s * 0.76f, s * 0.3f), stroke * 0.9f, kWhite);
      break;
    case Icon::Sound:  // a loudspeaker with two waves
      p.Polygon({{s * 0.1f, s * 0.38f},
                 {s * 0.28f, s * 0.38f},
                 {s * 0.5f, s * 0.16f},
                 {s * 0.5f, s * 0.84f},
                 {s * 0.28f, s * 0.62f},
                 {s * 0.1f, s * 0.62f}},
                kWhite);
      // Both waves are centred on the cone's mouth. Ten strokes of 9 degrees each cover -45 to 45
      // degrees, so a change to the step count needs a matching change to the angle.
      for (float r : {0.2f, 0.34f}) {
        constexpr int kSteps = 10;
        for (int i = 0; i < kSteps; ++i) {
          float a0 = (-45.0f + 9.0f * static_cast<float>(i)) * engine::kDegToRad;
          float a1 = (-45.0f + 9.0f * static_cast<float>(i + 1)) * engine::kDegToRad;
          p.Line(Vec2(s * 0.5f + s * r * std::cos(a0), c.y + s * r * std::sin(a0)),
                 Vec2(s * 0.5f + s * r * std::cos(a1), c.y + s * r * std::sin(a1)), stroke * 0.6f,
                 kWhite);
        }
      }
      break;
    case Icon::Settings:  // a cog
      // The eight teeth start at 0.2, inside the disc of radius 0.3 painted after them, so their
      // round inner ends vanish. The dark hub has to come last or the disc would cover it.
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f * engine::kDegToRad;
        p.Line(c + Vec2(std::cos(a), std::sin(a)) * (s * 0.2f),
               c + Vec2(std::cos(a), std::sin(a)) * (s * 0.42f), stroke * 1.3f, kWhite);
      }
      p.Circle(c, s * 0.3f, kWhite);
      p.Circle(c, s * 0.12f, Vec4(0.1f, 0.13f, 0.22f, 1.0f));
      break;
    case Icon::Video:  // a camera
      p.RoundedRect(Vec2(s * 0.08f, s * 0.26f), Vec2(s * 0.66f, s * 0.74f), s * 0.08f, kWhite,
                    kWhite);
      p.Polygon({{s * 0.66f, c.y}, {s * 0.92f, s * 0.28f}, {s * 0.92f, s * 0.72f}}, kWhite);
      break;
    case Icon::Upright:  // a wheel on the ground with an arrow turning it back up
      p.Line(Vec2(s * 0.1f, s * 0.9f), Vec2(s * 0.9f, s * 0.9f), stroke, kWhite);
      p.Ring(Vec2(c.x, s * 0.66f), s * 0.16f, stroke * 0.8f, kWhite);
      // The arrow runs clockwise from just above the left side, over the top, to the upper right.
      // Its radius of 0.4 keeps it clear of the wheel's 0.16.
      PaintTurnArrow(p, Vec2(c.x, s * 0.6f), s * 0.4f, 190.0f, 300.0f, stroke);
      break;
    case Icon::View:  // a photo camera: body, lens and viewfinder bump
      p.RoundedRect(Vec2(s * 0.1f, s * 0.3f), Vec2(s * 0.9f, s * 0.8f), s * 0.08f, kWhite, kWhite);
      p.RoundedRect(Vec2(s * 0.34f, s * 0.2f), Vec2(s * 0.62f, s * 0.32f), s * 0.03f, kWhite,
                    kWhite);
      // A dark disc with a smaller white one on top leaves a dark ring, which separates the lens
      // from the white body.
      p.Circle(Vec2(c.x, s * 0.55f), s * 0.17f, Vec4(0.1f, 0.13f, 0.22f, 1.0f));
      p.Circle(Vec2(c.x, s * 0.55f), s * 0.09f, kWhite);
      break;
    case Icon::Siren:  // a light dome on its base, with rays
      // The dome is a full circle centred on the base's top edge. Its lower half ends at 0.84,
      // within the base that ends at 0.86, so only the upper half stands out.
      p.Circle(Vec2(c.x, s * 0.62f), s * 0.22f, kWhite);
      p.RoundedRect(Vec2(s * 0.22f, s * 0.62f), Vec2(s * 0.78f, s * 0.86f), s * 0.04f, kWhite,
                    kWhite);
      // The rays point up left, up and up right. They start 0.32 from their centre while the
      // dome's radius is 0.22, which leaves a visible gap.
      for (float a : {-150.0f, -90.0f, -30.0f}) {
        const Vec2 dir(std::cos(a * engine::kDegToRad), std::sin(a * engine::kDegToRad));
        p.Line(Vec2(c.x, s * 0.6f) + dir * (s * 0.32f), Vec2(c.x, s * 0.6f) + dir * (s * 0.46f),
               stroke * 0.8f, kWhite);
      }
      break;
    // A value without a case in either switch paints nothing and ends up as a fully transparent
    // sprite.
    default:
      break;
  }
}

// Paints the menu's icons itself and passes the rest on to PaintControlIcon through the default
// case. A new Icon value needs a case in one of the two functions to become visible.
void PaintIcon(SpritePainter& p, Icon icon, float s) {
  Vec2 c(s / 2, s / 2);
  float stroke = s * 0.1f;
  switch (icon) {
    case Icon::Star:
      p.Polygon(StarPoints(c, s * 0.45f, s * 0.2f), kWhite);
      break;
    case Icon::Info:
      p.Circle(Vec2(c.x, s * 0.22f), s * 0.08f, kWhite);
      p.Line(Vec2(c.x, s * 0.42f), Vec2(c.x, s * 0.8f), stroke * 1.3f, kWhite);
      break;
    case Icon::Shield:
      p.Polygon({{c.x, s * 0.08f},
                 {s * 0.85f, s * 0.22f},
                 {s * 0.8f, s * 0.58f},
                 {c.x, s * 0.92f},
                 {s * 0.2f, s * 0.58f},
                 {s * 0.15f, s * 0.22f}},
                kWhite);
      // The tick takes the lower blue of the Secondary button face. Its two strokes share an end
      // point, and their round ends form the corner.
      p.Line(Vec2(s * 0.33f, s * 0.5f), Vec2(s * 0.46f, s * 0.63f), stroke,
             Vec4(0.1f, 0.33f, 0.8f, 1));
      p.Line(Vec2(s * 0.46f, s * 0.63f), Vec2(s * 0.68f, s * 0.36f), stroke,
             Vec4(0.1f, 0.33f, 0.8f, 1));
      break;
    case Icon::Grid:
      // The remainder picks the column and the comparison the row, so i = 2 lands at the lower
      // left (0.12, 0.54). Tiles of 0.34 leave a gap of 0.08 between them and an equal margin of
      // 0.12 around the block.
      for (int i = 0; i < 4; ++i) {
        Vec2 m(s * (i % 2 == 0 ? 0.12f : 0.54f), s * (i < 2 ? 0.12f : 0.54f));
        p.RoundedRect(m, m + Vec2(s * 0.34f), s * 0.07f, kWhite, kWhite);
      }
      break;
    case Icon::Gift:
      p.RoundedRect(Vec2(s * 0.14f, s * 0.4f), Vec2(s * 0.86f, s * 0.9f), s * 0.05f, kWhite,
                    kWhite);
      p.RoundedRect(Vec2(s * 0.08f, s * 0.28f), Vec2(s * 0.92f, s * 0.42f), s * 0.04f, kWhite,
                    kWhite);
      // The ribbon, in the lower orange of the Primary face, has to follow the box and the lid to
      // show across both.
      p.Line(Vec2(c.x, s * 0.28f), Vec2(c.x, s * 0.9f), stroke, Vec4(0.93f, 0.36f, 0.04f, 1));
      p.Ring(Vec2(s * 0.38f, s * 0.2f), s * 0.11f, s * 0.06f, kWhite);
      p.Ring(Vec2(s * 0.62f, s * 0.2f), s * 0.11f, s * 0.06f, kWhite);
      break;
    case Icon::Back:
    case Icon::Left:
      p.Polygon({{s * 0.25f, c.y}, {s * 0.68f, s * 0.18f}, {s * 0.68f, s * 0.82f}}, kWhite);
      break;
    case Icon::Right:
      p.Polygon({{s * 0.75f, c.y}, {s * 0.32f, s * 0.18f}, {s * 0.32f, s * 0.82f}}, kWhite);
      break;
    case Icon::Check:
      p.Line(Vec2(s * 0.2f, s * 0.52f), Vec2(s * 0.42f, s * 0.74f), stroke * 1.4f, kWhite);
      p.Line(Vec2(s * 0.42f, s * 0.74f), Vec2(s * 0.8f, s * 0.28f), stroke * 1.4f, kWhite);
      break;
    case Icon::Close:
      p.Line(Vec2(s * 0.25f), Vec2(s * 0.75f), stroke * 1.4f, kWhite);
      p.Line(Vec2(s * 0.75f, s * 0.25f), Vec2(s * 0.25f, s * 0.75f), stroke * 1.4f, kWhite);
      break;
    case Icon::Coin:
      // Painted from the largest disc to the smallest: the dark one remains as a rim 0.06 wide,
      // and the inner ring lies on the gold.
      p.Circle(c, s * 0.46f, kGoldDark);
      p.Circle(c, s * 0.4f, kGold);
      p.Ring(c, s * 0.3f, s * 0.05f, kGoldDark);
      break;
    case Icon::None:
      break;
    default:
      PaintControlIcon(p, icon, s);
      break;
  }
}

// The two waves weigh 0.6 and 0.4, so their sum stays within -1 and 1 and the ridge within the
// amplitude around baseY: 270 and 30 give heights from 240 to 300. The periods, about 571 and 233
// pixels, differ so that the hills don't look regular. The phase slides the outline sideways.
void PaintHills(SpritePainter& p, float baseY, float amplitude, float phase, const Vec4& color) {
  p.FillBelow(
      [=](float x) {
        return baseY - amplitude * (0.6f * std::sin(x * 0.011f + phase) +
                                    0.4f * std::sin(x * 0.027f + phase * 2.0f));
      },
      color);
}

void PaintJumpingRider(SpritePainter& p, Vec2 at, float s, const Vec4& color) {
  // A bike tilted nose-up in the air, as seen against the sunset.
  float tilt = -0.35f;
  // Turns a point given in units of s around the bike's origin, then scales it and moves it to
  // `at`. With y down, the negative tilt raises the front: the wheels, both at 0.25 before the
  // turn, end at about 0.05 in front and 0.42 behind. Radii and stroke widths don't pass through
  // here, so they carry their own factor s.
  auto rot = [&](Vec2 v) {
    return at + Vec2(v.x * std::cos(tilt) - v.y * std::sin(tilt),
                     v.x * std::sin(tilt) + v.y * std::cos(tilt)) *
                    s;
  };
  // All parts share one colour and merge into a silhouette. That needs an opaque colour, since
  // overlaps of a translucent one would show.
  p.Ring(rot({-0.55f, 0.25f}), s * 0.24f, s * 0.07f, color);
  p.Ring(rot({0.55f, 0.25f}), s * 0.24f, s * 0.07f, color);
  p.Line(rot({-0.55f, 0.25f}), rot({-0.05f, -0.05f}), s * 0.09f, color);
  p.Line(rot({-0.05f, -0.05f}), rot({0.45f, -0.15f}), s * 0.09f, color);
  p.Line(rot({0.45f, -0.15f}), rot({0.55f, 0.25f}), s * 0.08f, color);
  p.Line(rot({0.38f, -0.3f}), rot({0.5f, -0.35f}), s * 0.06f, color);
  // The rider: body leaning forward, helmet, arm to the bars.
  p.Line(rot({-0.15f, -0.15f}), rot({0.12f, -0.55f}), s * 0.16f, color);
  p.Circle(rot({0.2f, -0.72f}), s * 0.13f, color);
  p.Line(rot({0.12f, -0.5f}), rot({0.42f, -0.32f}), s * 0.08f, color);
  p.Line(rot({-0.12f, -0.12f}), rot({0.12f, 0.12f}), s * 0.09f, color);
}

}  // namespace

// Returns the sprite stored under the key, or makes and stores it. Entries are never removed, so a
// sprite lives until the program ends and each new size or tint adds one. The key must include
// everything that `make` depends on, or a caller would receive the picture of an earlier,
// different request.
SpritePtr MenuArt::Cached(const std::string& key, const std::function<SpritePtr()>& make) {
  static std::map<std::string, SpritePtr> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The sprite is made before anything is stored, so an exception from `make` leaves no entry
  // behind and the next request tries again.
  SpritePtr sprite = make();
  cache.emplace(key, sprite);
  return sprite;
}

// Gives the lower, deeper end of the gradient as the one colour that stands for a style.
Vec4 MenuArt::ButtonColor(ButtonStyle style) {
  return FaceOf(style).bottom;
}

// The style's number is a single digit, so it can't run into the width in the key: style 1 at 20
// by 30 gives "button120x30".
SpritePtr MenuArt::Button(ButtonStyle style, int width, int height) {
  std::string key = "button" + std::to_string(static_cast<int>(style)) + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    Face face = FaceOf(style);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Corners are 30 percent of the height, up to 22 pixels: a height of 60 gives 18 and a height
    // of 100 gives 22.
    float r = std::min(h * 0.3f, 22.0f);
    // A darker lip under the face gives the button its raised look.
    p.RoundedRect(Vec2(0, 3), Vec2(w, h), r, Darker(face.bottom, 0.6f), Darker(face.bottom, 0.5f));
    // The face ends 5 pixels above the canvas bottom, so the lip painted before it shows there.
    // The gloss and the frame follow on top and keep to the face, not to the lip.
    p.RoundedRect(Vec2(0), Vec2(w, h - 5), r, face.top, face.bottom);
    p.RoundedRect(Vec2(r * 0.5f, 3), Vec2(w - r * 0.5f, h * 0.42f), r * 0.6f, Vec4(1, 1, 1, 0.28f),
                  Vec4(1, 1, 1, 0.05f));
    p.RoundedFrame(Vec2(0), Vec2(w, h - 5), r, 2.0f, Vec4(1, 1, 1, 0.35f));
    return p.ToSprite(key);
  });
}

// The tint enters the key with six decimals per channel, so tints that differ only beyond that
// share one sprite.
SpritePtr MenuArt::Panel(int width, int height, const Vec4& tint) {
  std::string key = "panel" + SizeKey(width, height) + std::to_string(tint.x) +
                    std::to_string(tint.y) + std::to_string(tint.z) + std::to_string(tint.w);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // A quarter of the shorter side, up to 24 pixels, keeps small panels from turning into pills:
    // 300 by 80 gives 20.
    float r = std::min(24.0f, std::min(w, h) * 0.25f);
    p.RoundedRect(Vec2(0), Vec2(w, h), r, tint, Darker(tint, 0.7f));
    p.RoundedFrame(Vec2(0), Vec2(w, h), r, 3.0f, Vec4(1, 1, 1, 0.22f));
    return p.ToSprite(key);
  });
}

// The underscore is needed because icon numbers can have two digits: icon 1 at size 12 and icon 11
// at size 2 would otherwise share a key.
SpritePtr MenuArt::IconPicture(Icon icon, int size) {
  std::string key = "icon" + std::to_string(static_cast<int>(icon)) + "_" + std::to_string(size);
  return Cached(key, [=] {
    SpritePainter p(size, size);
    PaintIcon(p, icon, static_cast<float>(size));
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::Switch(bool on, int width, int height) {
  std::string key = std::string(on ? "switch_on" : "switch_off") + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Vec4 track = on ? Vec4(0.2f, 0.78f, 0.32f, 1.0f) : Vec4(0.32f, 0.35f, 0.45f, 1.0f);
    p.RoundedRect(Vec2(0), Vec2(w, h), h * 0.5f, track, Darker(track, 0.8f));
    p.RoundedFrame(Vec2(0), Vec2(w, h), h * 0.5f, 2.0f, Vec4(1, 1, 1, 0.3f));
    float r = h * 0.38f;
    // The knob's centre stays half a height from the end of the track, concentric with its round
    // cap. At 80 by 40 that is x = 60 when on and x = 20 when off, with a radius of 15.2 and a
    // margin of 4.8.
    Vec2 knob(on ? w - h * 0.5f : h * 0.5f, h * 0.5f);
    // The shadow lies 2 pixels lower and must be painted before the knob.
    p.Circle(knob + Vec2(0, 2), r, Vec4(0, 0, 0, 0.25f));
    p.Circle(knob, r, kWhite);
    return p.ToSprite(key);
  });
}

// Goes through IconPicture, so a coin and the Coin icon of the same size are one cached sprite.
SpritePtr MenuArt::Coin(int size) {
  return IconPicture(Icon::Coin, size);
}

SpritePtr MenuArt::Star(int size, bool lit) {
  std::string key = std::string(lit ? "star_lit" : "star_dim") + std::to_string(size);
  return Cached(key, [=] {
    SpritePainter p(size, size);
    float s = static_cast<float>(size);
    // A star reaches less far below its centre than above it, so it is moved down a little. At
    // size 100 the centre is at y = 53, the upper tip at 5 and the lower tips at about 91.8.
    Vec2 c(s / 2, s / 2 + s * 0.03f);
    Vec4 rim = lit ? kGoldDark : Vec4(0.25f, 0.28f, 0.38f, 1.0f);
    Vec4 fill = lit ? kGold : Vec4(0.42f, 0.46f, 0.58f, 1.0f);
    // The larger star comes first, and what the smaller one leaves uncovered becomes the rim.
    p.Polygon(StarPoints(c, s * 0.48f, s * 0.22f), rim);
    p.Polygon(StarPoints(c, s * 0.4f, s * 0.18f), fill);
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::LockOverlay(int width, int height) {
  std::string key = "lock" + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // The height less 5 and the corner radius repeat those of the face in Button, so the veil
    // covers the face exactly and leaves the lip visible. Change the two together.
    p.RoundedRect(Vec2(0), Vec2(w, h - 5), std::min(h * 0.3f, 22.0f),
                  Vec4(0.02f, 0.03f, 0.08f, 0.72f), Vec4(0.02f, 0.03f, 0.08f, 0.8f));
    PaintPadlock(p, Vec2(w / 2, h * 0.5f), std::min(w, h) * 0.55f, Vec4(0.85f, 0.88f, 0.95f, 1.0f));
    return p.ToSprite(key);
  });
}

// Mode 2 is blue, and every other value gets the orange face. The sprite is the very one Button
// caches for that style and size.
SpritePtr MenuArt::LevelTile(int mode, int width, int height) {
  return Button(mode == 2 ? ButtonStyle::Secondary : ButtonStyle::Primary, width, height);
}

SpritePtr MenuArt::SplashBackground() {
  return Scenery(0);
}

SpritePtr MenuArt::Scenery(int variant) {
  struct Palette {
    Vec4 skyTop, skyBottom, sun, farHills, nearHills, ground, glow;
  };
  // One row per variant, in the order of the struct's fields. The range check below holds the
  // number of rows, so a new row needs both changed.
  static const Palette kPalettes[] = {
      {{0.12f, 0.1f, 0.32f, 1},
       {1.0f, 0.55f, 0.25f, 1},
       {1.0f, 0.9f, 0.6f, 1},
       {0.35f, 0.16f, 0.3f, 1},
       {0.2f, 0.08f, 0.2f, 1},
       {0.08f, 0.03f, 0.1f, 1},
       {1.0f, 0.6f, 0.2f, 0.8f}},
      {{0.1f, 0.35f, 0.8f, 1},
       {0.6f, 0.85f, 1.0f, 1},
       {1.0f, 1.0f, 0.85f, 1},
       {0.25f, 0.45f, 0.55f, 1},
       {0.15f, 0.3f, 0.35f, 1},
       {0.06f, 0.14f, 0.18f, 1},
       {1.0f, 1.0f, 1.0f, 0.7f}},
      {{0.2f, 0.3f, 0.45f, 1},
       {0.95f, 0.85f, 0.6f, 1},
       {1.0f, 0.95f, 0.75f, 1},
       {0.3f, 0.45f, 0.3f, 1},
       {0.15f, 0.28f, 0.15f, 1},
       {0.06f, 0.12f, 0.06f, 1},
       {1.0f, 0.85f, 0.4f, 0.8f}},
  };
  // An unknown variant falls back to the sunset before the key is formed, so 7 and 0 share the
  // entry "scenery0".
  int index = variant >= 0 && variant < 3 ? variant : 0;
  std::string key = "scenery" + std::to_string(index);
  return Cached(key, [index, key] {
    const Palette& c = kPalettes[index];
    // The canvas size is fixed, and the positions below are pixels on it. The picture is built
    // from back to front: sky, sun, hills, ramp, rider, ground.
    SpritePainter p(640, 360);
    p.FillVertical(c.skyTop, c.skyBottom);
    // A wider disc at 35 percent under the sun forms its halo.
    p.Circle(Vec2(470, 230), 70, Vec4(engine::Vec3(c.sun), 0.35f));
    p.Circle(Vec2(470, 230), 48, c.sun);
    // Adding the index to the phase gives each variant its own ridge line as well as its own
    // colours.
    PaintHills(p, 270, 30, 0.5f + static_cast<float>(index), c.farHills);
    PaintHills(p, 305, 20, 2.0f + static_cast<float>(index), c.nearHills);
    // The ramp the rider has just left.
    p.Polygon({{40, 330}, {250, 330}, {250, 250}}, c.ground);
    p.Line(Vec2(40, 330), Vec2(250, 250), 4, c.glow);
    PaintJumpingRider(p, Vec2(330, 175), 55, c.ground);
    // The ground strip starts at the ramp's base line, so it also covers the part of the glowing
    // edge's round end that hangs below it.
    p.RoundedRect(Vec2(0, 330), Vec2(640, 360), 0, c.ground, c.ground);
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::BarTrack(int width, int height) {
  std::string key = "bartrack" + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // A radius of half the height makes the ends semicircles; BarFill uses the same, so both have
    // the same outline at equal size.
    p.RoundedRect(Vec2(0), Vec2(w, h), h / 2, Vec4(0.02f, 0.02f, 0.06f, 0.75f),
                  Vec4(0.08f, 0.08f, 0.14f, 0.75f));
    p.RoundedFrame(Vec2(0), Vec2(w, h), h / 2, 2.0f, Vec4(1, 1, 1, 0.4f));
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::BarFill(int width, int height) {
  std::string key = "barfill" + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Face face = FaceOf(ButtonStyle::Primary);
    p.RoundedRect(Vec2(0), Vec2(w, h), h / 2, face.top, face.bottom);
    // The gloss is inset at both ends to stay clear of the round caps, and it fades out before the
    // middle of the bar.
    p.RoundedRect(Vec2(h * 0.4f, 2), Vec2(w - h * 0.4f, h * 0.45f), h * 0.2f, Vec4(1, 1, 1, 0.35f),
                  Vec4(1, 1, 1, 0.05f));
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::FocusFrame(int width, int height) {
  std::string key = "focus" + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float r = std::min(h * 0.3f, 28.0f);
    // The soft band covers the outer 7 pixels. The bright one lies from 2 to 6 within it, leaving
    // a faint glow of 2 pixels outside and 1 inside. Its radius is 2 smaller to keep the corners
    // concentric.
    p.RoundedFrame(Vec2(0), Vec2(w, h), r, 7.0f, Vec4(1.0f, 0.85f, 0.2f, 0.35f));
    p.RoundedFrame(Vec2(2), Vec2(w - 2, h - 2), r - 2, 4.0f, Vec4(1.0f, 0.92f, 0.45f, 1.0f));
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::Pill(int width, int height) {
  std::string key = "pill" + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Equal gradient ends give a flat colour.
    p.RoundedRect(Vec2(0), Vec2(w, h), h / 2, Vec4(0.02f, 0.04f, 0.1f, 0.7f),
                  Vec4(0.02f, 0.04f, 0.1f, 0.7f));
    return p.ToSprite(key);
  });
}

SpritePtr MenuArt::Shade(int width, int height, bool fromTop) {
  std::string key = std::string(fromTop ? "shadetop" : "shadebottom") + SizeKey(width, height);
  return Cached(key, [=] {
    SpritePainter p(width, height);
    // Both ends share the same red, green and blue, so only the opacity changes along the band and
    // no other hue appears halfway.
    Vec4 dark(0.0f, 0.02f, 0.08f, 0.65f), clear(0.0f, 0.02f, 0.08f, 0.0f);
    p.FillVertical(fromTop ? dark : clear, fromTop ? clear : dark);
    return p.ToSprite(key);
  });
}

}  // namespace content
