// BuildBike: assembles one ridable bike object the way a level designer lays it out, for the
// gameplay scene and for tests.
//
// The bike's root carries the body (rigid body, box collider, tag "Bike"), BikeControl and
// BikeStunts (its tricks); under it sit the visible axles with their wheels (each wheel with its
// own sphere collider, used only while crashed), the visible body `MainBody` with the handlebar
// and the rider `player`: a ragdoll of capsule limbs, each with its own rigid body and collider,
// kinematic while riding, with an Animator, BikeAnimation and RiderPose (its animation) on its
// root. Hand and foot IK points sit on the handlebar and the foot pegs. Engine, crash, boost and
// gear sounds, a brake light, boost exhausts, a surface-effect template, explosion (a short
// burst) and smoke objects, speed lines and two fixed camera views complete it. Every visible
// part carries its mesh: the frame on `MainBody` (so it leans and
// wheelies), each wheel on its spinning wheel object, each limb on its ragdoll capsule.
//
// The scene values that make the bike ride well (mass, geometry, suspension) are collected in
// BikeTuning (game/bike/bike_tuning.h) with the reasons for each choice; everything else keeps
// the component defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/bike/bike_table.h"
#include "game/bike/bike_tuning.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
class Rigidbody;
class Animator;
}  // namespace engine

class BikeControl;
class BikeAnimation;

namespace content {

struct BikeBuildOptions {
  std::string name = "Bike";
  engine::Vec3 position{0.0f};
  float yaw = 0.0f;
  bool activeControl = true;
  bool automaticGear = true;
  bool withSurfaceEffects = true;
  // Colours of the frame's paint, the rider's suit and helmet: the starter's unless chosen.
  BikeLook look = BikeTable::Of(0).look;
  BikeTuning tuning;
};

// Every object of a built bike, its rider included, is on this layer of its own, so that a view
// that looks past the bike (the follow camera's check for what stands in its way) can leave the
// bike out.
inline constexpr int kBikeLayer = 8;

// Handles to the parts a test or a scene wants to reach.
struct BikeBuild {
  engine::GameObject* root = nullptr;
  BikeControl* control = nullptr;
  BikeAnimation* rider = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* player = nullptr;
  engine::Transform* mainBody = nullptr;
  engine::Transform* handlebar = nullptr;
  engine::GameObject* speedLines = nullptr;
  engine::GameObject* surfaceTemplate = nullptr;
  std::vector<engine::Rigidbody*> limbs;
};

BikeBuild BuildBike(engine::Scene& scene, const BikeBuildOptions& options = {});

}  // namespace content
