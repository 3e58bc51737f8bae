// BuildBike: assembles one ridable bike object the way a level designer lays it out, for the
// gameplay scene and for tests.
//
// The bike's root carries the body (rigid body, box collider, tag "Bike") and BikeControl; under
// it sit the visible axles with their wheels (each wheel with its own sphere collider, used
// only while crashed), the visible body `MainBody` with the handlebar and the rider `player`:
// a ragdoll of capsule limbs, each with its own rigid body and collider, kinematic while riding,
// with an Animator and BikeAnimation on its root. Hand and foot IK points sit on the handlebar
// and the foot pegs. Engine, crash, boost and gear sounds, a brake light, boost exhausts, a
// surface-effect template, explosion and smoke objects, speed lines and two fixed camera views
// complete it.
//
// The scene values that make the bike ride well (mass, geometry, suspension) are collected in
// BikeTuning with the reasons for each choice; everything else keeps the component defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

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

struct BikeTuning {
  // Bike and rider together; the rider's limbs are kinematic while riding and carry no weight.
  float mass = 200.0f;
  // Air drag: small, so that the bike still reaches its top speed on the flat.
  float drag = 0.05f;
  float angularDrag = 0.05f;
  // Visible wheel centres in the bike's frame (the root sits at the wheels' centre height).
  float wheelBase = 1.4f;
  float wheelHeight = 0.35f;
  float wheelRadius = 0.32f;
  // Body collider: above the wheels' contact patch so that it never drags on the ground.
  engine::Vec3 bodySize{0.4f, 0.5f, 1.5f};
  engine::Vec3 bodyCenter{0.0f, 0.35f, 0.0f};
};

struct BikeBuildOptions {
  std::string name = "Bike";
  engine::Vec3 position{0.0f};
  float yaw = 0.0f;
  bool activeControl = true;
  bool automaticGear = true;
  bool withSurfaceEffects = true;
  BikeTuning tuning;
};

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
