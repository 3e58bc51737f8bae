// LevelRecord: one regular level of the gameplay scene, as the scene builds it and Gameplay
// plays it (Gameplay names it `Gameplay::Level`), and the few names of the scene that its
// builder and Gameplay share.
#pragma once

#include <string>

#include "game/ride/star_rating.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct LevelRecord {
  // The tag of the marker a level starts at, where a reset puts the bike before the first gate.
  static constexpr const char* kStartPositionTag = "StartPosition";
  // A level's sky is picked among the first this many sky materials.
  static constexpr int kSkyChoices = 10;
  // The follow camera's height once the start's zoom is over.
  static constexpr float kFollowCameraHeight = 1.65f;

  engine::Transform* startingLocation = nullptr;
  engine::GameObject* levelObject = nullptr;
  engine::GameObject* celebration = nullptr;  // RR_KEPT
  // Its children are the checkpoints in the order they must be passed; the last is the finish.
  engine::GameObject* checkPoints = nullptr;
  float levelTime = 180.0f;
  bool objectiveCompleted = false;
  std::string ObjectiveText;
  // The level's own limits for two and three stars (0: shares of `levelTime`).
  StarTimes starTimes;
};
