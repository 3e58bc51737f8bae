// The autoplay driver, in order: units and small helpers; the frame (Update, dialogs, Sense);
// the next gate or coin and the heading towards it; riding towards the gate (Ride); the line
// planned along the track (PlanAlongTrack, BendLimit); hammers and the moments to let go of the
// bars (HandsOffBefore); speed limits (edges, corners, stunt zones, braking); the hands (Steer,
// SteerByTaps, Throttle); getting unstuck (WatchForStall, BackOff, LetGo); the status line.

#include "driver/autoplay_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_phases.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/level_objects/auto_stunts.h"
#include "game/level_objects/coins_manager.h"
#include "game/level_objects/hammer_swing.h"
#include "game/level_objects/level_fail.h"
#include "game/level_play/gameplay.h"

#include <fmt/format.h>

using engine::Vec3;

namespace {

// The gameplay scene hides its driving buttons below this time scale (dialogs, slow-downs).
constexpr float kRidingTimeScale = 0.5f;
// The track is read again this often (frames); a rider does not re-plan every instant.
constexpr int kScanEveryFrames = 3;

// The bike counts speed in its own unit; braking and grip are worked out in metres per second.
float ToMetresPerSecond(float bikeSpeed) {
  return bikeSpeed / BikeControl::kSpeedUnitsPerMetrePerSecond;
}

float ToBikeSpeed(float metresPerSecond) {
  return metresPerSecond * BikeControl::kSpeedUnitsPerMetrePerSecond;
}

float YawTowards(Vec3 from, Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * engine::kRadToDeg;
}

Vec3 HeadingVector(float yaw) {
  return Vec3(std::sin(yaw * engine::kDegToRad), 0.0f, std::cos(yaw * engine::kDegToRad));
}

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

// The button a dialog's player would press: the first one on screen that takes presses.
engine::Button* ShownButton(engine::GameObject* dialog) {
  if (!dialog || !dialog->activeInHierarchy()) return nullptr;
  if (auto* own = dialog->GetComponent<engine::Button>(); own && own->CanBePressed()) return own;
  for (engine::Button* b : dialog->GetComponentsInChildren<engine::Button>())
    if (b->CanBePressed()) return b;
  return nullptr;
}

}  // namespace

bool AutoplayDriver::FindGameplay() {
  if (gameplay_) return true;
  // The controller registers itself while it is enabled.
  Gameplay* registered = Gameplay::gameplayInstance.get();
  if (registered && registered->scene() == scene()) gameplay_ = registered;
  return gameplay_.get() != nullptr;
}

engine::GameObject* AutoplayDriver::Bike() const {
  return gameplay_.get() ? gameplay_->Bike : nullptr;
}

void AutoplayDriver::RideAsPerson(uint32_t seed) {
  DrivingControls::Hands hands;
  hands.seed = seed;
  controls_.UseHands(hands);
  tuning.sight = kPersonSight;
  watch_.TimeByEye();
  // The hands answer this late on average: every correction is aimed that far ahead.
  lag_ = hands.reaction + 0.5f * hands.jitter;
  // Against a quarter second's lag the bars are worked gently and a narrow deck is ridden
  // slower: firmer hands, or faster, swing the bike off a 5 m deck before the lag lets them
  // take back a correction (rides of the stunt tracks, ten seeds each, compared: 33 finished
  // the most, 30 and 36 fewer, 40 and more far fewer).
  tuning.trackSteerGain = 1.0f / 40.0f;
  tuning.narrowTopSpeed = 33.0f;
  // And the line is chased farther ahead: a point near the wheel swings across the view with
  // every wobble, and chasing it through a lag makes the wobble grow.
  tuning.pursuitBase = 8.0f;
  tuning.pursuitPerSpeed = 0.6f;
  tuning.pursuitMost = 20.0f;
  // A person who has backed off once and seen the bike stuck again taps RESET rather than
  // wait out more tries (rides of all levels, ten seeds each: 71 finished after two stalls,
  // 70 after one, 67 after three).
  tuning.stallsBeforeReset = 2;
  // The line is chased the way a quick eye reads the bike's turn: over the last frames only,
  // and foreseen a little short of the hands' whole lag, since the bars already on their way
  // carry part of the turn to come (rides of levels 8 to 15, ten seeds each, bends read off
  // the lanes' middles: 36 finished with 0.05 s and 0.8 of the lag, 30 with the whole lag,
  // 17 with the 0.15 s the driver's own eye averages over).
  tuning.bendFromMiddle = true;
  tuning.turnSmoothing = 0.05f;
  tuning.trackForesight = 0.8f * lag_;
  // On open ground the pedals are worked for the speed the bike will have once they answer,
  // the hands' lag and the eye's averaging ahead; and on a ramp to a lip the throttle is held,
  // since the climb takes off more speed than a late press could give back (rides of levels 1
  // to 7, ten seeds each: 68 finished of 70 against 46; held from 30 m and nothing foreseen
  // 66, foreseen 0.15 s 66, 0.45 s 62; with 0.25 s foreseen, held from 25 m 60, from 40 m 64).
  tuning.openPedalForesight = 0.35f;
  tuning.throttleUpTheLip = 30.0f;
  // Off a kicker just before a flip zone the bike flies and cannot brake: the zone's speed is
  // reached 10 m before it (rides of levels 8 to 15, thirty seeds each: 226 finished of 240
  // against 203; 5 m and 15 m, with a roomier hammer pass, 217 and 220).
  tuning.stuntZoneSettle = 10.0f;
  // Aimed at the gate beyond a jump, the bike left the lip at a slant and came down off the
  // landing deck's side; lined up on the road's middle it leaves square (rides of all levels,
  // thirty seeds each: 467 of 480 finished against 459; aimed 15 m past the lip rather than
  // 30 m, levels 0 to 7 finished 233 of 240 against 234; aimed 50 m past it, 464 in all).
  tuning.lineUpForLips = true;
}

