#include "content/driver/autoplay_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_math.h"
#include "game/level_play/gameplay.h"

#include <fmt/format.h>

using engine::Vec3;

namespace {

// The gameplay scene hides its driving buttons below this time scale (dialogs, slow-downs).
constexpr float kRidingTimeScale = 0.5f;
// The track is read again this often (frames); a rider does not re-plan every instant.
constexpr int kScanEveryFrames = 3;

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
  gameplay_ = scene()->FindObjectOfType<Gameplay>();
  return gameplay_.get() != nullptr;
}

engine::GameObject* AutoplayDriver::Bike() const {
  return gameplay_.get() ? gameplay_->Bike : nullptr;
}

void AutoplayDriver::Update() {
  ReleaseResetKey();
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
    if (!controls_.complete()) {
      problem_ = "the gameplay scene has no driving widgets for: " + controls_.Missing();
      engine::Log::Warning("AutoplayDriver: " + problem_);
    }
  }
  if (!problem_.empty()) return;
  const float dt = engine::Time::deltaTime();
  Sense(dt);
  engine::GameObject* gate = NextGate();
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
    BackOff(dt, BikeMath::deltaAngle(Bike()->transform()->eulerAngles().y,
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
  engine::Input::ReleaseKey(engine::Key::G);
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
  // Seen speed in the bike's own unit (metres per second times 2.7), smoothed over a few
  // frames: the frames and the physics steps do not line up one to one.
  const float seen = glm::length(position - lastPosition_) / dt * 2.7f;
  const float climb = (position.y - lastPosition_.y) / dt;
  // Nose up reads as a negative pitch angle.
  pitch_ = -BikeMath::deltaAngle(0.0f, bike->eulerAngles().x);
  const bool level = std::fabs(pitch_) < 6.0f && std::fabs(climb) < 1.5f;
  levelTime_ = level ? levelTime_ + dt : 0.0f;
  const float turn = BikeMath::deltaAngle(lastYaw_, yaw) / dt;
  const float blend = std::min(1.0f, dt / 0.15f);
  speed_ += (seen - speed_) * blend;
  yawRate_ += (turn - yawRate_) * blend;
  lastPosition_ = position;
  lastYaw_ = yaw;
}

engine::GameObject* AutoplayDriver::NextGate() const {
  if (!gameplay_->IsRegularLevel()) return nullptr;
  const Gameplay::Level& level = gameplay_->levels[gameplay_->currentLevel];
  if (!level.checkPoints) return nullptr;
  for (engine::Transform* child : level.checkPoints->transform()->children())
    if (child->gameObject()->activeInHierarchy()) return child->gameObject();
  return nullptr;
}

float AutoplayDriver::ChooseHeading(Vec3 gate, float& clear, float& ahead, float& bend) const {
  engine::Transform* bike = Bike()->transform();
  const Vec3 position = bike->position();
  const float yaw = bike->eulerAngles().y;
  const float gateDistance = Flat(position, gate);
  // The track is read beyond the gate too: the bend after it decides how fast to pass it.
  const float reach = tuning.lookAhead + tuning.lookAheadPerSpeed * speed_;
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
  if (engine::Time::frameCount() % kScanEveryFrames == 0 || !planned_) {
    plannedHeading_ = ChooseHeading(gate, plannedClear_, plannedAhead_, plannedBend_);
    // Probed from just under the bike's body: a ray from above would meet the bike itself.
    const Vec3 under = bike->position() - Vec3(0.0f, tuning.underBody, 0.0f);
    airborne_ = scan_.DepthBelow(under, tuning.airGap) > tuning.airGap - tuning.underBody;
    // The track ending every way ahead with no bend is a jump: go straight off the lip at
    // the gate beyond, without edging aside on the ramp.
    jumping_ = plannedBend_ == 0.0f && plannedClear_ < tuning.jumpRunUp;
    edgeCorrection_ = jumping_ ? 0.0f : KeepOffTheEdges();
    if (jumping_) plannedHeading_ = YawTowards(bike->position(), gate);
    planned_ = true;
  }
  const float yaw = bike->eulerAngles().y;
  const float error = BikeMath::deltaAngle(yaw, plannedHeading_ + edgeCorrection_);
  // Fast, the tyres let go under sharp steering: the same error gets a gentler hand. In the
  // air the bars do nothing but upset the landing, so they are left straight.
  const float gentle = std::clamp(tuning.gentleSpeed / std::max(speed_, 1.0f), 0.3f, 1.0f);
  const float hand = airborne_ ? 0.0f : jumping_ ? gentle * 0.5f : gentle;
  Steer(
      std::clamp((error * tuning.steerGain - yawRate_ * tuning.steerDamping) * hand, -1.0f, 1.0f));

  // The sharper the bend, the slower it is taken; a gate close by at an angle is a bend too.
  const Vec3 position = bike->position();
  const float gateError = std::fabs(BikeMath::deltaAngle(yaw, YawTowards(position, gate)));
  const float gateDistance = Flat(position, gate);
  float turning = std::fabs(error);
  // A gate close by that the bike would miss on its present line is a turn to make now.
  const float missBy = gateDistance * std::sin(std::min(gateError, 90.0f) * engine::kDegToRad);
  if (gateDistance < 25.0f && gateError < 90.0f && missBy > tuning.gateHalfWidth)
    turning = std::max(turning, gateError);
  // The bend being taken now limits the speed at once; the one ahead limits it to what can
  // still be braked down in the distance left before it.
  float wanted = std::min(CornerSpeed(turning), BrakingSpeed(CornerSpeed(plannedBend_),
                                                             std::max(0.0f, plannedAhead_ - 4.0f)));
  // The road ending straight ahead with no way on is a jump: the bike lands upright only off a
  // lip taken no faster than jumpSpeed, so the rider eases off towards it.
  const float reach = tuning.lookAhead + tuning.lookAheadPerSpeed * speed_;
  if (plannedBend_ == 0.0f && plannedAhead_ < reach - 1.0f)
    wanted = std::min(
        wanted, BrakingSpeed(tuning.jumpSpeed, std::max(0.0f, plannedAhead_ - tuning.jumpSettle)));
  // A boost lifts the nose: never off a landing, only once the bike has ridden level a while.
  const bool straight = turning < tuning.boostStraight && plannedBend_ == 0.0f &&
                        levelTime_ >= tuning.boostSettle && plannedClear_ >= tuning.boostClear &&
                        gateDistance > tuning.boostClear;
  wanted_ = wanted;
  // Brakes in the air lock the wheels, and braking hard the moment the bike touches down pitches
  // it over the front: a rider lets it settle on its wheels first.
  groundedFor_ = airborne_ ? 0.0f : groundedFor_ + dt;
  Throttle(wanted, straight, turning < 10.0f && groundedFor_ >= tuning.brakeSettle);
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

float AutoplayDriver::BrakingSpeed(float speedThere, float distance) const {
  const float there = speedThere / 2.7f;  // in metres per second
  return std::min(tuning.topSpeed,
                  std::sqrt(there * there + 2.0f * tuning.braking * distance) * 2.7f);
}

void AutoplayDriver::Steer(float desired) {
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

void AutoplayDriver::Throttle(float wanted, bool boost, bool mayBrake) {
  // Hard braking in a lean slides the bike round; there a closed throttle has to do.
  const bool tooFast = mayBrake && speed_ > wanted + 15.0f && speed_ > 20.0f;
  // With the nose rearing up, more throttle would flip the bike over backwards.
  const bool slow = speed_ < wanted && pitch_ < tuning.noseUpLimit;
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
    // Backing off has not freed the bike: ask for the reset, as a stuck player presses G.
    stallsSinceProgress_ = 0;
    ++resets_;
    engine::Input::PressKey(engine::Key::G);
    resetKeyHeld_ = true;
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
}

std::string AutoplayDriver::Status() const {
  std::string held;
  for (int c = 0; c < DrivingControls::kCount; ++c)
    if (controls_.held(static_cast<DrivingControls::Control>(c)))
      held += std::string(held.empty() ? "" : "+") +
              DrivingControls::Name(static_cast<DrivingControls::Control>(c));
  return fmt::format(
      "speed {:.0f} wants {:.0f} heading {:.0f} clear {:.0f} ahead {:.0f} bend {:.0f}{} holds {}",
      speed_, wanted_, plannedHeading_, plannedClear_, plannedAhead_, plannedBend_,
      airborne_ ? " flying" : "", held.empty() ? "-" : held);
}
