// LevelDocument: a level being made in the editor, and every edit the editor can make to it.
//
// Each edit is one undo step (a snapshot of the level before it; edits that change nothing
// leave no step). Positions snap to a half-metre grid and turns to 15 degrees, so a level
// built by touch lines up; road pieces placed near the open end of a road join it exactly.
// Pieces that share a group (a bend's boxes, a deck and its asphalt) move, turn and delete as
// one. The editor scene keeps one document across a test ride and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/editor/level_item.h"
#include "content/levels/level_data.h"
#include "engine/core/math.h"

namespace content {

class LevelDocument {
 public:
  static constexpr float kGridMetres = 0.5f, kYawStepDegrees = 15.0f;
  // A road piece placed with an end this close to an open road end joins it.
  static constexpr float kJoinMetres = 3.0f;
  // Enough for a long session; the oldest steps go first.
  static constexpr size_t kMaxUndoSteps = 200;

  explicit LevelDocument(LevelData level);
  // A level to start from: the start on one straight with the finish at its end, a fall zone
  // under it, a minute on the clock.
  static LevelDocument NewLevel(int number);

  const LevelData& level() const { return level_; }

  // Places a palette entry at a point (snapped), turned by `yawDegrees` (snapped). Things that
  // stand on the road (gates, kickers, coins, zones, hammers) go on the top of the road under
  // the point and take its width. Returns one ref per item placed; none for an unknown id.
  std::vector<ItemRef> Place(const std::string& paletteId, engine::Vec3 at, float yawDegrees);
  void Move(ItemRef item, engine::Vec3 delta);       // the whole group for grouped pieces
  void Rotate(ItemRef item, float yawDeltaDegrees);  // about the item's (group's) centre
  void Delete(ItemRef item);                         // the start cannot be deleted
  void SetTime(float seconds);                       // kept from kMinTime to kMaxTime
  void SetWeather(LevelData::Weather weather);
  void SetName(const std::string& name);  // cut to the format's length, unprintables dropped
  static constexpr float kMinTime = 5.0f, kMaxTime = 999.0f;

  bool Undo();
  bool Redo();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // Picking. By a point on the ground: the smallest item whose outline holds it (a coin, the
  // start or a hammer within a metre and a half first). By a ray from the camera: the nearest
  // item it hits. A grouped piece comes back as its group's first piece.
  std::optional<ItemRef> ItemAt(engine::Vec3 groundPoint) const;
  std::optional<ItemRef> ItemAt(engine::Vec3 rayOrigin, engine::Vec3 rayDirection) const;

  // Where the item is: its position, for a group the middle of its outline at its top.
  engine::Vec3 PositionOf(ItemRef item) const;
  bool IsValid(ItemRef item) const;
  // The pieces an item stands for: a group's members, one index for a lone piece, the frame a
  // hammer hangs from (which moves, turns and goes with it, and is picked as the hammer).
  std::vector<int> PiecesOf(ItemRef item) const;

  // What is wrong with the level now (LevelChecks), worked out once per edit.
  std::vector<LevelProblem> Problems() const;

 private:
  template <typename Edit>
  bool Apply(Edit edit);
  int NextGroup() const;

  LevelData level_;
  std::vector<LevelData> undo_;
  std::vector<LevelData> redo_;
  mutable std::optional<std::vector<LevelProblem>> problems_;
};

}  // namespace content
