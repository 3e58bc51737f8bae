// ItemRef: one thing of a level as the editor sees it, and LevelProblem: what is wrong with one.
#pragma once

#include <string>

namespace content {

// Which of LevelData's lists an item is in (Start: the start pose, index 0).
enum class ItemKind {
  Piece,
  Checkpoint,
  ResetPoint,
  Coin,
  CoinArea,
  FallZone,
  FailZone,
  Hammer,
  AutoStunt,
  OrbitingProp,
  Start
};

// An item by its list and its index there. A grouped piece stands for its whole group. An
// edit that removes items (Delete, Undo, Redo) may leave a kept ItemRef pointing elsewhere:
// LevelDocument::IsValid says whether it still names an item.
struct ItemRef {
  ItemKind kind = ItemKind::Start;
  int index = 0;
  bool operator==(const ItemRef&) const = default;
};

struct LevelProblem {
  ItemRef item;
  std::string message;
};

}  // namespace content
