#include "game/bike/bike_placement.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_stunts.h"

using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;  // m/s², the physics world's own

}  // namespace

void BikePlacement::PutOnCourse(BikeControl& bike, Vec3 spot, float heading) {
  if (auto* stunts = bike.GetComponent<BikeStunts>()) stunts->Cancel();
  // The rider is seated before the bike moves, so the rider moves with it.
  if (BikeAnimation* rider = bike._BikePlayer)
    rider->BackOnTheBike();
  else
    bike.crash = false;
  // A wheel still spinning from the throttle held through the fall, or a handlebar still
  // turned, would drive the bike off its spot.
  bike.steer = 0.0f;
  for (int i = 0; i < 2; ++i)
    if (engine::WheelCollider* wheel = bike.wheel(i).collider) wheel->StopSpinning();
  const Vec3 standing = StandingPosition(bike, spot);
  const engine::Quat facing = engine::QuatFromEuler(Vec3(0.0f, heading, 0.0f));
  if (engine::Rigidbody* body = bike.body())
    body->PlaceAtRest(standing, facing);
  else
    bike.transform()->SetPositionAndRotation(standing, facing);
}

Vec3 BikePlacement::StandingPosition(const BikeControl& bike, Vec3 spot) {
  const Vec3 down(0.0f, -1.0f, 0.0f);
  // A resume places the bike before the level's first step: the road must be where it is built.
  engine::Physics::SyncTransforms();
  Vec3 from = spot;
  float left = kGroundSearchMetres;
  // The bike itself (or its thrown rider) may lie under the spot; the ground is below them.
  for (int tries = 0; tries < 8 && left > 0.0f; ++tries) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, down, &hit, left)) break;
    if (!PartOfTheBike(bike, hit.transform()))
      return hit.point + Vec3(0.0f, RideHeight(bike), 0.0f);
    const float step = hit.distance + 0.01f;
    from += down * step;
    left -= step;
  }
  return spot;
}

float BikePlacement::RideHeight(const BikeControl& bike) {
  const engine::Transform* root = bike.transform();
  const engine::Rigidbody* body = bike.body();
  int wheels = 0;
  for (int i = 0; i < 2; ++i) wheels += bike.wheel(i).collider ? 1 : 0;
  float height = 0.0f;
  for (int i = 0; i < 2; ++i) {
    const engine::WheelCollider* wheel = bike.wheel(i).collider;
    if (!wheel) continue;
    // Sunk into the suspension as far as the bike's weight, shared by its wheels, sinks it at
    // rest, so it stands there rather than dropping onto the springs.
    const engine::JointSpring spring = wheel->suspensionSpring();
    const float travel = wheel->suspensionDistance();
    float sunk = spring.targetPosition * travel;
    if (body && spring.spring > 0.0f)
      sunk += body->mass() * kGravity / (static_cast<float>(wheels) * spring.spring);
    const Vec3 mount = root->InverseTransformPoint(wheel->transform()->position());
    height = std::max(height, -mount.y + travel + wheel->radius() - std::min(sunk, travel));
  }
  return height;
}

bool BikePlacement::PartOfTheBike(const BikeControl& bike, const engine::Transform* what) {
  if (!what) return false;
  if (what->IsChildOf(bike.transform())) return true;
  const BikeAnimation* rider = bike._BikePlayer;
  return rider && rider->player && what->IsChildOf(rider->player);
}
