// EditorLevelView: the level as the editor shows it: its pieces, gates, coins and hazards built
// by the same LevelBuilder the game uses (so what the maker sees is what the rider meets), plus
// what only a maker needs to see: an outline for every trigger volume (reset points, zones,
// coin areas), a marker at the start, the selection's frame and a red flag over every item with
// a problem.
//
// The level is built again from scratch after each edit; the marks (selection, problems) are
// cheap and are laid again on their own when only they change.
#pragma once

#include <vector>

#include "content/editor/level_document.h"
#include "engine/core/math.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Where an item stands and how big it looks, for its frame and its flag.
struct ItemShape {
  engine::Vec3 centre{0.0f};
  engine::Vec3 size{1.0f};
  float yaw = 0.0f;
};

class EditorLevelView {
 public:
  explicit EditorLevelView(engine::Scene& scene) : scene_(scene) {}

  void ShowLevel(const LevelData& level);
  void ShowMarks(const LevelData& level, const std::vector<ItemRef>& selected,
                 const std::vector<LevelProblem>& problems);
  // Moves the selection's frame by `delta` while a drag is under way (the level itself moves
  // once the drag ends and the edit is made).
  void OffsetSelection(engine::Vec3 delta);

  static ItemShape ShapeOf(const LevelData& level, ItemRef item);

 private:
  void Clear(engine::GameObject*& root);
  void AddVolumeOutlines(const LevelData& level, engine::Transform* parent);
  void Outline(const ItemShape& shape, engine::Vec4 colour, float thickness,
               engine::Transform* parent);
  void Bar(engine::Transform* parent, engine::Vec3 at, engine::Vec3 size, engine::Vec4 colour);

  engine::Scene& scene_;
  engine::GameObject* level_ = nullptr;
  engine::GameObject* marks_ = nullptr;
  engine::GameObject* selection_ = nullptr;
};

}  // namespace content
