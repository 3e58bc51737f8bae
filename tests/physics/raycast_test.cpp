// Ray casts: nearest solid hit, layer mask, distance, triggers and ignored bodies.
#include <functional>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/raycast_region.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

TEST_F(PhysicsTest, RaycastHonoursMaskDistanceAndIgnoresTriggers) {
  GameObject* near = Box("Near", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f), 0.0f);
  near->SetLayer(3);
  GameObject* far = Box("Far", Vec3(0.0f, 0.0f, 10.0f), Vec3(1.0f), 0.0f);
  far->SetLayer(4);
  GameObject* fog = Box("Fog", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f), 0.0f);
  fog->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Step(1);

  struct Case {
    uint32_t mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {Physics::kAllLayers, 100.0f, "Near", 4.5f},
      {Physics::LayerMask({4}), 100.0f, "Far", 9.5f},
      {Physics::LayerMask({4}), 9.0f, nullptr, 0.0f},
      {Physics::LayerMask({3, 4}), 4.4f, nullptr, 0.0f},
      {Physics::LayerMask({0}), 100.0f, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 3.0f), c.maxDistance, c.mask, &hit);
    ASSERT_EQ(got, c.expected != nullptr) << c.mask << " " << c.maxDistance;
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f), 100.0f)) << "zero direction";
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), -1.0f)) << "negative distance";
}

TEST_F(PhysicsTest, RaycastReportsTheChildColliderOfACompoundAndSkipsAnIgnoredBody) {
  GameObject* body = Box("Body", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f), 2.0f);
  body->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* nose = scene().CreateObject("Nose", body->transform());
  nose->transform()->SetLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
  nose->AddComponent<BoxCollider>();
  GameObject* wall = Box("Wall", Vec3(0.0f, 3.0f, 9.0f), Vec3(4.0f, 4.0f, 1.0f), 0.0f);
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast(Vec3(0.0f, 3.0f, 0.0f), Vec3(0, 0, 1), 50.0f, Physics::kAllLayers, &hit));
  EXPECT_EQ(hit.collider->gameObject(), nose);
  EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
  ASSERT_TRUE(world().Raycast(Vec3(0.0f, 3.0f, 0.0f), Vec3(0, 0, 1), 50.0f, Physics::kAllLayers,
                              &hit, body->GetComponent<Rigidbody>()));
  EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST_F(PhysicsTest, MeshColliderIsHitAndRefusesBadIndices) {
  GameObject* ramp = scene().CreateObject("Ramp");
  auto* mesh = ramp->AddComponent<MeshCollider>();
  // A 10 m ramp rising from z = 0 to 3 m high at z = 10.
  std::vector<Vec3> v{{-2, 0, 0}, {2, 0, 0}, {-2, 3, 10}, {2, 3, 10}};
  ASSERT_TRUE(mesh->SetMesh(v, {0, 2, 1, 1, 2, 3}));
  {
    LogCapture log;
    EXPECT_FALSE(mesh->SetMesh(v, {0, 2, 7}));
    EXPECT_FALSE(mesh->SetMesh(v, {0, 2}));
    EXPECT_TRUE(log.Contains("'Ramp': triangle index 7 is out of range"));
  }
  EXPECT_EQ(mesh->triangles().size(), 6u) << "a refused mesh leaves the old one";
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast(Vec3(0.0f, 10.0f, 5.0f), Vec3(0, -1, 0), 20.0f, Physics::kAllLayers, &hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_EQ(hit.collider, mesh);
}

TEST_F(PhysicsTest, RaysMeetPrimitivesOnTheirSurfaceAndNotFromInside) {
  GameObject* ball = scene().CreateObject("Ball");
  ball->transform()->SetPosition(Vec3(0.0f, 0.0f, 10.0f));
  ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
  GameObject* pill = scene().CreateObject("Pill");
  pill->transform()->SetPosition(Vec3(5.0f, 0.0f, 10.0f));
  pill->transform()->SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));  // lying along x
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(3.0f);
  struct Case {
    Vec3 origin, direction;
    float distance;  // negative: no hit
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 9.0f},       // sphere, head on
      {{0, 5, 10}, {0, -1, 0}, 4.0f},     // sphere, from above
      {{0, 0, 10}, {0, 0, 1}, -1.0f},     // from inside the sphere
      {{5, 5, 10}, {0, -1, 0}, 4.5f},     // capsule's side
      {{10, 0, 10}, {-1, 0, 0}, 3.5f},    // capsule's end cap
      {{5.3f, 0, 10}, {1, 0, 0}, -1.0f},  // from inside the capsule
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, 50.0f, Physics::kAllLayers, &hit);
    ASSERT_EQ(got, c.distance >= 0.0f) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    if (!got) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.origin.x << "," << c.origin.y;
    EXPECT_NEAR(glm::dot(hit.normal, c.direction), -1.0f, 1e-3f);
  }
}

