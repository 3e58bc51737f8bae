#include "game/bike/bike_stunts.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void BikeStunts::OnCreate() {
  bike = GetComponent<BikeControl>();
  body = GetComponent<engine::Rigidbody>();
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

bool BikeStunts::CanStart() const {
  return bike && body && bike->enabled() && bike->activeControl && !bike->crash &&
         current == Trick::None;
}

bool BikeStunts::OnGround() const {
  return bike && (bike->WheelOnGround(0) || bike->WheelOnGround(1));
}

bool BikeStunts::Begin(Trick trick, float degrees, Vec3 turnAxis, float kickSpeed) {
  if (!CanStart()) return false;
  current = trick;
  axis = turnAxis;
  targetDegrees = degrees;
  turnedDegrees = 0.0f;
  rate = 0.0f;
  elapsed = 0.0f;
  leftGround = !OnGround();
  // The kick makes the bike rise at least this fast; off a ramp's lip it may already.
  const float rising = body->velocity().y;
  if (!leftGround && rising < kickSpeed)
    body->AddForce(engine::Up() * (kickSpeed - rising), engine::ForceMode::VelocityChange);
  bike->stuntControl = true;
  if (!hub) hub = scene()->FindObjectOfType<controlHub>();
  SetInStunt(true);
  return true;
}

void BikeStunts::PhysicsStep() {
  if (current == Trick::None) return;
  const float dt = engine::Time::deltaTime();
  elapsed += dt;
  if (bike->crash || elapsed > maxTrickSeconds) {
    End();
    return;
  }
  if (!leftGround) {
    leftGround = !OnGround();
    if (!leftGround && elapsed > liftSeconds) End();
    if (!leftGround) return;
  }
  if (OnGround()) {
    TouchDown();
    return;
  }
  Turn(dt);
}

void BikeStunts::Turn(float dt) {
  // Nothing else turns the body while the trick does: no drag, no other spin.
  body->SetAngularDrag(0.0f);
  const float remaining = targetDegrees - turnedDegrees;
  if (remaining <= 0.0f) {
    // Turned all the way: the bike holds its attitude until its wheels find the ground.
    body->SetAngularVelocity(Vec3(0.0f));
    return;
  }
  const float peak = targetDegrees / (turnSeconds * (1.0f - kEaseShare));
  const float ease = peak / (turnSeconds * kEaseShare);
  rate = std::min(BikeMath::approach(rate, peak, ease * dt), std::sqrt(2.0f * ease * remaining));
  // The last step turns exactly what is left.
  rate = std::min(rate, remaining / dt);
  turnedDegrees += rate * dt;
  body->SetAngularVelocity(axis * (rate * engine::kDegToRad));
}

void BikeStunts::TouchDown() {
  const bool short_ = targetDegrees - turnedDegrees > landingTolerance;
  End();
  if (short_) bike->CrashBike();
}

void BikeStunts::OnCollisionEnter(const engine::Collision& /*collision*/) {
  // The body meeting anything before the turn is nearly done is a fall, wheels or no wheels.
  if (current == Trick::None || !leftGround || bike->crash) return;
  if (targetDegrees - turnedDegrees > landingTolerance) TouchDown();
}

void BikeStunts::End() {
  if (current == Trick::None) return;
  current = Trick::None;
  if (bike) bike->stuntControl = false;
  SetInStunt(false);
}

void BikeStunts::SetInStunt(bool value) {
  if (hub) hub->inStunt = value;
}
