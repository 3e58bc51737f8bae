// RideResultPanel: the complete dialog's lines about the ride just finished: the time it used,
// the level's best time, its stars, and "NEW BEST" when it beat the best (or was the first).
// It fills them from the scene's RideRecorder each time the dialog opens.
#pragma once

#include "engine/core/component.h"
#include "game/ride/star_row.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RideResultPanel : public engine::Component {
 public:
  static constexpr const char* kNewBest = "NEW BEST";

  // Set in the scene.
  engine::Text* timeText = nullptr;
  engine::Text* bestText = nullptr;
  engine::GameObject* newBest = nullptr;
  StarRow stars;

  void OnEnable() override;
};
