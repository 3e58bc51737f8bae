// BikeCamera: the gameplay scene's main camera and the ridden bike's control panel.
//
// It finds the bike that is ridden (the saved bike index into `motorBikes`), follows it from
// behind at a fixed pitch with a smoothed heading (BikeMath::smoothAngle, a critically damped
// approach; held while a trick turns the bike, whose yaw reads half a turn round over a flip),
// pulls in when a wall on `lineOfSightMask` stands between the bike and the camera, widens the
// field of view with speed, cycles between the follow view and the bike's fixed views, and turns to
// watch the rider while the bike is crashed. The on-screen driving controls write the bike's inputs
// through it; it also shows the boost button and bar, plays the rider's voice-overs, switches the
// police lights and puts a fallen bike back on the course: standing on the road's centre line
// at the spot it goes back to, facing the course's way there, at rest (BikePlacement).
//
// The views, the police lights and the reset have their buttons on the driving screen, which
// carry the keys C, E and G, so a key and a tap are one and the same press. The reset is
// suggested (its button pulses) once the bike has been on its back or stuck off its wheels for
// `kStuckSeconds`, or has had the throttle held that long while going nowhere (pinned nose-first
// against a railing or a wall, on its wheels); a crashed bike is not reset, as its crash decides
// what follows.
//
// Every view keeps the horizon level: the fixed views follow the bike's heading only (held
// through a trick), and the follow view does not sink after a bike that drops off the course
// but watches it fall from near where it rode.
//
// A saved bike index outside `motorBikes` rides bike 0, and a voice-over list that is empty
// plays nothing: saved values and scene lists are not trusted to line up.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class Image;
class Rigidbody;
}  // namespace engine

class BikeControl;

class BikeCamera : public engine::Component {
 public:
  struct BikeUIClass {
    engine::GameObject* NosButton = nullptr;
    engine::Image* barShiftGUI = nullptr;
  };

  struct VoiceOversDriver {
    std::vector<engine::AudioSource*> Crashed;
    std::vector<engine::AudioSource*> EnjoyingRide;
  };

  static constexpr float kResetCooldown = 2.0f;
  static constexpr float kVoiceOverGap = 4.0f;
  static constexpr float kStuntTimeScale = 0.1f;
  static constexpr float kStuntGameSeconds = 0.5f;
  // Long enough that a bike rocking back onto its wheels or landing a jump is not meant, short
  // enough that a player who is stuck is shown the way out before wondering what to press.
  static constexpr float kStuckSeconds = 2.0f;
  // Off its wheels below this speed (the bike's speed unit) the bike lies on its side or body
  // rather than flying.
  static constexpr float kStuckBelowSpeed = 5.0f;
  // Held throttle that moves the bike less than this (metres) in kStuckSeconds pins it against
  // something: a bike pulling away covers several metres in that time even up a steep ramp,
  // while one pushing at a railing only rocks and slides a few centimetres along it.
  static constexpr float kPinnedWithinMetres = 0.5f;
  // A falling bike: the follow view goes at most this far (metres) below where the bike last
  // rode, a margin that sinks this fast (m/s, a quarter of a free fall's speed after a second)
  // while the bike is off the ground; once the bike is back under it the view closes the gap
  // at this rate (per second: within a third of a second).
  static constexpr float kFallFollowDepth = 2.5f;
  static constexpr float kFallSinkSpeed = 2.5f;
  static constexpr float kFallRecoverRate = 10.0f;

  std::vector<engine::GameObject*> motorBikes;
  engine::Transform* target = nullptr;
  engine::Transform* BikerMan = nullptr;
  engine::GameObject* gamePlay = nullptr;
  float smooth = 0.3f;
  float distance = 5.0f;
  float height = 1.0f;
  float Angle = 20.0f;
  std::vector<engine::Transform*> cameraSwitchView;
  BikeUIClass BikeUI;
  uint32_t lineOfSightMask = 0;
  VoiceOversDriver VoiceOversDriv;
  int Switch = 0;

  // On-screen controls.
  void BikeAccelForward(float amount);
  void BikeAccelBack(float amount);
  void BikeSteer(float amount);
  void BikeHandBrake(bool HBrakeing);
  void BikeShift(bool Shifting);

  // Views and scene events.
  void CameraSwitch();
  void TurnOnEngine();
  void ResetTarget();
  void StartCam();
  void StuntCam();
  void ShowBikeUI();
  void DisableThisCamera();
  void PoliceLightSwitch();
  void RestBike();
  void ReviveBikePosition();

  BikeControl* ridden() const { return bikeScript; }
  float resetCooldown() const { return restTime; }
  // A reset would be taken now: not in its cooldown, and the bike ridden and not crashed.
  bool resetReady() const;
  // The bike has been on its back, stuck off its wheels or pinned under a held throttle for
  // kStuckSeconds.
  bool resetSuggested() const { return stuckFor_ >= kStuckSeconds || pinnedFor_ >= kStuckSeconds; }
  bool voiceOverPlaying() const { return isPlayingVoiceOver; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::GameObject* SelectedBike() const;
  void ReadKeys();
  void WatchForStuck(float dt);
  bool Stuck() const;
  void WatchForPinned(float dt);
  void PutBack(engine::Vec3 spot, float heading);
  void UpdateFieldOfView();
  void CrashView();
  void FollowView(float dt);
  void FixedView(float dt);
  float AdjustLineOfSight(engine::Vec3 from, engine::Vec3 direction) const;
  bool HoldAboveFall(engine::Vec3 wanted, engine::Vec3 pivot, float dt);
  void FixedViewPose(const engine::Transform& view, engine::Vec3& position, engine::Quat& rotation);
  void PlayEnjoyingVoiceOvers();
  void PlayCrashedVoiceOvers();
  static void PlayRandom(const std::vector<engine::AudioSource*>& sources);
  engine::Sequence voiceoverPlayed();
  engine::Sequence stunt();

  float yVelocity = 0.0f;
  float restTime = 0.0f;
  bool isPlayingVoiceOver = false;
  engine::Rigidbody* myRigidbody = nullptr;
  BikeControl* bikeScript = nullptr;
  int PLValue = 0;
  bool shouldCall = false;
  float stuckFor_ = 0.0f;
  // How long the throttle has been held with the bike within kPinnedWithinMetres of where it
  // was when that began.
  float pinnedFor_ = 0.0f;
  engine::Vec3 pinnedAt_{0.0f};
  float rideHeight_ = -1e9f;
  float fallLag_ = 0.0f;
  float viewHeading_ = 0.0f;
};
