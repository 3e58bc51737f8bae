// Rigid bodies: resting, kinematic switching, rotation freezes, centre of mass, forces.
#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

// Brings angles above 180 down to negative ones, so 359 becomes -1 and a slight roll either way
// compares as close to 0.
float Roll(const Transform* t) {
  float z = t->eulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

TEST_F(PhysicsTest, BoxFallsOntoTheGroundAndRestsAtItsHalfHeight) {
  Ground();
  GameObject* box = Box("Box", Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f, 0.6f, 1.0f), 5.0f);
  // 150 steps of 0.02 s are 3 s; the fall of 2.7 m takes about 0.74 s, which leaves time to
  // settle.
  Step(150);
  EXPECT_NEAR(box->transform()->position().y, 0.3f, 0.02f);
  EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.01f);
  // Still at rest much later: no creep, no jitter.
  Vec3 settled = box->transform()->position();
  Step(100);
  EXPECT_LT(glm::length(box->transform()->position() - settled), 0.002f);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* ball = scene().CreateObject("Ball");
  ball->AddComponent<SphereCollider>();
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
  Step(1);
  // Written to the transform, not through the body, so the next step has to pick the new place up.
  // That step at 1 m/s then adds 0.02, hence 10.02 below.
  ball->transform()->SetPosition(Vec3(10.0f, 5.0f, 0.0f));
  Step(1);
  EXPECT_NEAR(ball->transform()->position().x, 10.02f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyIsMovedOnlyByCodeAndPushesDynamicBodies) {
  Ground();
  GameObject* pusher = Box("Pusher", Vec3(-2.0f, 0.5f, 0.0f), Vec3(1.0f), 10.0f);
  auto* kin = pusher->GetComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  GameObject* crate = Box("Crate", Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f);
  Step(10);
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f) << "no gravity when kinematic";
  for (int i = 0; i < 60; ++i) {
    // Each call asks for 0.03 m in a step of 0.02 s, so the body should report 1.5 m/s. The target
    // is counted from the current transform, so it relies on the step before having carried out
    // its move.
    kin->MovePosition(pusher->transform()->position() + Vec3(0.03f, 0.0f, 0.0f));
    Step(1);
    ASSERT_NEAR(kin->velocity().x, 0.03f / 0.02f, 1e-3f) << "moves carry their velocity";
  }
  EXPECT_NEAR(pusher->transform()->position().x, -2.0f + 60 * 0.03f, 1e-4f);
  // The pusher ends at -0.2 with its front face at 0.3, which puts the middle of a crate 1 m wide
  // at about 0.8 or beyond; the bound of 0.2 only asks for a clear push.
  EXPECT_GT(crate->transform()->position().x, 0.2f);
}

TEST_F(PhysicsTest, KinematicThenAtOnceDynamicAgainStopsTheBodyAndItFallsAgain) {
  GameObject* box = Box("Box", Vec3(0.0f, 50.0f, 0.0f), Vec3(1.0f), 2.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
  // 0.4 s of free fall gives about -3.9 m/s, so there is speed in both x and y for the toggle to
  // remove.
  Step(20);
  ASSERT_LT(rb->velocity().y, -3.0f);
  // A force asked for before the toggle goes with it (it would throw the box up otherwise).
  rb->AddForce(Vec3(0.0f, 500000.0f, 0.0f), ForceMode::Force);
  rb->SetIsKinematic(true);
  // Asked for while kinematic, this one must be lost as well. On 2 kg either force would add 5000
  // m/s in one step, so a leftover would show clearly below.
  rb->AddForce(Vec3(0.0f, 500000.0f, 0.0f), ForceMode::Force);
  rb->SetIsKinematic(false);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_LT(glm::length(rb->velocity()), 1e-6f);
  // Taken after the toggle: from a standstill, 0.2 s of gravity gives roughly 0.2 m, about twice
  // the drop asked for.
  float y = box->transform()->position().y;
  Step(10);
  EXPECT_LT(box->transform()->position().y, y - 0.1f) << "dynamic again: gravity acts";
  EXPECT_NEAR(box->transform()->position().x, rb->position().x, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, RollFreezeHoldsWhileTheBodyYawsAndPitches) {
  GameObject* g = Box("Board", Vec3(0.0f, 10.0f, 0.0f), Vec3(0.4f, 0.4f, 2.0f), 50.0f);
  auto* rb = g->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0.0f);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
  for (int i = 0; i < 200; ++i) {
    // Yaw and pitch on purpose, and push roll too: only the roll must stay at zero.
    rb->AddTorque(Vec3(40.0f * std::sin(i * 0.05f), 60.0f, 80.0f));
    // The lift acts 0.2 to the right of the middle and so pushes the roll a second way, by an
    // off-centre force instead of a torque.
    rb->AddForceAtPosition(Vec3(0.0f, 30.0f, 0.0f),
                           g->transform()->position() + g->transform()->right() * 0.2f);
    Step(1);
    // Checked after each step, as a roll that built up and went back would be missed at the end.
    ASSERT_NEAR(Roll(g->transform()), 0.0f, 0.5f) << "step " << i;
  }
  Vec3 e = g->transform()->eulerAngles();
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.5f) << "still free to yaw";
  EXPECT_NE(std::round(e.x), 0.0f) << "still free to pitch";
}

