/*
 * Holds a picture as one flat RGBA byte array and finds the solid block in its middle. Solid and
 * Load both finish in the constructor, which checks that the array matches the size, so later code
 * can index it without checking again. The pixel at (x, y) starts at byte (y * width + x) * 4, and
 * its alpha is the fourth byte.
 */
#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also catches NaN
  return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
  // The sign tests must come first: cast to size_t, -1 by -1 would wrap round to a plausible 4
  // bytes. The message uses name_ because name has been moved from.
  if (width < 0 || height < 0 ||
      rgba_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("sprite '" + name_ + "': pixel data does not match its size");
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, int width, int height,
                                            const Color& color) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint8_t texel[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = texel[i % 4];
  return std::make_shared<const Sprite>(std::move(name), width, height, std::move(rgba));
}

std::shared_ptr<const Sprite> Sprite::Load(const std::filesystem::path& file,
                                           std::string* problem) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image expand every file to RGBA, whatever channel count it reports,
  // which is why the copy below can assume four bytes a pixel.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (problem) *problem = "sprite " + file.string() + ": " + stbi_failure_reason();
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<const Sprite>(file.stem().string(), w, h, std::move(rgba));
}

namespace {

bool Opaque(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
              3] == 255;
}

bool AllOpaque(const std::vector<uint8_t>& rgba, int width, const Sprite::PixelRect& r) {
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (!Opaque(rgba, width, x, y)) return false;
  return true;
}

}  // namespace

Sprite::PixelRect Sprite::OpaqueCore() const {
  constexpr int kMaxShrinkSteps = 48;
  const int midX = width_ / 2, midY = height_ / 2;
  if (width_ <= 0 || height_ <= 0 || !Opaque(rgba_, width_, midX, midY)) return {};
  // Grows a one-pixel block along the middle row and column only, so corners may still be clear.
  PixelRect r{midX, midY, midX + 1, midY + 1};
  while (r.x0 > 0 && Opaque(rgba_, width_, r.x0 - 1, midY)) --r.x0;
  while (r.x1 < width_ && Opaque(rgba_, width_, r.x1, midY)) ++r.x1;
  while (r.y0 > 0 && Opaque(rgba_, width_, midX, r.y0 - 1)) --r.y0;
  while (r.y1 < height_ && Opaque(rgba_, width_, midX, r.y1)) ++r.y1;
  for (int step = 0; step < kMaxShrinkSteps && !r.empty(); ++step) {
    if (AllOpaque(rgba_, width_, r)) return r;
    // Takes one pixel off each side. A 10x10 face missing just its corner pixels fails at full
    // size, then passes as [1, 9) by [1, 9).
    r = {r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1};
  }
  return {};
}

}  // namespace engine