TEST_F(PhysicsTest, RaycastHitsGroundsOfAnySize) {
  // Level designers lay one big slab under a whole course; the ray must find it anywhere.
  for (float size : {10.0f, 2000.0f, 4000.0f, 20000.0f}) {
    SCOPED_TRACE(size);
    GameObject* ground = Box("Slab", Vec3(0.0f, -0.5f, 0.0f), Vec3(size, 1.0f, size), 0.0f);
    Step(1);
    for (Vec3 origin : {Vec3(0.0f, 2.0f, 0.0f), Vec3(size * 0.4f, 2.0f, -size * 0.3f)}) {
      RaycastHit hit;
      ASSERT_TRUE(
          Physics::Raycast(origin, Vec3(0.0f, -1.0f, 0.0f), 10.0f, Physics::kAllLayers, &hit));
      EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    Destroy(ground);
    Step(1);
  }
}

// A static collider's place in Bullet follows its Transform however it was moved: by itself,
// by an object above it, by a new parent or by a scale. Level code moves platforms and
// hazards these ways; unmoved colliders are skipped, so each way must be noticed.
TEST_F(PhysicsTest, StaticCollidersFollowEveryWayTheirTransformIsMoved) {
  GameObject* top = scene().CreateObject("Top");
  GameObject* middle = scene().CreateObject("Middle", top->transform());
  GameObject* other = scene().CreateObject("Other");
  other->transform()->SetPosition(Vec3(-20.0f, 0.0f, 0.0f));
  GameObject* deck = scene().CreateObject("Deck", middle->transform());
  deck->AddComponent<BoxCollider>()->SetSize(Vec3(2.0f, 0.2f, 2.0f));
  Step(1);
  struct Case {
    const char* move;
    std::function<void()> apply;
    Vec3 deckTop;   // where a ray from above should now meet the deck
    bool sideways;  // the deck left `was` (x, z) altogether
    Vec3 was;
  };
  const Case cases[] = {
      {"the top object moves", [&] { top->transform()->SetPosition(Vec3(5.0f, 0.0f, 0.0f)); },
       Vec3(5.0f, 0.1f, 0.0f), true, Vec3(0.0f)},
      {"the middle object moves locally",
       [&] { middle->transform()->SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f)); },
       Vec3(5.0f, 2.1f, 0.0f), false, Vec3(0.0f)},
      {"the deck itself moves", [&] { deck->transform()->SetLocalPosition(Vec3(0, 0, 4.0f)); },
       Vec3(5.0f, 2.1f, 4.0f), true, Vec3(5.0f, 0.0f, 0.0f)},
      {"the deck grows", [&] { deck->transform()->SetLocalScale(Vec3(1.0f, 6.0f, 1.0f)); },
       Vec3(5.0f, 2.6f, 4.0f), false, Vec3(0.0f)},
      {"the middle object turns",
       [&] { middle->transform()->SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f)); },
       Vec3(9.0f, 2.6f, 0.0f), true, Vec3(5.0f, 0.0f, 4.0f)},
      {"the deck gets another parent",
       [&] { deck->transform()->SetParent(other->transform(), false); }, Vec3(-20.0f, 0.6f, 4.0f),
       true, Vec3(9.0f, 0.0f, 0.0f)},
  };
  const Vec3 down(0.0f, -1.0f, 0.0f), above(0.0f, 10.0f, 0.0f);
  for (const Case& c : cases) {
    c.apply();
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.deckTop + above, down, &hit, 20.0f)) << c.move;
    EXPECT_NEAR(hit.point.y, c.deckTop.y, 1e-3f) << c.move;
    if (c.sideways) {
      EXPECT_FALSE(Physics::Raycast(c.was + above, down, 20.0f)) << c.move;
    }
  }
}

// A region's rays meet exactly what full casts meet: among boxes side by side whose faces the
// probes run along (a road between two kerbs), a trigger, a falling body, and rays that leave
// the region.
TEST_F(PhysicsTest, RaysInARegionHitWhatFullCastsHit) {
  Box("Road", Vec3(0.0f, -0.5f, 0.0f), Vec3(7.0f, 1.0f, 40.0f), 0.0f);
  Box("KerbLeft", Vec3(-3.75f, 0.15f, 0.0f), Vec3(0.5f, 0.3f, 40.0f), 0.0f);
  Box("KerbRight", Vec3(3.75f, 0.15f, 0.0f), Vec3(0.5f, 0.3f, 40.0f), 0.0f);
  Box("Fog", Vec3(0.0f, 1.0f, 5.0f), Vec3(4.0f), 0.0f)
      ->GetComponent<BoxCollider>()
      ->SetIsTrigger(true);
  Box("Crate", Vec3(1.0f, 3.0f, -5.0f), Vec3(1.0f), 10.0f);
  Step(10);
  const RaycastRegion region(Vec3(-8.0f, -6.0f, -10.0f), Vec3(8.0f, 7.0f, 10.0f));
  int hits = 0;
  auto expectSame = [&](Vec3 from, Vec3 direction, float length) {
    RaycastHit full, narrowed;
    const bool a = Physics::Raycast(from, direction, &full, length);
    const bool b = region.Raycast(from, direction, &narrowed, length);
    ASSERT_EQ(a, b) << from.x << " " << from.y << " " << from.z;
    if (!a) return;
    ++hits;
    EXPECT_EQ(narrowed.collider, full.collider) << from.x;
    EXPECT_FLOAT_EQ(narrowed.distance, full.distance) << from.x;
  };
  // Down across the road every quarter metre, on the kerbs' faces too (x = ±3.5, ±4).
  for (float z : {-5.0f, 0.0f, 5.0f})
    for (float x = -6.0f; x <= 6.0f; x += 0.25f)
      expectSame(Vec3(x, 6.0f, z), Vec3(0, -1, 0), 11.0f);
  // Along the road, and out of the region's box (cast against the whole world).
  expectSame(Vec3(0.0f, 0.1f, -9.0f), Vec3(0, 0, 1), 18.0f);
  expectSame(Vec3(3.0f, 0.1f, 0.0f), Vec3(1, 0, 0), 30.0f);
  expectSame(Vec3(0.0f, 20.0f, 0.0f), Vec3(0, -1, 0), 40.0f);
  EXPECT_GT(hits, 50);
}
