// A headless runtime with an empty scene, and builders for the small physics scenes the
// tests need.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    rt_.AddScene("Physics", [](Scene&) {});
    ASSERT_TRUE(rt_.LoadSceneNow(0));
  }

  Scene& scene() { return *rt_.activeScene(); }
  PhysicsWorld& world() { return scene().System<PhysicsWorld>(); }

  // One fixed step per frame.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) rt_.Frame(Time::kFixedDeltaTime);
  }

  // A static box whose top face lies at `top`, tilted by `tiltDegrees` about x.
  GameObject* Ground(float top = 0.0f, float tiltDegrees = 0.0f, std::string tag = "Untagged") {
    GameObject* g = scene().CreateObject("Ground");
    g->SetTag(std::move(tag));
    g->transform()->SetRotation(QuatFromEuler(Vec3(tiltDegrees, 0.0f, 0.0f)));
    g->transform()->SetPosition(g->transform()->rotation() * Vec3(0.0f, -0.5f, 0.0f) +
                                Vec3(0.0f, top, 0.0f));
    g->AddComponent<BoxCollider>()->SetSize(Vec3(2000.0f, 1.0f, 2000.0f));
    return g;
  }

  GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size,
                  float mass = 1.0f) {
    GameObject* g = scene().CreateObject(name);
    g->transform()->SetPosition(position);
    g->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0.0f) g->AddComponent<Rigidbody>()->SetMass(mass);
    return g;
  }

  Runtime rt_;
};

}  // namespace engine::testing
