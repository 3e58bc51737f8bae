/*
 * Paints shapes onto a canvas of float colours and packs the result into an 8-bit sprite. Most
 * shapes hand PaintArea a bounding box; it visits the box's pixels that lie on the canvas, the
 * shape works out how much of each one it covers, and Blend lays the colour over what is there.
 * FillVertical overwrites whole rows instead, and FillBelow walks the columns itself. The order of
 * calls is the stacking order, so backgrounds go first. ToSprite copies the canvas, which can be
 * painted further afterwards.
 */
#include "content/sprites/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.h"

using engine::Vec2;
using engine::Vec4;

namespace content {

namespace {

// Distance from `p` to a rounded rectangle's edge; negative inside.
float RoundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
  // The absolute value folds all four corners into one, and `q` is the offset from that corner's
  // circle centre. For a 100x40 rectangle with radius 10, its middle gives q = (-40, -10) and a
  // result of 0 - 10 - 10 = -20, the distance to the long edges.
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f;
  // A radius over half the shorter side is cut down to it, so a 100x40 shape asked for 30 gets 20
  // and ends in half circles.
  radius = std::min(radius, std::min(half.x, half.y));
  Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Coverage of a pixel by a shape whose edge lies `distance` pixels away (negative inside).
float EdgeCoverage(float distance) {
  // The ramp is one pixel wide: a centre on the edge counts as 0.5, half a pixel inside as 1 and
  // half a pixel outside as 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Counts the edges crossed by a ray going right from `p`; an odd count means inside. `j` trails
// `i`, so the outline closes itself from the last point to the first.
bool InsidePolygon(Vec2 p, const std::vector<Vec2>& points) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2& a = points[i];
    const Vec2& b = points[j];
    // The first test drops horizontal edges, so the division never meets b.y == a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping `t` measures past either end to the end point itself, which gives lines their round
  // ends. A segment of zero length becomes a dot at `a`.
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. `pixels_` is sized from the two members,
// which therefore have to be declared before it.
SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Vec4(0.0f)) {}

void SpritePainter::FillVertical(const Vec4& top, const Vec4& bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height - 1 gives the last row exactly `bottom`; a canvas one row high takes
    // `top` instead of dividing by zero.
    float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
    Vec4 c = glm::mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y * width_ + x)] = c;
  }
}

