// Euler angles, composition order and the transform hierarchy.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerTest, RoundTripsInto0To360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 370, 0}, {45, 10, 0}},
      {{80, 200, 300}, {80, 200, 300}},
      // Pitch past 90 comes back as pitch within -90..90 with yaw and roll turned half round.
      {{120, 0, 0}, {60, 180, 180}},
      // Upside down reads as roll 180, not pitch 180.
      {{180, 0, 0}, {0, 180, 180}},
      {{0, 0, 180}, {0, 0, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vec3 e = EulerFromQuat(QuatFromEuler(c.in));
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(std::fmod(e[i] - c.out[i] + 540.0f, 360.0f), 180.0f, 1e-2f);
  }
}

TEST(EulerTest, ComposesYawPitchRollWithRollFirst) {
  // Roll 90 then yaw 90: the local up axis (0,1,0) rolls to (-1,0,0), then yaws to (0,0,1).
  Quat q = QuatFromEuler({0, 90, 90});
  ExpectVecNear(q * Vec3(0, 1, 0), {0, 0, 1});
  // Positive yaw turns forward towards +x (left-handed, y up).
  ExpectVecNear(QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  // Positive pitch tips the nose down.
  ExpectVecNear(QuatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
}

TEST(EulerTest, WithoutRollKeepsTheLookAndLevelsTheHorizon) {
  // Rolled, pitched and rolled, and over the top of a flip (upside down, looking back).
  for (const Vec3& euler : {Vec3(0, 0, 30), Vec3(20, 40, 170), Vec3(150, 10, 0), Vec3(0, 90, 0)}) {
    SCOPED_TRACE(euler.x + euler.y + euler.z);
    const Quat q = QuatFromEuler(euler);
    const Quat level = WithoutRoll(q);
    EXPECT_NEAR(glm::dot(level * Vec3(0, 0, 1), q * Vec3(0, 0, 1)), 1.0f, 1e-5f) << "same look";
    EXPECT_NEAR((level * Vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "right axis level";
    EXPECT_GT((level * Vec3(0, 1, 0)).y, 0.0f) << "the sky above";
  }
  const Quat down = QuatFromEuler({90, 30, 45});
  EXPECT_EQ(WithoutRoll(down), down) << "straight down has no horizon to level";
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPose) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  Scene& s = *rt.activeScene();
  Transform* parent = s.CreateObject("p")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  Transform* child = s.CreateObject("c")->transform();
  child->SetPosition({10, 0, 5});
  child->SetParent(parent, true);
  ExpectVecNear(child->position(), {10, 0, 5});
  ExpectVecNear(child->localPosition(), {-5, 0, 0});
  ExpectVecNear(parent->TransformPoint({0, 0, 1}), {11, 0, 0});
  ExpectVecNear(parent->InverseTransformPoint({11, 0, 0}), {0, 0, 1});
  ExpectVecNear(parent->forward(), {1, 0, 0});
  ExpectVecNear(parent->right(), {0, 0, -1});
  child->SetParent(nullptr, false);
  ExpectVecNear(child->position(), {-5, 0, 0});
  child->SetParent(parent, false);
  parent->SetParent(child);  // a cycle is refused
  EXPECT_EQ(parent->parent(), nullptr);
}

// The world pose is kept between changes; every kind of change above a transform must reach
// it. Checked against the pose composed from the chain's local poses.
TEST(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  Scene& s = *rt.activeScene();
  Transform* a = s.CreateObject("a")->transform();
  Transform* b = s.CreateObject("b", a)->transform();
  Transform* c = s.CreateObject("c", b)->transform();
  Transform* other = s.CreateObject("other")->transform();
  other->SetPosition({0, 5, 0});
  c->SetLocalPosition({1, 2, 3});
  auto composed = [](const Transform* t) {
    Mat4 m(1.0f);
    for (; t; t = t->parent())
      m = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
          glm::scale(Mat4(1.0f), t->localScale()) * m;
    return m;
  };
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"grandparent moved",
       [&] {
         a->SetPosition({10, 0, 0});
       }},
      {"parent turned",
       [&] {
         b->SetLocalEulerAngles({0, 90, 0});
       }},
      {"grandparent scaled",
       [&] {
         a->SetLocalScale({2, 2, 2});
       }},
      {"parent moved under another", [&] { b->SetParent(other, false); }},
      {"old grandparent moved (no longer above)",
       [&] {
         a->SetPosition({-3, 0, 0});
       }},
      {"new grandparent turned",
       [&] {
         other->Rotate({0, 0, 30});
       }},
      {"itself made a root", [&] { c->SetParent(nullptr, true); }},
  };
  for (const auto& step : changes) {
    SCOPED_TRACE(step.change);
    // Read first, so that a stale cached pose would be what the next read returns.
    (void)c->position();
    (void)c->InverseTransformPoint({0, 0, 0});
    step.apply();
    const Mat4 m = composed(c);
    ExpectVecNear(c->position(), Vec3(m[3]), 1e-4f);
    ExpectVecNear(c->InverseTransformPoint(Vec3(m * Vec4(1, 1, 1, 1))), {1, 1, 1}, 1e-3f);
    ExpectVecNear(c->forward(), glm::normalize(Vec3(m * Vec4(0, 0, 1, 0))), 1e-4f);
  }
}

TEST(TransformTest, RotateAroundMovesAndTurns) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  Transform* t = rt.activeScene()->CreateObject("t")->transform();
  t->SetPosition({1, 0, 0});
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectVecNear(t->position(), {0, 0, -1});
  ExpectVecNear(t->eulerAngles(), {0, 90, 0});
}

}  // namespace