float AutoplayDriver::Reach() const {
  return std::min(tuning.sight, tuning.lookAhead + tuning.lookAheadPerSpeed * speed_);
}

void AutoplayDriver::Update() {
  // The driver is a tool, not the game: its time is kept apart from the game's own frame.
  engine::FramePhases::Scope timed(engine::FramePhase::Driver);
  ReleaseResetKey();
  controls_.Tick(engine::Time::deltaTime());
  if (!FindGameplay()) return;
  HandleDialogs();
  // The intro is watched (or skipped), not ridden through; then the buttons must be on screen.
  const bool introShown =
      gameplay_->CutSceneButton && gameplay_->CutSceneButton->activeInHierarchy();
  const bool canRide = !introShown && gameplay_->BikeButtons &&
                       gameplay_->BikeButtons->activeInHierarchy() &&
                       engine::Time::timeScale() >= kRidingTimeScale && Bike();
  if (!canRide) {
    LetGo();
    return;
  }
  if (!controlsFound_) {
    auto* camera = scene()->FindObjectOfType<BikeCamera>();
    controls_.Find(gameplay_->BikeButtons, camera ? camera->BikeUI.NosButton : nullptr);
    controlsFound_ = true;
    // The red strips that end the ride are in plain sight on the track.
    std::vector<const engine::BoxCollider*> hazards;
    for (hazard::LevelFail* zone : scene()->FindObjectsOfType<hazard::LevelFail>(true))
      if (auto* box = zone->gameObject()->GetComponent<engine::BoxCollider>())
        hazards.push_back(box);
    scan_.SetHazards(std::move(hazards), tuning.hazardMargin);
    scan_.SetRider(Bike()->transform());
    // So are the hammers swinging over it.
    for (HammerSwing* hammer : scene()->FindObjectsOfType<HammerSwing>(true))
      hammers_.emplace_back(hammer);
    // And the zones that throw the bike into a flip: a rider who knows the track slows for them.
    for (AutoStunts* zone : scene()->FindObjectsOfType<AutoStunts>(true)) {
      const auto* box = zone->gameObject()->GetComponent<engine::BoxCollider>();
      const float depth = box ? box->size().z * zone->transform()->lossyScale().z : 0.0f;
      stuntZones_.push_back({zone->transform()->position(), 0.5f * depth});
    }
    if (!controls_.complete()) {
      problem_ = "the gameplay scene has no driving widgets for: " + controls_.Missing();
      engine::Log::Warning("AutoplayDriver: " + problem_);
    }
  }
  if (!problem_.empty()) return;
  const float dt = engine::Time::deltaTime();
  Sense(dt);
  WatchHammers(dt);
  // The free-coins arena has no gates: there the rider goes from coin to coin.
  engine::GameObject* gate = gameplay_->IsRegularLevel() ? NextGate() : NearestCoin();
  if (!gate) {
    LetGo();
    return;
  }
  if (gate != lastGate_) {
    lastGate_ = gate;
    stallsSinceProgress_ = 0;
  }
  const Vec3 gatePosition = gate->transform()->position();
  if (mode_ == Mode::BackingOff) {
    const Vec3 bike = Bike()->transform()->position();
    BackOff(dt, engine::DeltaDegrees(Bike()->transform()->eulerAngles().y,
                                     YawTowards(bike, gatePosition)));
    return;
  }
  Ride(dt, gatePosition);
  WatchForStall(dt);
}

void AutoplayDriver::OnDisable() {
  LetGo();
  ReleaseResetKey();
}

void AutoplayDriver::ReleaseResetKey() {
  if (!resetKeyHeld_) return;
  // Lifted where it was pressed: that is the tap that resets. A person's finger stays down a
  // whole tap: lifted at once, the lift would reach the hand with the press and undo it.
  resetHeldFor_ += engine::Time::deltaTime();
  if (controls_.usesHands() && resetHeldFor_ < DrivingControls::Hands{}.shortestPress) return;
  controls_.Hold(DrivingControls::Reset, false);
  resetKeyHeld_ = false;
}

void AutoplayDriver::HandleDialogs() {
  // Once per attempt, as a player taps "skip" once, and
  // once the button has been on screen a moment: the bike is still settling on its wheels
  // when the level opens, and a ride started from a bouncing bike lands its jumps badly.
  if (!skippedCutScene_) {
    if (engine::Button* skip = ShownButton(gameplay_->CutSceneButton)) {
      skipShownFor_ += engine::Time::unscaledDeltaTime();
      if (skipShownFor_ >= tuning.skipAfter) {
        skip->Click(DrivingControls::kPointer);
        skippedCutScene_ = true;
      }
    }
  }
  if (engine::Button* close = ShownButton(gameplay_->dialogs.levelObjective)) {
    close->Click(DrivingControls::kPointer);
    closedObjective_ = true;
  }
}

