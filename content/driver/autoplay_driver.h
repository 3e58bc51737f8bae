// AutoplayDriver: a rider for demos and tests that plays the gameplay scene through the same
// widgets a player uses.
//
// Each frame it looks at what a player sees: the bike on the course, the next checkpoint gate
// that is shown (the first active one of the level's gates), the ground and walls ahead (ray
// casts, as the eye reads the track) and the dialogs on screen. It skips the intro cut-scene
// and closes the objective dialog with their buttons, then rides: it picks the heading that
// keeps it longest on the track while pointing it at the gate, taps the steering buttons in
// proportion to how far it must turn, holds the accelerate pedal, eases off and brakes before
// sharp turns, and boosts on long clear straights. When the bike stalls against something it
// backs off and tries again, and after repeated stalls it asks for the reset (key G) as a
// stuck player would. It never moves the bike or reads the game's hidden state.
#pragma once

#include <string>

#include "content/driver/course_scan.h"
#include "content/driver/driving_controls.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Gameplay;

class AutoplayDriver : public engine::Component {
 public:
  struct Tuning {
    float topSpeed = 230.0f;         // speed aimed for on a clear straight (bike units)
    float cornerSpeed = 45.0f;       // speed for the sharpest turns
    float sharpTurn = 50.0f;         // degrees of turn that call for cornerSpeed
    float braking = 6.0f;            // metres per second per second the rider counts on braking
    float jumpSpeed = 105.0f;        // fastest speed to leave a ramp's lip at
    float jumpSettle = 40.0f;        // metres before the lip by which that speed is reached
    float lookAhead = 40.0f;         // metres of track read ahead
    float lookAheadPerSpeed = 0.4f;  // and this much more per unit of speed
    float headingStep = 5.0f;        // degrees between the headings compared
    float headingSpan = 70.0f;       // compared on each side of the bike's heading
    float pastGate = 30.0f;          // metres of clear track that count for a heading
    float trackWeight = 0.3f;        // weight of that clear track against nearing the gate
    float steerGain = 1.0f / 20.0f;  // full lock for this many degrees of heading error
    float gentleSpeed = 60.0f;       // above this speed the steering hand gets lighter
    float steerDamping = 0.006f;     // per degree per second of yaw rate
    float airGap = 1.6f;             // metres of air under the bike's middle that mean flying
    float underBody = 0.5f;          // metres below the bike's middle that are clear of its body
    float jumpRunUp = 15.0f;         // clear track shorter than this every way ahead is a jump
    float gateHalfWidth = 2.5f;      // metres off a gate's middle that still pass through it
    float edgeLookAhead = 4.0f;      // metres ahead where the track's edges are watched
    float edgeMargin = 2.5f;         // metres from an edge at which the rider turns away
    float edgeTurn = 20.0f;          // degrees turned away at the very edge
    float boostStraight = 6.0f;      // degrees: straighter than this is a straight
    float boostClear = 60.0f;        // metres of clear track ahead needed to boost
    float boostSettle = 1.0f;        // seconds riding level before a boost (not off a landing)
    float noseUpLimit = 25.0f;       // degrees of nose-up pitch at which the throttle is closed
    float brakeSettle = 0.4f;        // seconds on the ground after a landing before braking
    float stallSpeed = 3.0f;         // slower than this with the pedal held is a stall
    float stallSeconds = 1.5f;
    float backOffSeconds = 1.2f;
    int stallsBeforeReset = 3;
    float skipAfter = 2.0f;  // real seconds the skip button is seen before it is tapped
  };

  Tuning tuning;

  // What the driver has done, for the outcome line and tests.
  int stalls() const { return stalls_; }
  int resets() const { return resets_; }
  bool skippedCutScene() const { return skippedCutScene_; }
  bool closedObjective() const { return closedObjective_; }
  float speed() const { return speed_; }
  // One line of what the driver sees and wants, for tracing a ride.
  std::string Status() const;
  // Empty while the driver can ride; otherwise why it cannot (widgets missing).
  const std::string& problem() const { return problem_; }
  const DrivingControls& controls() const { return controls_; }

  void Update() override;
  void OnDisable() override;

 private:
  enum class Mode { Riding, BackingOff };

  bool FindGameplay();
  void HandleDialogs();
  void Sense(float dt);
  engine::GameObject* NextGate() const;
  void Ride(float dt, engine::Vec3 gate);
  // The heading to take, the clear run along it, the clear run straight ahead and the angle
  // of the bend where that run ends (0 for none).
  float ChooseHeading(engine::Vec3 gate, float& clear, float& ahead, float& bend) const;
  float BendAt(engine::Vec3 position, float yaw, float ahead, float reach) const;
  // The speed for a bend of so many degrees, and the speed from which the bike can still
  // brake down to `speedThere` within `distance` metres.
  float CornerSpeed(float bend) const;
  // Degrees to add to the heading to keep off the track's edges (positive turns right).
  float KeepOffTheEdges() const;
  float BrakingSpeed(float speedThere, float distance) const;
  void Steer(float desired);
  void Throttle(float wanted, bool boost, bool mayBrake);
  void WatchForStall(float dt);
  void BackOff(float dt, float gateError);
  void LetGo();
  void ReleaseResetKey();

  engine::GameObject* Bike() const;

  engine::Ref<Gameplay> gameplay_;
  DrivingControls controls_;
  CourseScan scan_;
  std::string problem_;
  bool controlsFound_ = false;
  bool sensed_ = false;
  engine::Vec3 lastPosition_{0.0f};
  float lastYaw_ = 0.0f;
  float speed_ = 0.0f;
  float yawRate_ = 0.0f;
  float pitch_ = 0.0f;      // degrees, nose up positive
  float levelTime_ = 0.0f;  // seconds riding level and without bouncing
  float steerBalance_ = 0.0f;
  Mode mode_ = Mode::Riding;
  float stallTime_ = 0.0f;
  float backOffLeft_ = 0.0f;
  float backOffSteer_ = 0.0f;
  int stalls_ = 0;
  int stallsSinceProgress_ = 0;
  int resets_ = 0;
  engine::GameObject* lastGate_ = nullptr;
  bool planned_ = false;
  float plannedHeading_ = 0.0f;
  float plannedClear_ = 0.0f;
  float plannedAhead_ = 0.0f;
  float plannedBend_ = 0.0f;
  float edgeCorrection_ = 0.0f;
  bool airborne_ = false;
  float groundedFor_ = 0.0f;  // seconds since the wheels last touched down
  bool jumping_ = false;
  float wanted_ = 0.0f;
  bool resetKeyHeld_ = false;
  bool skippedCutScene_ = false;
  float skipShownFor_ = 0.0f;
  bool closedObjective_ = false;
};