template <class Coverage>
void SpritePainter::PaintArea(Vec2 min, Vec2 max, const Coverage& coverage) {
  // The extra pixel on each side leaves room for the soft edge. Clipping here is what lets Blend
  // index without a check; a box wholly off the canvas makes the loops empty.
  int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      coverage(x, y, Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

void SpritePainter::RoundedRect(Vec2 min, Vec2 max, float radius, const Vec4& gradientTop,
                                const Vec4& gradientBottom) {
  float span = std::max(max.y - min.y, 1.0f);
  PaintArea(min, max, [&](int x, int y, Vec2 p) {
    float a = EdgeCoverage(RoundedRectDistance(p, min, max, radius));
    if (a <= 0.0f) return;
    // Pixels of the soft edge can have centres just outside the rectangle, hence the clamp.
    float t = std::clamp((p.y - min.y) / span, 0.0f, 1.0f);
    Blend(x, y, glm::mix(gradientTop, gradientBottom, t), a);
  });
}

void SpritePainter::RoundedFrame(Vec2 min, Vec2 max, float radius, float thickness,
                                 const Vec4& color) {
  PaintArea(min, max, [&](int x, int y, Vec2 p) {
    float d = RoundedRectDistance(p, min, max, radius);
    // The second term fades out on the inner side. With thickness 4, d = -2 is fully covered, d =
    // -4 gets 0.5 and d = -6 gets 0.
    float a = std::min(EdgeCoverage(d), EdgeCoverage(-d - thickness));
    if (a > 0.0f) Blend(x, y, color, a);
  });
}

void SpritePainter::Circle(Vec2 centre, float radius, const Vec4& color) {
  PaintArea(centre - Vec2(radius), centre + Vec2(radius), [&](int x, int y, Vec2 p) {
    float a = EdgeCoverage(glm::length(p - centre) - radius);
    if (a > 0.0f) Blend(x, y, color, a);
  });
}

void SpritePainter::Ring(Vec2 centre, float radius, float thickness, const Vec4& color) {
  PaintArea(centre - Vec2(radius), centre + Vec2(radius), [&](int x, int y, Vec2 p) {
    float d = glm::length(p - centre) - radius;
    // `radius` is the outer edge: radius 20 with thickness 4 covers distances from 16 to 20.
    float a = std::min(EdgeCoverage(d), EdgeCoverage(-d - thickness));
    if (a > 0.0f) Blend(x, y, color, a);
  });
}

void SpritePainter::Polygon(const std::vector<Vec2>& points, const Vec4& color) {
  // This also guards the front() calls below against an empty list.
  if (points.size() < 3) return;
  Vec2 min = points.front(), max = points.front();
  for (const Vec2& p : points) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  constexpr int kSamples = 4;
  PaintArea(min, max, [&](int x, int y, Vec2) {
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx) {
        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes; 8 hits out of 16
        // blend at 0.5.
        Vec2 s(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
        if (InsidePolygon(s, points)) ++hits;
      }
    if (hits > 0) Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
  });
}

void SpritePainter::FillBelow(const std::function<float(float x)>& top, const Vec4& color) {
  for (int x = 0; x < width_; ++x) {
    float edge = top(static_cast<float>(x) + 0.5f);
    // The row holding the edge is covered in part: an edge at 10.3 starts at row 10 with 0.7, and
    // row 11 onwards is full. An edge above the canvas starts at row 0, one below it paints
    // nothing.
    int first = std::max(0, static_cast<int>(std::floor(edge)));
    for (int y = first; y < height_; ++y)
      Blend(x, y, color, std::clamp(static_cast<float>(y) + 1.0f - edge, 0.0f, 1.0f));
  }
}

void SpritePainter::Line(Vec2 a, Vec2 b, float thickness, const Vec4& color) {
  float half = thickness * 0.5f;
  PaintArea(glm::min(a, b) - Vec2(half), glm::max(a, b) + Vec2(half), [&](int x, int y, Vec2 p) {
    float cover = EdgeCoverage(SegmentDistance(p, a, b) - half);
    if (cover > 0.0f) Blend(x, y, color, cover);
  });
}

// Callers must pass a pixel on the canvas. The old colour is weighted by its own alpha and the sum
// divided by the new alpha, so half-covering white stays pure white over a transparent pixel but
// turns an opaque black one mid grey.
void SpritePainter::Blend(int x, int y, const Vec4& color, float alpha) {
  Vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
  float srcA = std::clamp(color.w * alpha, 0.0f, 1.0f);
  float outA = srcA + dst.w * (1.0f - srcA);
  if (outA <= 0.0f) {
    dst = Vec4(0.0f);
    return;
  }
  engine::Vec3 rgb =
      (engine::Vec3(color) * srcA + engine::Vec3(dst) * dst.w * (1.0f - srcA)) / outA;
  dst = Vec4(rgb, outA);
}

Vec4 SpritePainter::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

std::shared_ptr<const engine::Sprite> SpritePainter::ToSprite(std::string name) const {
  // Menus paint big sprites at start-up: the rounding is done by hand, as std::lround would
  // (halves away from zero), without a library call for every channel.
  std::vector<uint8_t> rgba(pixels_.size() * 4);
  uint8_t* out = rgba.data();
  for (const Vec4& p : pixels_) {
    for (int c = 0; c < 4; ++c) {
      // The clamp keeps the rounded value within a byte: 0.5 becomes 127.5 and rounds to 128,
      // while 1.0 gives exactly 255 with no fraction to round up.
      const float v = std::clamp(p[c], 0.0f, 1.0f) * 255.0f;
      const int whole = static_cast<int>(v);
      *out++ = static_cast<uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
    }
  }
  return std::make_shared<const engine::Sprite>(std::move(name), width_, height_, std::move(rgba));
}

}  // namespace content