void AutoplayDriver::Sense(float dt) {
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  if (!sensed_) {
    lastPosition_ = position;
    lastYaw_ = yaw;
    sensed_ = true;
    return;
  }
  if (dt < 1e-4f) return;
  // Seen speed in the bike's own unit, smoothed over a few frames: the frames and the physics
  // steps do not line up one to one.
  const float seen = ToBikeSpeed(glm::length(position - lastPosition_) / dt);
  const float climb = (position.y - lastPosition_.y) / dt;
  // Nose up reads as a negative pitch angle.
  pitch_ = -engine::DeltaDegrees(0.0f, bike->eulerAngles().x);
  const bool level = std::fabs(pitch_) < 6.0f && std::fabs(climb) < 1.5f;
  levelTime_ = level ? levelTime_ + dt : 0.0f;
  const Vec3 forward = bike->forward();
  rollingBack_ = glm::dot(position - lastPosition_, Vec3(forward.x, 0.0f, forward.z)) / dt <
                 -ToMetresPerSecond(tuning.stallSpeed);
  const float turn = engine::DeltaDegrees(lastYaw_, yaw) / dt;
  const float blend = std::min(1.0f, dt / 0.15f);
  const float before = speed_;
  speed_ += (seen - speed_) * blend;
  // How fast the speed is changing, over a longer while: the frames' own readings jitter.
  speedChange_ += ((speed_ - before) / dt - speedChange_) * std::min(1.0f, dt / 0.3f);
  const float turnBlend = onTrack_ ? std::min(1.0f, dt / tuning.turnSmoothing) : blend;
  yawRate_ += (turn - yawRate_) * turnBlend;
  lastPosition_ = position;
  lastYaw_ = yaw;
}

void AutoplayDriver::WatchHammers(float dt) {
  if (!watch_.byEye()) return;
  // Every hammer in sight is watched, not just the next: by the time the bike reaches one its
  // swing has been seen a while.
  const Vec3 bike = Bike()->transform()->position();
  for (const engine::Ref<HammerSwing>& ref : hammers_) {
    const HammerSwing* hammer = ref.get();
    if (hammer && hammer->gameObject()->activeInHierarchy() &&
        glm::length(hammer->transform()->position() - bike) <= tuning.sight)
      watch_.See(*hammer, dt);
  }
}

engine::GameObject* AutoplayDriver::NextGate() const {
  if (!gameplay_->IsRegularLevel()) return nullptr;
  const Gameplay::Level& level = gameplay_->levels[gameplay_->currentLevel];
  if (!level.checkPoints) return nullptr;
  for (engine::Transform* child : level.checkPoints->transform()->children())
    if (child->gameObject()->activeInHierarchy()) return child->gameObject();
  return nullptr;
}

engine::GameObject* AutoplayDriver::NearestCoin() const {
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  engine::GameObject* best = nullptr;
  float bestScore = 1e9f;
  for (CoinsManager* coin : scene()->FindObjectsOfType<CoinsManager>()) {
    const Vec3 at = coin->transform()->position();
    // Near and ahead: a coin behind costs a turn about.
    const float turn = std::fabs(engine::DeltaDegrees(yaw, YawTowards(position, at)));
    const float score = Flat(position, at) + tuning.coinTurnCost * turn;
    if (score < bestScore) {
      bestScore = score;
      best = coin->gameObject();
    }
  }
  return best;
}

float AutoplayDriver::ChooseHeading(Vec3 gate, float& clear, float& ahead, float& bend) const {
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  const float gateDistance = Flat(position, gate);
  // The track is read beyond the gate too: the bend after it decides how fast to pass it.
  const float reach = Reach();
  float best = yaw, bestScore = -1e9f;
  clear = 0.0f;
  ahead = 0.0f;
  for (float off = -tuning.headingSpan; off <= tuning.headingSpan + 1e-3f;
       off += tuning.headingStep) {
    const float heading = yaw + off;
    const float run = scan_.ClearDistance(position, HeadingVector(heading), reach);
    if (std::fabs(off) < 1e-3f) ahead = run;
    // How much nearer the gate the clear run along this heading brings the bike, plus a
    // little for the track that goes on past the gate: a gate taken at an angle leaves the
    // bike pointing off the track.
    const Vec3 reached = position + HeadingVector(heading) * std::min(run, gateDistance);
    const float progress = gateDistance - Flat(reached, gate);
    const float score =
        progress + tuning.trackWeight * std::min(run, tuning.pastGate) - 0.02f * std::fabs(off);
    if (score > bestScore) {
      bestScore = score;
      best = heading;
      clear = run;
    }
  }
  bend = BendAt(position, yaw, ahead, reach);
  return best;
}

float AutoplayDriver::BendAt(Vec3 position, float yaw, float ahead, float reach) const {
  // The track runs out straight ahead: from just before its end, see which way it goes on.
  // A gap to jump or a dead end has no way on and is no bend.
  if (ahead >= reach - 1.0f) return 0.0f;
  const Vec3 corner = position + HeadingVector(yaw) * std::max(0.0f, ahead - 4.0f);
  for (float off = 15.0f; off <= 90.0f; off += 15.0f)
    for (float side : {1.0f, -1.0f})
      if (scan_.ClearDistance(corner, HeadingVector(yaw + side * off), 24.0f, 4.0f) >= 20.0f)
        return off;
  return 0.0f;
}

