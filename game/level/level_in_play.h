// LevelInPlay: what the level's objects, the bike's camera and the ride's recorder need of the
// level being played: its number, the ridden bike, the checkpoints passed, where a reset puts
// the bike back, the respawn pose a continue comes back at, the coins of the attempt and how
// the attempt ends. The level's controller (Gameplay) is one; it registers itself while enabled,
// so a level object asks `LevelInPlay::Current()` rather than searching the scene for it.
//
// It sits below the bike, the level objects and the rides, so that they know the level without
// knowing its controller, its dialogs or its scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/level/attempt_outcome.h"
#include "game/level/level_events.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class LevelInPlay : public engine::Component, public LevelEvents {
 public:
  struct Coins {
    engine::GameObject* coinAnimation = nullptr;
    engine::GameObject* coinBar = nullptr;
    engine::Text* coinText = nullptr;
    int coinCount = 0;
    // The collectable coins of the free-coins level.
    engine::GameObject* CoinObject = nullptr;
  };

  // The level being played: the one registered while enabled, or nothing.
  static LevelInPlay* Current() { return current_.get(); }

  // The attempt continues from the saved checkpoint (set before the scene loads).
  static inline bool loadFromCheckpoint = false;

  // Set in the scene.
  std::vector<engine::GameObject*> Bikes;
  // The respawn pose a continue-from-checkpoint comes back at, kept up to date by the gates.
  engine::Transform* savedTransform = nullptr;
  Coins coinsObj;

  // Set by the code.
  int currentLevel = 0;
  // The ridden bike, one of `Bikes`.
  engine::GameObject* Bike = nullptr;
  int currentCheckPoint = 0;
  engine::Vec3 resetPosition{0.0f};
  // The way the course runs at `resetPosition` (yaw, degrees): a reset faces the bike along it.
  float resetHeading = 0.0f;
  AttemptOutcome outcome;

  // A level with checkpoints, an objective and a completion (not the free-coins level).
  virtual bool IsRegularLevel() const = 0;
  // The current regular level's checkpoints (children in order; the last is the finish).
  virtual engine::GameObject* CheckPointsOfLevel() const = 0;
  // The level's start: the loading screen, the camera and the objective, or on a resume the
  // checkpoints passed already hidden.
  virtual void HideAllCheckPoints() = 0;
  virtual void DoAFlip360() = 0;
  // Stars earned by finishing the current regular level in `centiseconds`.
  virtual int StarsFor(int32_t centiseconds) const = 0;
  // The steering widgets' plain direction, -1 (left) to 1 (right), for the control record.
  virtual void Steer(float val) = 0;

  void SetTransform(engine::Vec3 pos, engine::Vec3 rot);

  // Back to the launch state (between tests): no level registered, none resumed from a
  // checkpoint, no attempt's outcome current and no handler on the level's events.
  static void ResetStatics();

 protected:
  void Register();
  void Unregister();

 private:
  static inline engine::Ref<LevelInPlay> current_;
};
