#include "game/bike/bike_stunts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/state/control_hub.h"

using engine::Vec3;

namespace {

// Shares of the turn's time spent speeding up and, again, slowing down.
constexpr float kEaseShare = 0.2f;

// Whether `first` was added to its object before `second`, so that it runs first in each pass.
[[maybe_unused]] bool AddedBefore(const engine::GameObject& object, const engine::Component* first,
                                  const engine::Component* second) {
  for (const auto& c : object.components()) {
    if (c.get() == first) return true;
    if (c.get() == second) return false;
  }
  return false;
}

}  // namespace

void BikeStunts::OnCreate() {
  bike_ = GetComponent<BikeControl>();
  RR_ASSERT(!bike_ || AddedBefore(*gameObject(), bike_, this),
            "add BikeControl to the bike before BikeStunts: a trick's step has to come after "
            "the drive step it overrides");
  body_ = GetComponent<engine::Rigidbody>();
}

void BikeStunts::OnDisable() {
  End();
}

bool BikeStunts::Flip() {
  // Nose up and over: a backward turn about the bike's right-hand axis.
  return Begin(Trick::Flip, 360.0f, -(transform()->rotation() * engine::Right()), trickKickSpeed);
}

bool BikeStunts::HalfTurn() {
  return Begin(Trick::HalfTurn, 180.0f, engine::Up(), trickKickSpeed);
}

bool BikeStunts::Hop() {
  if (!OnGround()) return false;
  return Begin(Trick::Hop, 0.0f, Vec3(0.0f), hopKickSpeed);
}

void BikeStunts::Cancel() {
  End();
}

bool BikeStunts::CanStart() const {
  return bike_ && body_ && bike_->enabled() && bike_->activeControl && !bike_->crash &&
         current_ == Trick::None;
}

bool BikeStunts::OnGround() const {
  return bike_ && (bike_->WheelOnGround(0) || bike_->WheelOnGround(1));
}

bool BikeStunts::Begin(Trick trick, float degrees, Vec3 turnAxis, float kickSpeed) {
  if (!CanStart()) return false;
  current_ = trick;
  axis_ = turnAxis;
  targetDegrees_ = degrees;
  turnedDegrees_ = 0.0f;
  rate_ = 0.0f;
  elapsed_ = 0.0f;
  leftGround_ = !OnGround();
  // The kick makes the bike rise at least this fast; off a ramp's lip it may already.
  const float rising = body_->velocity().y;
  if (!leftGround_ && rising < kickSpeed)
    body_->AddForce(engine::Up() * (kickSpeed - rising), engine::ForceMode::VelocityChange);
  if (!hub_) hub_ = scene()->FindObjectOfType<controlHub>();
  MirrorUnderWay(true);
  return true;
}

void BikeStunts::PhysicsStep() {
  if (current_ == Trick::None) return;
  const float dt = engine::Time::deltaTime();
  elapsed_ += dt;
  if (bike_->crash || elapsed_ > maxTrickSeconds) {
    End();
    return;
  }
  if (!leftGround_) {
    leftGround_ = !OnGround();
    if (!leftGround_ && elapsed_ > liftSeconds) End();
    if (!leftGround_) return;
  }
  if (OnGround()) {
    TouchDown();
    return;
  }
  Turn(dt);
}

void BikeStunts::Turn(float dt) {
  // Nothing else turns the body while the trick does: no drag, no other spin.
  body_->SetAngularDrag(0.0f);
  const float remaining = targetDegrees_ - turnedDegrees_;
  if (remaining <= 0.0f) {
    // Turned all the way: the bike holds its attitude until its wheels find the ground.
    body_->SetAngularVelocity(Vec3(0.0f));
    return;
  }
  const float peak = targetDegrees_ / (turnSeconds * (1.0f - kEaseShare));
  const float ease = peak / (turnSeconds * kEaseShare);
  rate_ = std::min(BikeMath::approach(rate_, peak, ease * dt), std::sqrt(2.0f * ease * remaining));
  // The last step turns exactly what is left.
  rate_ = std::min(rate_, remaining / dt);
  turnedDegrees_ += rate_ * dt;
  body_->SetAngularVelocity(axis_ * (rate_ * engine::kDegToRad));
}

void BikeStunts::TouchDown() {
  const bool landsShort = targetDegrees_ - turnedDegrees_ > landingTolerance;
  End();
  if (landsShort) bike_->CrashBike();
}

void BikeStunts::OnCollisionEnter(const engine::Collision& /*collision*/) {
  // The body meeting anything before the turn is nearly done is a fall, wheels or no wheels.
  if (current_ == Trick::None || !leftGround_ || bike_->crash) return;
  if (targetDegrees_ - turnedDegrees_ > landingTolerance) TouchDown();
}

void BikeStunts::End() {
  if (current_ == Trick::None) return;
  current_ = Trick::None;
  MirrorUnderWay(false);
}

// Whether a trick is under way is this component's (`current_`); the bike's controller and the
// control record keep copies for their readers, and nothing else writes them.
void BikeStunts::MirrorUnderWay(bool underWay) {
  if (bike_) bike_->stuntControl = underWay;
  if (hub_) hub_->inStunt = underWay;
}