void AutoplayDriver::Ride(float dt, Vec3 gate) {
  engine::Transform* bike = Bike()->transform();
  static_assert(kScanEveryFrames > 0);
  // A bike turning over in a flip sees the track upside down: the plan made before it holds,
  // and the bars are left alone, until it is back on its wheels.
  flipping_ = bike->up().y < std::cos(tuning.overTurned * engine::kDegToRad);
  if (!flipping_ && (engine::Time::frameCount() % kScanEveryFrames == 0 || !planned_)) {
    // Probed from just under the bike's body: a ray from above would meet the bike itself.
    const Vec3 under = bike->position() - Vec3(0.0f, tuning.underBody, 0.0f);
    airborne_ = scan_.DepthBelow(under, tuning.airGap) > tuning.airGap - tuning.underBody;
    // In the air, and until the bike has settled after landing, it is ridden as off a jump:
    // straight on with the throttle as it was.
    onTrack_ = runUp_ = false;
    if (!airborne_ && groundedFor_ >= tuning.settleAfterLanding) PlanAlongTrack(gate);
    if (!onTrack_) backingUp_ = false;
    if (!onTrack_) {
      const float lineHeading = plannedHeading_;
      plannedHeading_ = ChooseHeading(gate, plannedClear_, plannedAhead_, plannedBend_);
      // On the run-up to a jump the middle of the track is the line to the lip.
      if (runUp_) plannedHeading_ = lineHeading;
      // The track ending every way ahead with no bend is a jump: go straight off the lip at
      // the gate beyond, without edging aside on the ramp.
      jumping_ = plannedBend_ == 0.0f && plannedClear_ < tuning.jumpRunUp;
      edgeCorrection_ = jumping_ || runUp_ ? 0.0f : KeepOffTheEdges();
      if (jumping_) plannedHeading_ = YawTowards(bike->position(), gate);
      if (tuning.lineUpForLips) LineUpForLip();
    }
    planned_ = true;
  }
  const float yaw = bike->eulerAngles().y;
  // The heading the bike will have by the time a press lands, from how fast it is turning.
  const float foresight = onTrack_ ? tuning.trackForesight : lag_;
  const float error =
      engine::DeltaDegrees(yaw + yawRate_ * foresight, plannedHeading_ + edgeCorrection_);
  // Fast, the tyres let go under sharp steering: the same error gets a gentler hand. In the
  // air the bars do nothing but upset the landing, so they are left straight.
  const float gentle = std::clamp(tuning.gentleSpeed / std::max(speed_, 1.0f), 0.3f, 1.0f);
  const float hand = airborne_ || flipping_ ? 0.0f : jumping_ ? gentle * 0.5f : gentle;
  Steer(std::clamp((error * (onTrack_ ? tuning.trackSteerGain : tuning.steerGain) -
                    yawRate_ * (onTrack_ ? tuning.trackSteerDamping : tuning.steerDamping)) *
                       hand,
                   -1.0f, 1.0f));

  // The sharper the bend, the slower it is taken; a gate close by at an angle is a bend too.
  const Vec3 position = bike->position();
  const float gateError = std::fabs(engine::DeltaDegrees(yaw, YawTowards(position, gate)));
  const float gateDistance = Flat(position, gate);
  float turning = std::fabs(error);
  // A gate close by that the bike would miss on its present line is a turn to make now.
  const float missBy = gateDistance * std::sin(std::min(gateError, 90.0f) * engine::kDegToRad);
  if (gateDistance < 25.0f && gateError < 90.0f && missBy > tuning.gateHalfWidth)
    turning = std::max(turning, gateError);
  // The bend being taken now limits the speed at once; the one ahead limits it to what can
  // still be braked down in the distance left before it.
  float wanted =
      onTrack_ ? std::min(CornerSpeed(std::fabs(error)), trackLimit_)
               : std::min(CornerSpeed(turning), BrakingSpeed(CornerSpeed(plannedBend_),
                                                             std::max(0.0f, plannedAhead_ - 4.0f)));
  // The road ending straight ahead with no way on is a jump: the bike lands upright only off a
  // lip taken no faster than jumpSpeed, so the rider eases off towards it.
  const float reach = Reach();
  if (!onTrack_ && plannedBend_ == 0.0f && plannedAhead_ < reach - 1.0f)
    wanted = std::min(
        wanted, BrakingSpeed(tuning.jumpSpeed, std::max(0.0f, plannedAhead_ - tuning.jumpSettle)));
  if (runUp_) wanted = std::min(wanted, lipSpeed_);
  // A rider who sees only so far rides no faster than he can still ease down to a lip's speed
  // in what he sees: a ramp may come into view at the far end of it at any time.
  if (tuning.sight < reach + 1.0f)
    wanted = std::min(
        wanted,
        BrakingSpeed(tuning.jumpSpeed, std::max(0.0f, tuning.sight - tuning.jumpSettle - 5.0f)));
  // A boost lifts the nose: never off a landing, only once the bike has ridden level a while.
  const bool straight = turning < tuning.boostStraight && plannedBend_ == 0.0f &&
                        levelTime_ >= tuning.boostSettle && plannedClear_ >= tuning.boostClear &&
                        gateDistance > tuning.boostClear;
  wanted_ = wanted;
  // Brakes in the air lock the wheels, and braking hard the moment the bike touches down pitches
  // it over the front: a rider lets it settle on its wheels first.
  groundedFor_ = airborne_ ? 0.0f : groundedFor_ + dt;
  // A look that finds the way clear for a moment does not end the wait; getting going does.
  const bool holdingBack = onTrack_ && (waiting_ || waitedFor_ > 0.0f);
  waitedFor_ = holdingBack && speed_ < 2.0f * tuning.stallSpeed ? waitedFor_ + dt : 0.0f;
  // A jump straight ahead: the track ends with no way on.
  const bool lipAhead = !onTrack_ && plannedBend_ == 0.0f && plannedAhead_ < reach - 1.0f;
  // The ramp up to a lip takes the speed off the bike: once on it the throttle is held.
  if (lipAhead && plannedAhead_ < tuning.throttleUpTheLip) wanted = tuning.topSpeed;
  pedalForesight_ = onTrack_ ? tuning.trackPedalForesight : tuning.openPedalForesight;
  Throttle(wanted, straight && !waiting_ && !(onTrack_ && narrow_),
           groundedFor_ >= tuning.brakeSettle && (turning < 10.0f || waiting_));
  if (onTrack_ && backingUp_) {
    // Straight back along the track on the back pedal (reverse, from a standstill).
    LetGo();
    controls_.Hold(DrivingControls::Back, true);
  }
}

