// Sprite: a named picture for image widgets, with its size in pixels and its RGBA pixels
// (rows from the top, 8 bits a channel). Loaded from a PNG file or made in code; sprites are
// shared between widgets and never change once made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba);

  // A sprite filled with one colour (components 0..1), for placeholders and panels.
  static std::shared_ptr<const Sprite> Solid(std::string name, int width, int height,
                                             const Color& color);
  // Loads a PNG (or any format the image loader reads). On failure returns nullptr and says
  // why in `problem`, naming the file.
  static std::shared_ptr<const Sprite> Load(const std::filesystem::path& file,
                                            std::string* problem);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }

  // A block of pixels, [x0, x1) by [y0, y1), rows from the top.
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  // A rectangle about the middle in which every pixel is fully opaque (empty if the middle
  // pixel is not): for a button face, the face without its rounded corners and soft edge. What
  // a widget shows there hides whatever lies behind it, so the renderer need not draw that.
  // Found by shrinking from the middle row's and column's opaque runs; a shape that stays
  // ragged after a few dozen steps counts as having none. Costs a pass over the pixels per step.
  PixelRect OpaqueCore() const;

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
