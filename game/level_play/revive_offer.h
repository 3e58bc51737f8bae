// ReviveOffer: the second chance after a fall or crash past a reset point. The offer's panel
// counts ten seconds of real time down (the level stands still behind it); a rewarded video
// watched while it is open revives the rider where the bike fell, with more time on the clock;
// turning it down or letting it run out fails the attempt for that. After a failure, continuing
// from the checkpoint stores the respawn pose and the checkpoint reached and reloads the level
// there.
//
// It is a part of Gameplay, not a component of its own: it reads the scene's references through
// Gameplay's fields (which the scene sets after creation) and runs its countdown as Gameplay's
// timed sequence.
#pragma once

#include "engine/core/sequence.h"
#include "game/level/attempt_outcome.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class ReviveOffer {
 public:
  // The offer's panel, as the scene builds it.
  struct Panel {
    engine::GameObject* revivePanel = nullptr;
    engine::GameObject* reviveBGPanel = nullptr;
    engine::GameObject* moreCoinsBGPanel = nullptr;
    engine::Text* reviveTimerText = nullptr;
    engine::Text* coinCountText = nullptr;
    engine::Text* coinlevelcomptext = nullptr;
    engine::GameObject* freeReviveButton = nullptr;
    engine::GameObject* coinReviveButton = nullptr;  // RR_KEPT
    float reviveTimerCountdown = 10.0f;
  };

  // What the offer looks at and changes, each read when it is needed.
  struct Stage {
    engine::Component& host;
    Panel& panel;
    engine::Image* const& bar;
    AttemptOutcome& outcome;
    engine::GameObject* const& bike;
    // The continue-from-checkpoint: the pose to come back at, the checkpoint reached, the
    // dialogs it closes and opens, and the flag the reloaded level reads.
    engine::Transform* const& savedTransform;
    const int& currentCheckPoint;
    engine::GameObject* const& levelFailed;
    engine::GameObject* const& loadingScreen;
    bool& loadFromCheckpoint;
  };

  // Seconds of real time on its countdown, and seconds a revive adds.
  static constexpr float kReviveSeconds = 10.0f;
  static constexpr float kReviveBonusSeconds = 30.0f;
  static constexpr const char* kReviveCountdown = "RevivalCountDown";

  explicit ReviveOffer(Stage stage) : stage_(stage) {}

  // The outcome's moment: the offer opens (again: its countdown restarts).
  void Open();
  // The panel closes and its countdown stops; a video asked for from it revives nothing.
  void Close();
  void WatchVideo();
  // A rewarded video completed: it revives when it was asked for from the offer still open.
  // False when it was not the offer's.
  bool CreditVideo();
  void Revive();
  // The offer ends unaccepted, declined or run out, and the attempt fails for it.
  void End(AttemptOutcome::Cause cause);
  void ContinueFromCheckpoint();

  // The latest rewarded video was asked for to revive.
  bool isRevival = false;

 private:
  engine::Sequence CountDown();
  void RiderBackOnTheBike();

  Stage stage_;
};