namespace {

// The line with each point the mean of its neighbours two either side (the first kept where
// the bike is): the lanes' centres step aside round a strip, the bike's path eases round.
std::vector<Vec3> Smoothed(const std::vector<Vec3>& points) {
  std::vector<Vec3> out(points.size());
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      out[i] = points[i];
      continue;
    }
    Vec3 sum(0.0f);
    int count = 0;
    for (int j = std::max(1, i - 2); j <= std::min(n - 1, i + 2); ++j, ++count) sum += points[j];
    out[i] = sum / static_cast<float>(count);
  }
  return out;
}

// The point `distance` metres along the line from its start (its end when it is shorter).
Vec3 PointAlong(const std::vector<Vec3>& line, float distance) {
  for (size_t i = 1; i < line.size(); ++i) {
    const float piece = Flat(line[i - 1], line[i]);
    if (piece >= distance && piece > 1e-4f)
      return line[i - 1] + (line[i] - line[i - 1]) * (distance / piece);
    distance -= piece;
  }
  return line.back();
}

// Where the line passes a point: how far from it at the nearest of its points, and how many
// metres along the line it comes abreast of the point.
struct Passing {
  float off = 1e9f;
  float along = 0.0f;
  Vec3 nearest{0.0f};
};

Passing PassingOf(const std::vector<Vec3>& line, Vec3 point) {
  Passing passing;
  float travelled = 0.0f;
  for (size_t i = 1; i < line.size(); ++i) {
    travelled += Flat(line[i - 1], line[i]);
    const float off = Flat(line[i], point);
    if (off >= passing.off) continue;
    passing.off = off;
    passing.nearest = line[i];
    const Vec3 along = glm::normalize(
        Vec3(line[i].x - line[i - 1].x, 0.0f, line[i].z - line[i - 1].z) + Vec3(1e-6f, 0.0f, 0.0f));
    passing.along =
        travelled + glm::dot(Vec3(point.x - line[i].x, 0.0f, point.z - line[i].z), along);
  }
  return passing;
}

float LineLength(const std::vector<Vec3>& line) {
  float length = 0.0f;
  for (size_t i = 1; i < line.size(); ++i) length += Flat(line[i - 1], line[i]);
  return length;
}

}  // namespace

void AutoplayDriver::PlanAlongTrack(Vec3 gate) {
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  const float reach = Reach();
  const CourseScan::Trace trace = scan_.TraceCourse(position, yaw, reach, tuning.traceStep);
  const int lanes = static_cast<int>(trace.points.size()) - 1;
  // Edges on both hands most of the way: a track to follow. Open ground is ridden by eye, and
  // so is the run-up to a jump, the track ending ahead with the gate beyond it: that is
  // ridden straight at the gate, off the lip without edging aside.
  // Only a narrow deck is followed this closely; a wide one leaves room to ride by eye.
  onTrack_ = lanes >= 3 && trace.bounded * 2 >= lanes && trace.narrowest < tuning.narrowDeck;
  if (!onTrack_) return;
  const std::vector<Vec3> line = Smoothed(trace.points);
  const float length = LineLength(line);
  const float gateAngle = std::fabs(engine::DeltaDegrees(yaw, YawTowards(position, gate)));
  const float mps = ToMetresPerSecond(speed_);
  const float pursuit = std::clamp(tuning.pursuitBase + tuning.pursuitPerSpeed * mps,
                                   tuning.pursuitBase, tuning.pursuitMost);
  // Where the bike will be when the hands answer, on the heading and turn it shows now: the
  // line is chased from there, as a rider steers for where he will be, not where he is.
  const float foreseen = mps * tuning.trackForesight;
  const Vec3 from =
      position + HeadingVector(yaw + 0.5f * yawRate_ * tuning.trackForesight) * foreseen;
  plannedHeading_ = YawTowards(from, PointAlong(line, pursuit + foreseen));
  if (trace.endsAtGap && Flat(position, gate) > length + 2.0f && gateAngle < 45.0f) {
    onTrack_ = false;
    runUp_ = true;
    // A short gap is jumped at a pace that clears it, not at full tilt: thrown far off a
    // small lip the bike turns over in the air.
    const Vec3 lip = line.back();
    const Vec3 on = HeadingVector(YawTowards(line[line.size() > 1 ? line.size() - 2 : 0], lip));
    float edge = 0.0f;  // the last point of the line is short of the lip itself
    while (edge < 5.0f && scan_.GroundAt(lip + on * (edge + 0.5f), lip.y)) edge += 0.5f;
    float gap = 0.0f;
    while (gap < tuning.shortGap && !scan_.GroundAt(lip + on * (edge + gap + 1.0f), lip.y))
      gap += 1.0f;
    lipSpeed_ = gap < tuning.shortGap ? tuning.shortGapSpeed : tuning.topSpeed;
    return;
  }
  const bool wasWaiting = waiting_;
  waiting_ = false;
  edgeCorrection_ = 0.0f;
  jumping_ = false;
  plannedClear_ = plannedAhead_ = trace.reachedEnd ? length : reach;
  // A deck not much wider than the bike is ridden at a pace where a wobble stays on it.
  narrow_ = trace.narrowest < tuning.narrowDeck;
  trackLimit_ =
      StuntZoneLimit(HammerLimit(line, trace.points,
                                 std::min(BendLimit(tuning.bendFromMiddle ? trace.points : line),
                                          narrow_ ? tuning.narrowTopSpeed : tuning.topSpeed)));
  if (waiting_ && !wasWaiting) ++hammerWaits_;
}

