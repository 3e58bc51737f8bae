// StarRow: a row of star pictures showing how many of a level's three stars are earned, lit
// stars first. Used by the complete dialog and by every entry of the level grids.
#pragma once

#include <array>
#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class StarRow {
 public:
  std::array<engine::Image*, 3> stars{};
  std::shared_ptr<const engine::Sprite> lit;
  std::shared_ptr<const engine::Sprite> unlit;

  void Show(int earned) const;
  int shown() const;
};
