// AutoplayDriver: a rider for demos and tests that plays the gameplay scene through the same
// widgets a player uses.
//
// Each frame it looks at what a player sees: the bike on the course, the next checkpoint gate
// that is shown (the first active one of the level's gates), the ground, walls and red no-go
// strips ahead (ray casts, as the eye reads the track), the hammers swinging over the track
// and the dialogs on screen. It skips the intro cut-scene and closes the objective dialog with
// their buttons, then rides. On a narrow deck it follows the middle of the free road
// ahead (round any no-go strip), slows for the bends it sees coming in time to brake for them,
// and times each hammer: it rides under at the fastest speed that finds the head out of the
// way, or waits short of it, far enough back that a start from a standstill still gets under
// (rolling back there when it has stopped too near, and taking a closer pass when it has waited
// long); once it sets off it goes through with it. A hammer beyond a flip zone or a kicker,
// past which the bike flies on at the speed it has, is timed before them, and a wait is short
// of them. While the bike turns over in a flip the bars are left alone and the plan made before
// it holds. On open ground or a wide deck it picks the heading that keeps it
// longest on the ground while pointing it at the gate. Off a ramp's lip it heads for the gate; in
// the free-coins arena, which has no gates, it goes from coin to coin. It taps the steering buttons
// in proportion to how far it must turn and boosts on long clear straights. When the bike stalls
// against something it backs off and tries again, and after repeated stalls it asks for the reset
// (key G) as a stuck player would. It never moves the bike or reads the game's hidden state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/course_scan.h"
#include "driver/driving_controls.h"
#include "driver/hammer_watch.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Gameplay;
class HammerSwing;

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
    float overTurned = 45.0f;        // degrees of tilt from upright that mean a flip under way
    float jumpRunUp = 15.0f;         // clear track shorter than this every way ahead is a jump
    float hazardMargin = 1.2f;       // metres kept clear of a no-go strip on either side
    float narrowDeck = 6.0f;         // metres: a lane narrower than this is a narrow deck
    float narrowTopSpeed = 70.0f;    // the fastest it is ridden, never boosting there
    float trackBraking = 3.0f;       // metres per second per second counted on before a bend
    // Following a narrow track's line the bars are worked harder: the bike must hold the bend.
    // The turn already under way is held against them firmly enough that the bike does not
    // swing past a line stepping aside round a strip just out of a bend.
    float trackSteerGain = 1.0f / 10.0f;
    float trackSteerDamping = 0.0045f;
    float kickerRise = 0.2f;      // metres of rise between two points of the line: a kicker
    float kickerSpeed = 50.0f;    // taken no faster than this on a narrow deck
    float kickerHeight = 0.2f;    // metres over the deck where the line is up on a kicker
    float shortGap = 10.0f;       // metres: a gap narrower than this is a short hop
    float shortGapSpeed = 70.0f;  // taken at this speed
    float grip = 3.5f;            // metres per second per second of sideways pull in a bend
    // A bend's radius read off the lanes' own middles rather than off the line smoothed round
    // the strips: smoothing spreads a tight bend out and reads it as a wider one.
    bool bendFromMiddle = false;
    // Seconds the turn rate seen is averaged over, and seconds ahead the bike's heading and
    // place are foreseen when a track's line is chased (none for the driver's own hands).
    float turnSmoothing = 0.15f;
    float trackForesight = 0.0f;
    // Seconds ahead the speed is foreseen when the pedals are worked, on open ground and on a
    // track; metres before a jump's lip from which the throttle is held up the ramp.
    float openPedalForesight = 0.0f;
    float trackPedalForesight = 0.0f;
    float throttleUpTheLip = 0.0f;
    // Before a jump the bike is pointed at a spot this many metres past the lip on the road's
    // middle line, rather than at the gate beyond.
    bool lineUpForLips = false;
    float lineUpBeyond = 30.0f;
    float traceStep = 2.5f;         // metres between the points of the line followed
    float pursuitBase = 3.0f;       // metres ahead on that line that the bike is pointed at
    float pursuitPerSpeed = 0.25f;  // and this many seconds of riding more
    float pursuitMost = 10.0f;
    float coinTurnCost = 0.15f;       // metres a coin counts farther per degree of turn to it
    float hammerLook = 50.0f;         // metres ahead from which a hammer's swing is timed
    float hammerLane = 3.0f;          // a hammer this near the line followed is in the way
    float hammerWait = 4.5f;          // metres short of a hammer's line where the bike waits
    float waitSpare = 1.0f;           // and this much farther back than a standing start needs
    float waitPatience = 3.0f;        // seconds stood waiting before a closer pass is taken
    float stuntZoneSpeed = 25.0f;     // the speed a flip zone is ridden through
    float stuntZoneSettle = 0.0f;     // reached this many metres before it
    float flipTakeOff = 1.5f;         // metres past a flip zone where the bike leaves the ground
    float flipDelay = 0.2f;           // seconds a flip costs over riding on at the same speed
    float blindRoom = 0.25f;          // seconds to spare in a pass timed before such a flight
    float gateHalfWidth = 2.5f;       // metres off a gate's middle that still pass through it
    float edgeLookAhead = 4.0f;       // metres ahead where the track's edges are watched
    float edgeMargin = 2.5f;          // metres from an edge at which the rider turns away
    float edgeTurn = 20.0f;           // degrees turned away at the very edge
    float boostStraight = 6.0f;       // degrees: straighter than this is a straight
    float boostClear = 60.0f;         // metres of clear track ahead needed to boost
    float boostSettle = 1.0f;         // seconds riding level before a boost (not off a landing)
    float settleAfterLanding = 1.0f;  // seconds on the ground before a track is followed again
    float noseUpLimit = 25.0f;        // degrees of nose-up pitch at which the throttle is closed
    float brakeSettle = 0.4f;         // seconds on the ground after a landing before braking
    float stallSpeed = 3.0f;          // slower than this with the pedal held is a stall
    float stallSeconds = 1.5f;
    float backOffSeconds = 1.2f;
    int stallsBeforeReset = 3;
    float skipAfter = 2.0f;  // real seconds the skip button is seen before it is tapped
    float sight = 1e6f;      // metres ahead beyond which the course is not read at all
  };

  Tuning tuning;

  // What the play camera shows a player of the course ahead: farther than this a stretch of
  // the deck is less than a pixel row per few metres on a phone held sideways (eye 2 m up,
  // 60-degree view, 390 rows), and its bends can no longer be told apart; the map in the
  // corner shows 40 m ahead.
  static constexpr float kPersonSight = 60.0f;
  // Rides with a person's limits rather than a machine's: every press and release comes a
  // reaction time after what it answers, none is shorter than a tap, and the course is read no
  // farther ahead than the play camera shows. `seed` varies the reactions from ride to ride.
  void RideAsPerson(uint32_t seed);

  // What the driver has done, for the outcome line and tests.
  int stalls() const { return stalls_; }
  int resets() const { return resets_; }
  bool skippedCutScene() const { return skippedCutScene_; }
  bool closedObjective() const { return closedObjective_; }
  float speed() const { return speed_; }
  // Following a track's middle line (rather than heading over open ground).
  bool onTrack() const { return onTrack_; }
  // Times it held back short of a hammer to let the head swing by.
  int hammerWaits() const { return hammerWaits_; }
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
  // Looks at the hammers in sight, so their swings can be timed by eye.
  void WatchHammers(float dt);
  engine::GameObject* NextGate() const;
  engine::GameObject* NearestCoin() const;
  void Ride(float dt, engine::Vec3 gate);
  // The plan along the middle line of a track with edges: heading, speed limit, hammers.
  void PlanAlongTrack(engine::Vec3 gate);
  float BendLimit(const std::vector<engine::Vec3>& line);
  // `ground` is the line as read, before smoothing: its heights show the kickers.
  float HammerLimit(const std::vector<engine::Vec3>& line, const std::vector<engine::Vec3>& ground,
                    float limit);
  // The last stretch of the line before `before` metres along it where the rider has no say
  // in the speed: off a flip zone the bike is thrown into the air, off a kicker it flies and
  // then settles. How far along the stretch begins, from where on the speed it has is held,
  // and the seconds the stretch costs over riding it at that speed.
  struct HandsOff {
    float begins = 0.0f;
    float holdFrom = 0.0f;
    float delay = 0.0f;
  };
  std::optional<HandsOff> HandsOffBefore(const std::vector<engine::Vec3>& line,
                                         const std::vector<engine::Vec3>& ground, float deckHeight,
                                         float before) const;
  float StuntZoneLimit(float limit) const;
  // The heading to take, the clear run along it, the clear run straight ahead and the angle
  // of the bend where that run ends (0 for none).
  // Metres of course read ahead at the present speed.
  float Reach() const;
  float ChooseHeading(engine::Vec3 gate, float& clear, float& ahead, float& bend) const;
  float BendAt(engine::Vec3 position, float yaw, float ahead, float reach) const;
  // The speed for a bend of so many degrees, and the speed from which the bike can still
  // brake down to `speedThere` within `distance` metres.
  float CornerSpeed(float bend) const;
  // Degrees to add to the heading to keep off the track's edges (positive turns right).
  float KeepOffTheEdges() const;
  void LineUpForLip();
  float BrakingSpeed(float speedThere, float distance) const;
  void Steer(float desired);
  void SteerByTaps(float desired);
  void Throttle(float wanted, bool boost, bool mayBrake);
  void WatchForStall(float dt);
  void BackOff(float dt, float gateError);
  void LetGo();
  void ReleaseResetKey();

  engine::GameObject* Bike() const;

  engine::Ref<Gameplay> gameplay_;
  DrivingControls controls_;
  CourseScan scan_;
  HammerWatch watch_;
  std::vector<engine::Ref<HammerSwing>> hammers_;
  struct FlipZone {
    engine::Vec3 middle{0.0f};
    float halfDepth = 0.0f;  // metres from the middle to either side, along the track
  };
  std::vector<FlipZone> stuntZones_;
  bool onTrack_ = false;
  bool narrow_ = false;
  float lipSpeed_ = 0.0f;
  bool runUp_ = false;        // on the run-up to a jump: the track's middle to its lip
  bool waiting_ = false;      // short of a hammer until its head is out of the way
  bool backingUp_ = false;    // stopped too near a hammer to start: rolling back for a run-up
  bool rollingBack_ = false;  // the bike moves tail first
  float waitedFor_ = 0.0f;    // seconds stood still waiting for a hammer
  // The pass planned under the next hammer: at what speed, and whether the rider is past
  // turning back from it.
  struct Pass {
    const HammerSwing* hammer = nullptr;
    float speed = 0.0f;  // metres per second; 0 before any was found
    bool committed = false;
  };
  Pass pass_;
  int hammerWaits_ = 0;
  float trackLimit_ = 0.0f;
  std::string problem_;
  bool controlsFound_ = false;
  bool sensed_ = false;
  engine::Vec3 lastPosition_{0.0f};
  float lastYaw_ = 0.0f;
  float speed_ = 0.0f;
  float speedChange_ = 0.0f;     // bike units per second, averaged over a longer while
  float pedalForesight_ = 0.0f;  // seconds: the one for where the bike is now
  float yawRate_ = 0.0f;
  float lag_ = 0.0f;        // seconds from a wish to its press: none with the driver's own hands
  float pitch_ = 0.0f;      // degrees, nose up positive
  float levelTime_ = 0.0f;  // seconds riding level and without bouncing
  float steerBalance_ = 0.0f;
  float tapLeft_ = 0.0f;  // seconds of the steering tap under way still to go
  int tapSide_ = 0;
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
  bool flipping_ = false;     // turned well over from upright, as in a flip
  float groundedFor_ = 0.0f;  // seconds since the wheels last touched down
  bool jumping_ = false;
  float wanted_ = 0.0f;
  bool resetKeyHeld_ = false;
  float resetHeldFor_ = 0.0f;  // seconds since the reset key was asked down
  bool skippedCutScene_ = false;
  float skipShownFor_ = 0.0f;
  bool closedObjective_ = false;
};