float AutoplayDriver::BendLimit(const std::vector<Vec3>& line) {
  // At each point the turn over the pieces either side of it gives the bend's radius, and
  // with the grip the speed it can be taken at; the speed now is what still brakes down to
  // that by then. The first pieces only bring the bike onto the line and are no bend.
  float limit = tuning.topSpeed;
  float travelled = 0.0f;
  float sharpest = 0.0f;
  travelled = line.size() > 2 ? Flat(line[0], line[1]) : 0.0f;
  for (size_t i = 3; i + 1 < line.size(); ++i) {
    travelled += Flat(line[i - 2], line[i - 1]);
    const float turn = std::fabs(engine::DeltaDegrees(YawTowards(line[i - 2], line[i - 1]),
                                                      YawTowards(line[i], line[i + 1])));
    if (turn < 3.0f) continue;
    sharpest = std::max(sharpest, turn);
    // The two pieces' headings differ over the track between their middles.
    const float span = 0.5f * Flat(line[i - 2], line[i - 1]) + Flat(line[i - 1], line[i]) +
                       0.5f * Flat(line[i], line[i + 1]);
    const float radius = span / (turn * engine::kDegToRad);
    const float there = ToBikeSpeed(std::sqrt(tuning.grip * radius));
    // Slowing on a narrow deck is mostly letting the engine hold the bike back: hard braking
    // in a lean slides it off, so the count is on a gentler rate than on a straight.
    const float ms = ToMetresPerSecond(there);
    const float reach = std::max(0.0f, travelled - 3.0f);
    limit = std::min(limit, ToBikeSpeed(std::sqrt(ms * ms + 2.0f * tuning.trackBraking * reach)));
  }
  plannedBend_ = sharpest > 8.0f ? sharpest : 0.0f;
  // A kicker on a narrow deck is taken at a pace that lands the bike back on it.
  travelled = 0.0f;
  for (size_t i = 1; narrow_ && i < line.size(); ++i) {
    travelled += Flat(line[i - 1], line[i]);
    if (line[i].y - line[i - 1].y < tuning.kickerRise) continue;
    const float ms = ToMetresPerSecond(tuning.kickerSpeed);
    const float reach = std::max(0.0f, travelled - 3.0f);
    limit = std::min(limit, ToBikeSpeed(std::sqrt(ms * ms + 2.0f * tuning.trackBraking * reach)));
    break;
  }
  return limit;
}

namespace {

// The hammer whose swing the line passes under next (not one the bike is under already), and
// where it does; none within `look` metres.
const HammerSwing* NextHammer(const std::vector<engine::Ref<HammerSwing>>& hammers,
                              const std::vector<Vec3>& line, float lane, float look, float underIt,
                              Passing& under) {
  const HammerSwing* next = nullptr;
  for (const engine::Ref<HammerSwing>& ref : hammers) {
    const HammerSwing* hammer = ref.get();
    if (!hammer || !hammer->gameObject()->activeInHierarchy()) continue;
    const Passing passing = PassingOf(line, HammerWatch::LineOfSwing(*hammer));
    if (passing.off > lane || passing.along > look || passing.along < underIt) continue;
    if (next && passing.along >= under.along) continue;
    next = hammer;
    under = passing;
  }
  return next;
}

}  // namespace

float AutoplayDriver::HammerLimit(const std::vector<Vec3>& line, const std::vector<Vec3>& ground,
                                  float limit) {
  const bool wasBackingUp = backingUp_;
  backingUp_ = false;
  // Only the next hammer is timed: the one after it is timed once the bike is under this one.
  // Under one already, the bike carries on through: stopping there is the worst of all.
  Passing under;
  const HammerSwing* next =
      NextHammer(hammers_, line, tuning.hammerLane, std::min(tuning.hammerLook, tuning.sight),
                 watch_.settings().passHalfLength, under);
  if (!next) return limit;
  const float distance = under.along;
  // Rolling back the bike is as good as standing: it has to stop before it goes.
  const float mps = rollingBack_ ? 0.0f : ToMetresPerSecond(speed_);
  float fastest = std::min(ToMetresPerSecond(limit), 18.0f);
  HammerWatch::Way way;
  way.bold = waitedFor_ >= tuning.waitPatience;
  float waitShort = tuning.hammerWait;  // metres short of the swing's line to wait at
  // A flip zone or a kicker on the way throws the bike into the air at the speed it leaves it
  // with, and puts it down near the hammer: the pass is timed before it (at no more than a
  // flip zone's own speed), and a wait is short of it.
  const float deck = PassingOf(ground, HammerWatch::LineOfSwing(*next)).nearest.y;
  const std::optional<HandsOff> handsOff = HandsOffBefore(line, ground, deck, distance);
  if (handsOff) {
    way.holdFrom = distance - handsOff->holdFrom;
    way.delay = handsOff->delay;
    way.room = tuning.blindRoom;
    waitShort = distance - handsOff->begins + tuning.hammerWait;
    if (handsOff->delay > 0.0f)
      fastest = std::min(fastest, ToMetresPerSecond(tuning.stuntZoneSpeed));
  }
  if (pass_.hammer != next) pass_ = {next, 0.0f, false};
  // Once too near a hands-off stretch to stop short of it the die is cast, and so it is once
  // the bike sets off from a wait: the next look may find the moment a little worse, but
  // braking then would only spoil the timing more.
  const float stopping = mps * mps / (2.0f * tuning.braking);
  if ((handsOff && handsOff->begins < stopping) || (waitedFor_ > 0.0f && mps > 0.5f))
    pass_.committed = true;
  if (std::optional<float> safe =
          watch_.SafeSpeed(*next, under.nearest, distance, mps, fastest, way)) {
    pass_.speed = *safe;
    return std::min(limit, ToBikeSpeed(*safe));
  }
  if (pass_.committed)
    return pass_.speed > 0.0f ? std::min(limit, ToBikeSpeed(pass_.speed)) : limit;
  waiting_ = true;
  // Nearer than a standing start needs every start meets the head: the wait is farther back,
  // and a bike that has stopped too near rolls back to it.
  const float run = watch_.StandingStart(*next, under.nearest, fastest, way);
  waitShort = std::max(waitShort, run + tuning.waitSpare);
  backingUp_ = (distance < run || (wasBackingUp && distance < run + 0.5f * tuning.waitSpare)) &&
               (wasBackingUp || speed_ < tuning.stallSpeed);
  return std::min(limit, BrakingSpeed(0.0f, std::max(0.0f, distance - waitShort)));
}