TEST_F(PhysicsTest, CentreOfMassShiftDecidesWhetherATiltedBlockTipsOver) {
  // With the centre in the middle, 0.5 in from the edge and 1 up, the block balances at atan(0.5 /
  // 1), about 26.6 degrees, so 20 falls back. Shifted by 0.45, just 0.05 is left and the limit
  // drops to about 2.9 degrees, so 20 is well past it.
  struct Case {
    Vec3 centreOfMass;
    bool tips;
  };
  // A 1 x 2 block leaning 20 degrees on its edge: with the centre of mass in the middle it
  // falls back; moved towards the lean it tips over.
  for (Case c : {Case{Vec3(0.0f), false}, Case{Vec3(-0.45f, 0.0f, 0.0f), true}}) {
    // Each case has its own runtime, so the block of the case before cannot get in the way.
    Runtime rt;
    rt.AddScene("Tip", [](Scene&) {});
    ASSERT_TRUE(rt.LoadSceneNow(0));
    Scene& s = *rt.activeScene();
    GameObject* ground = s.CreateObject("Ground");
    ground->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(50.0f, 1.0f, 50.0f));
    GameObject* block = s.CreateObject("Block");
    Quat lean = QuatFromEuler(Vec3(0.0f, 0.0f, 20.0f));
    // Rest the right-hand bottom edge on the ground.
    Vec3 edge(0.5f, -1.0f, 0.0f);
    block->transform()->SetRotation(lean);
    block->transform()->SetPosition(Vec3(0.0f, 0.001f, 0.0f) - lean * edge);
    block->AddComponent<BoxCollider>()->SetSize(Vec3(1.0f, 2.0f, 1.0f));
    auto* rb = block->AddComponent<Rigidbody>();
    rb->SetMass(10.0f);
    rb->SetCenterOfMass(c.centreOfMass);
    for (int i = 0; i < 200; ++i) rt.Frame(Time::kFixedDeltaTime);
    float tilt = std::fabs(Roll(block->transform()));
    if (c.tips)
      EXPECT_GT(tilt, 60.0f) << "centre of mass " << c.centreOfMass.x;
    else
      EXPECT_LT(tilt, 3.0f) << "centre of mass " << c.centreOfMass.x;
  }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirOwnRules) {
  // `Force` and `Impulse` are divided by the mass; `Force` and `Acceleration` are multiplied by
  // the 0.02 s step. In the order listed, 10 units on 2 kg give 0.1, 0.2, 5 and 10 m/s.
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // after one step, from 10 units on a 2 kg body
  };
  for (Case c :
       {Case{ForceMode::Force, 10.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10.0f * 0.02f},
        Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    GameObject* g = Box("Body", Vec3(0.0f, 100.0f, 0.0f), Vec3(1.0f), 2.0f);
    auto* rb = g->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->AddForce(Vec3(10.0f, 0.0f, 0.0f), c.mode);
    Step(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    // No new force is asked for before this step, so the speed holds only if the request was
    // dropped after its one use.
    Step(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-4f) << "continuous force lasts one step";
    // The next case puts its body at the same spot, so this one has to leave the world first.
    scene().Destroy(g);
    Step(1);
  }
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyAboveThemAndLeaveWithIt) {
  Ground();
  GameObject* root = Box("Root", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f), 3.0f);
  GameObject* child = scene().CreateObject("Outrigger", root->transform());
  child->transform()->SetLocalPosition(Vec3(2.0f, 0.0f, 0.0f));
  auto* childBox = child->AddComponent<BoxCollider>();
  EXPECT_EQ(childBox->attachedRigidbody(), root->GetComponent<Rigidbody>());
  Step(120);
  // Resting on both boxes: level, not tipped over the outrigger.
  EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.03f);
  // Switching the body off keeps the component, so the two lookups now differ: `attachedRigidbody`
  // still gives it, while `owner` no longer names a body.
  root->GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_EQ(childBox->attachedRigidbody(), root->GetComponent<Rigidbody>())
      << "the body test asks about the component, enabled or not";
  EXPECT_EQ(childBox->owner(), nullptr) << "but the collider is static now";
}

