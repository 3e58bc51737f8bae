// LevelStars: the stars of one entry of a level grid, from the level's saved best time. An
// entry of a level never finished shows three unlit stars; a locked entry shows none. It
// looks again each time the grid opens and while it is open.
#pragma once

#include "engine/core/component.h"
#include "game/ride/star_rating.h"
#include "game/ride/star_row.h"

namespace engine {
class GameObject;
}

class LevelStars : public engine::Component {
 public:
  // Set in the scene.
  int level = 0;
  float levelSeconds = 0.0f;
  StarTimes starTimes;
  StarRow stars;
  // The entry's lock overlay: while it shows, the stars do not.
  engine::GameObject* lockOverlay = nullptr;

  void OnEnable() override;
  void LateUpdate() override;

  int earned() const;

 private:
  void Refresh(bool force);

  int shownFor_ = -1;
  bool shownLocked_ = false;
};