std::optional<AutoplayDriver::HandsOff> AutoplayDriver::HandsOffBefore(
    const std::vector<Vec3>& line, const std::vector<Vec3>& ground, float deckHeight,
    float before) const {
  std::optional<HandsOff> last;
  auto keep = [&](HandsOff stretch) {
    if (stretch.holdFrom < before && (!last || stretch.begins > last->begins)) last = stretch;
  };
  for (const FlipZone& zone : stuntZones_) {
    const Passing passing = PassingOf(line, zone.middle);
    if (passing.off > tuning.hammerLane || passing.along + zone.halfDepth < 0.0f) continue;
    keep({passing.along - zone.halfDepth, passing.along + zone.halfDepth + tuning.flipTakeOff,
          tuning.flipDelay});
  }
  // A kicker reads as the line rising clear of the deck the hammer stands over.
  float travelled = 0.0f;
  std::optional<float> foot;
  for (size_t i = 0; i < ground.size(); ++i) {
    if (i > 0) travelled += Flat(ground[i - 1], ground[i]);
    const bool raised = ground[i].y > deckHeight + tuning.kickerHeight;
    if (raised && !foot) foot = std::max(0.0f, travelled - tuning.traceStep);
    if (!raised && foot) {
      keep({*foot, travelled - 0.5f * tuning.traceStep, 0.0f});
      foot.reset();
    }
  }
  return last;
}

void AutoplayDriver::LineUpForLip() {
  // A jump straight ahead: the road's middle at the lip and a little before it show the line
  // the bike should leave along; it is pointed at a spot on that line beyond the lip, so it
  // comes onto the line early and leaves the lip square.
  const float reach = Reach();
  if (plannedBend_ != 0.0f || plannedAhead_ >= reach - 1.0f || plannedAhead_ < 3.0f) return;
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  const Vec3 across = HeadingVector(yaw + 90.0f);
  const float nearAt = std::max(1.0f, plannedAhead_ - 12.0f);
  const float farAt = plannedAhead_ - 1.0f;
  if (farAt - nearAt < 4.0f) return;
  const CourseScan::Settings& look = scan_.settings();
  const std::optional<CourseScan::Lane> nearLane =
      scan_.LaneAt(position + HeadingVector(yaw) * nearAt, across, position.y, look.laneHalfSpan,
                   look.laneMinWidth);
  const std::optional<CourseScan::Lane> farLane =
      scan_.LaneAt(position + HeadingVector(yaw) * farAt, across, position.y, look.laneHalfSpan,
                   look.laneMinWidth);
  if (!nearLane || !farLane || !nearLane->bounded || !farLane->bounded) return;
  Vec3 axis = farLane->centre - nearLane->centre;
  axis.y = 0.0f;
  if (glm::length(axis) < 1e-3f) return;
  axis = glm::normalize(axis);
  plannedHeading_ = YawTowards(position, farLane->centre + axis * tuning.lineUpBeyond);
  edgeCorrection_ = 0.0f;
}

float AutoplayDriver::KeepOffTheEdges() const {
  // Just ahead of the bike, how much track is left on either hand; near an edge, turn away
  // from it by more the nearer it is.
  engine::Transform* bike = Bike()->transform();
  const float yaw = bike->eulerAngles().y;
  const Vec3 ahead = bike->position() + HeadingVector(yaw) * tuning.edgeLookAhead;
  const Vec3 right = HeadingVector(yaw + 90.0f);
  const float roomRight = scan_.SideRoom(ahead, right, tuning.edgeMargin);
  const float roomLeft = scan_.SideRoom(ahead, -right, tuning.edgeMargin);
  const float push = tuning.edgeTurn / tuning.edgeMargin;
  return (tuning.edgeMargin - roomLeft) * push - (tuning.edgeMargin - roomRight) * push;
}

float AutoplayDriver::CornerSpeed(float bend) const {
  const float t = 1.0f - std::clamp(bend / tuning.sharpTurn, 0.0f, 1.0f);
  return tuning.cornerSpeed + (tuning.topSpeed - tuning.cornerSpeed) * t * t;
}

// A flip zone ahead is met slowly enough that the flip comes down on the straight it starts on,
// with room left to settle before the next bend.
float AutoplayDriver::StuntZoneLimit(float limit) const {
  engine::GameObject* bike = Bike();
  if (!bike) return limit;
  const Vec3 at = bike->transform()->position();
  const Vec3 forward = bike->transform()->forward();
  for (const FlipZone& flip : stuntZones_) {
    const Vec3 zone = flip.middle;
    const Vec3 to(zone.x - at.x, 0.0f, zone.z - at.z);
    const float ahead =
        glm::dot(to, glm::normalize(Vec3(forward.x, 0.0f, forward.z) + Vec3(1e-6f, 0.0f, 0.0f)));
    if (ahead < -2.0f || glm::length(to) > tuning.lookAhead) continue;
    limit = std::min(limit, BrakingSpeed(tuning.stuntZoneSpeed,
                                         std::max(0.0f, ahead - 3.0f - tuning.stuntZoneSettle)));
  }
  return limit;
}

float AutoplayDriver::BrakingSpeed(float speedThere, float distance) const {
  const float there = ToMetresPerSecond(speedThere);
  return std::min(tuning.topSpeed,
                  ToBikeSpeed(std::sqrt(there * there + 2.0f * tuning.braking * distance)));
}

