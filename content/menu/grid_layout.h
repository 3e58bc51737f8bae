// GridLayout: lays out the active children of its object in rows of `columns` cells,
// centred, in child order, a short last row centred under the full ones. Hidden children take
// no cell, so hiding the first entries of a level grid (its paging arrows do that) scrolls the
// rest along, and a difficulty page shows its entries from the top row down.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace content {

class GridLayout : public engine::Component {
 public:
  int columns = 4;
  engine::Vec2 cell{150.0f, 150.0f};
  engine::Vec2 spacing{24.0f, 24.0f};

  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace content