TEST_F(PhysicsTest, CollidersAndBodiesTakePartOnlyWhileEnabledAndActive) {
  GameObject* ground = Ground();
  GameObject* box = Box("Box", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f), 1.0f);
  GameObject* sleeper = scene().CreateObject("Sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<SphereCollider>();
  sleeper->AddComponent<Rigidbody>();
  EXPECT_EQ(world().bodyCount(), 1u) << "an inactive object's body waits for activation";
  EXPECT_EQ(world().colliderCount(), 2u);
  Step(60);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(30);
  EXPECT_LT(box->transform()->position().y, 0.0f) << "falls once the ground is switched off";
  // No step runs before the counts, so activation has to register the body and the collider at
  // once. The ground's collider is out by now; the two left are those of the box and the sleeper.
  sleeper->SetActive(true);
  EXPECT_EQ(world().bodyCount(), 2u);
  EXPECT_EQ(world().colliderCount(), 2u);
}

TEST_F(PhysicsTest, BodyBelowAnotherBodyKeepsItsOwnMotion) {
  // Registered child first, as a ragdoll's limbs may be: each must fall by its own motion only.
  GameObject* hips = scene().CreateObject("Hips");
  hips->transform()->SetPosition(Vec3(0.0f, 50.0f, 0.0f));
  GameObject* thigh = scene().CreateObject("Thigh", hips->transform());
  // Starts at world height 49. If the parent's fall were added to its own, it would drop twice as
  // far, about 9.8 instead of 4.9.
  thigh->transform()->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
  thigh->AddComponent<SphereCollider>()->SetRadius(0.2f);
  thigh->AddComponent<Rigidbody>();
  hips->AddComponent<SphereCollider>()->SetRadius(0.2f);
  hips->AddComponent<Rigidbody>();
  Step(50);
  float fallen = 0.5f * 9.81f * 1.0f;  // one second of free fall
  EXPECT_NEAR(hips->transform()->position().y, 50.0f - fallen, 0.15f);
  EXPECT_NEAR(thigh->transform()->position().y, 49.0f - fallen, 0.15f);
  EXPECT_NEAR(thigh->GetComponent<Rigidbody>()->position().y, thigh->transform()->position().y,
              1e-4f);
}

TEST_F(PhysicsTest, MeshOnADynamicBodyUsesItsHullAndRestsOnIt) {
  Ground();
  GameObject* wedge = scene().CreateObject("Wedge");
  wedge->transform()->SetPosition(Vec3(0.0f, 2.0f, 0.0f));
  // A 1 m cube given as a mesh; as a hull it rests on a face, half a metre up.
  std::vector<Vec3> v;
  // The bits of i pick the corner, one each for x, y and z: 5 is (0.5, -0.5, 0.5). The index list
  // covers just the two faces at z -0.5 and 0.5, so the four sides come only from the hull over
  // the points.
  for (int i = 0; i < 8; ++i)
    v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  ASSERT_TRUE(
      wedge->AddComponent<MeshCollider>()->SetMesh(v, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7}));
  wedge->AddComponent<Rigidbody>()->SetMass(4.0f);
  Step(150);
  EXPECT_NEAR(wedge->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ScalingAnObjectRebuildsItsShapes) {
  Ground();
  GameObject* box = Box("Box", Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f);
  Step(60);
  box->transform()->SetLocalScale(Vec3(1.0f, 3.0f, 1.0f));
  // The box is now 3 high and should rest at 1.5. Starting at 1.6 leaves a gap of 0.1; left at 0.5
  // it would begin 1 m deep in the ground.
  box->transform()->SetPosition(Vec3(0.0f, 1.6f, 0.0f));
  Step(100);
  EXPECT_NEAR(box->transform()->position().y, 1.5f, 0.03f) << "rests on its new height";
}

TEST_F(PhysicsTest, TorqueModesTurnTheBodyByTheirOwnRules) {
  // Same rules as for forces, with inertia 2 in place of the mass: 3 units give 0.03, 0.06, 1.5
  // and 3 rad/s.
  struct Case {
    ForceMode mode;
    float spin;  // rad/s about y after one step, from 3 units on a body of inertia 2
  };
  // A 2 m sphere of 5 kg: inertia 2/5 * 5 * 1 = 2 about every axis.
  for (Case c :
       {Case{ForceMode::Force, 3.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 3.0f * 0.02f},
        Case{ForceMode::Impulse, 1.5f}, Case{ForceMode::VelocityChange, 3.0f}}) {
    GameObject* g = scene().CreateObject("Ball");
    g->transform()->SetPosition(Vec3(0.0f, 100.0f, 0.0f));
    g->AddComponent<SphereCollider>()->SetRadius(1.0f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(5.0f);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    rb->AddTorque(Vec3(0.0f, 3.0f, 0.0f), c.mode);
    Step(1);
    // The tolerance is 2 percent of the value, since the results range from 0.03 to 3 and one
    // fixed tolerance would be too loose for the small ones.
    EXPECT_NEAR(rb->angularVelocity().y, c.spin, 0.02f * c.spin) << static_cast<int>(c.mode);
    scene().Destroy(g);
    Step(1);
  }
}