void AutoplayDriver::Steer(float desired) {
  if (controls_.usesHands()) {
    SteerByTaps(desired);
    return;
  }
  // The buttons are all-or-nothing, so a part turn is made by tapping: the share of frames
  // with a button held follows the wanted amount.
  steerBalance_ = std::clamp(steerBalance_ + desired, -1.0f, 1.0f);
  int side = 0;
  if (steerBalance_ >= 0.5f) {
    side = 1;
    steerBalance_ -= 1.0f;
  } else if (steerBalance_ <= -0.5f) {
    side = -1;
    steerBalance_ += 1.0f;
  }
  controls_.Hold(DrivingControls::Right, side > 0);
  controls_.Hold(DrivingControls::Left, side < 0);
}

void AutoplayDriver::SteerByTaps(float desired) {
  // A hand that cannot tap shorter than a tap makes a part turn by spacing its taps: the
  // share of the time held still follows the wanted amount, and a full amount is a hold.
  // (Frame-long wishes would each be stretched to a whole tap: any part turn a full hold.)
  const float tap = DrivingControls::Hands{}.shortestPress;
  const float dt = engine::Time::deltaTime();
  steerBalance_ = std::clamp(steerBalance_ + desired * dt / tap, -1.5f, 1.5f);
  if (tapLeft_ > 0.0f) {
    tapLeft_ -= dt;
  } else if (std::fabs(steerBalance_) >= 0.5f) {
    tapSide_ = steerBalance_ > 0.0f ? 1 : -1;
    steerBalance_ -= static_cast<float>(tapSide_);
    tapLeft_ = tap - dt;
  } else {
    tapSide_ = 0;
  }
  controls_.Hold(DrivingControls::Right, tapSide_ > 0);
  controls_.Hold(DrivingControls::Left, tapSide_ < 0);
}

void AutoplayDriver::Throttle(float wanted, bool boost, bool mayBrake) {
  // The speed the bike will have by the time a press or a release lands.
  const float speed = speed_ + speedChange_ * pedalForesight_;
  // Hard braking in a lean slides the bike round; there a closed throttle has to do.
  // Waiting for a hammer the bike is brought to a stop.
  // Rolling back, the back pedal would only drive it on backwards; the throttle stops it.
  const bool tooFast =
      mayBrake && !rollingBack_ &&
      ((speed > wanted + 15.0f && speed > 20.0f) || (wanted < 5.0f && speed > 4.0f));
  // With the nose rearing up, more throttle would flip the bike over backwards.
  const bool slow =
      (speed < wanted || (rollingBack_ && wanted > 0.0f)) && pitch_ < tuning.noseUpLimit;
  // Only brake while rolling forward: the back pedal at a standstill selects reverse.
  controls_.Hold(DrivingControls::Back, tooFast);
  controls_.Hold(DrivingControls::Accelerate, slow);
  engine::Button* nos = controls_.button(DrivingControls::Boost);
  const bool canBoost = boost && slow && nos && nos->CanBePressed();
  controls_.Hold(DrivingControls::Boost, canBoost);
}

void AutoplayDriver::WatchForStall(float dt) {
  if (!controls_.held(DrivingControls::Accelerate) || speed_ > tuning.stallSpeed) {
    stallTime_ = 0.0f;
    return;
  }
  stallTime_ += dt;
  if (stallTime_ < tuning.stallSeconds) return;
  stallTime_ = 0.0f;
  ++stalls_;
  if (++stallsSinceProgress_ >= tuning.stallsBeforeReset) {
    // Backing off has not freed the bike: ask for the reset, as a stuck player taps RESET.
    stallsSinceProgress_ = 0;
    ++resets_;
    // A person's press lands a reaction later: the key counts as down once it is asked for.
    resetHeldFor_ = 0.0f;
    resetKeyHeld_ = controls_.Hold(DrivingControls::Reset, true) &&
                    (controls_.usesHands() || controls_.held(DrivingControls::Reset));
    return;
  }
  mode_ = Mode::BackingOff;
  backOffLeft_ = tuning.backOffSeconds;
}

void AutoplayDriver::BackOff(float dt, float gateError) {
  controls_.Hold(DrivingControls::Accelerate, false);
  controls_.Hold(DrivingControls::Boost, false);
  controls_.Hold(DrivingControls::Back, true);
  // Rolling backwards with the bars turned away from the gate swings the nose towards it.
  controls_.Hold(DrivingControls::Left, gateError > 0.0f);
  controls_.Hold(DrivingControls::Right, gateError < 0.0f);
  backOffLeft_ -= dt;
  if (backOffLeft_ > 0.0f) return;
  controls_.Hold(DrivingControls::Back, false);
  mode_ = Mode::Riding;
  stallTime_ = 0.0f;
}

void AutoplayDriver::LetGo() {
  controls_.ReleaseAll();
  steerBalance_ = 0.0f;
  tapLeft_ = 0.0f;
  tapSide_ = 0;
}

std::string AutoplayDriver::Status() const {
  std::string held;
  for (int c = 0; c < DrivingControls::kCount; ++c)
    if (controls_.held(static_cast<DrivingControls::Control>(c)))
      held += std::string(held.empty() ? "" : "+") +
              DrivingControls::Name(static_cast<DrivingControls::Control>(c));
  return fmt::format(
      "{} speed {:.0f} wants {:.0f} heading {:.0f} clear {:.0f} ahead {:.0f} bend {:.0f}{} holds "
      "{}",
      onTrack_ ? (jumping_   ? "jump"
                  : waiting_ ? "wait"
                             : "track")
               : "open",
      speed_, wanted_, plannedHeading_, plannedClear_, plannedAhead_, plannedBend_,
      airborne_ ? " flying" : "", held.empty() ? "-" : held);
}
