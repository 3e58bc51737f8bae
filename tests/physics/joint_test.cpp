// Ragdoll joints: limbs stay joined at their pivots within their swing limits, and a joint
// survives its bodies leaving and coming back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A 1 m capsule limb hanging from its object's origin along the object's -y.
  GameObject* Limb(const char* name, Transform* parent, const Vec3& localPos,
                   Rigidbody* connectTo) {
    GameObject* o = scene().CreateObject(name, parent);
    o->transform()->SetLocalPosition(localPos);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetHeight(1.0f);
    capsule->SetCenter(Vec3(0.0f, -0.5f, 0.0f));
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->SetCenterOfMass(Vec3(0.0f, -0.5f, 0.0f));
    body->SetIsKinematic(true);
    if (connectTo) {
      auto* joint = o->AddComponent<CharacterJoint>();
      joint->SetConnectedBody(connectTo);
      joint->SetSwingLimit(30.0f);
    }
    return o;
  }

  // An anchor held in the air with an arm of two limbs pointing along +x.
  void BuildArm() {
    anchor = Box("Anchor", Vec3(0.0f, 5.0f, 0.0f), Vec3(0.2f), 5.0f);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    upper = Limb("Upper", anchor->transform(), Vec3(0.0f), anchor->GetComponent<Rigidbody>());
    upper->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    lower = Limb("Lower", upper->transform(), Vec3(0.0f, -1.0f, 0.0f),
                 upper->GetComponent<Rigidbody>());
  }

  void GoLimp() {
    upper->GetComponent<Rigidbody>()->SetIsKinematic(false);
    lower->GetComponent<Rigidbody>()->SetIsKinematic(false);
  }

  static Vec3 Tip(GameObject* limb) {
    return limb->transform()->TransformPoint(Vec3(0.0f, -1.0f, 0.0f));
  }

  GameObject* anchor = nullptr;
  GameObject* upper = nullptr;
  GameObject* lower = nullptr;
};

float DegreesBetween(const Vec3& a, const Vec3& b) {
  float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

TEST_F(JointTest, LimbsGoingLimpStayJoinedAndSwingNoFurtherThanTheirLimit) {
  BuildArm();
  // A limb with no joint beside it, to show what the joint prevents.
  GameObject* loose = Limb("Loose", anchor->transform(), Vec3(0.0f, 0.0f, 1.0f), nullptr);
  Step(10);  // riding: everything kinematic, the joints take hold in this pose
  EXPECT_TRUE(upper->GetComponent<CharacterJoint>()->holding());
  EXPECT_TRUE(lower->GetComponent<CharacterJoint>()->holding());
  EXPECT_NEAR(glm::length(Tip(upper) - Vec3(1.0f, 5.0f, 0.0f)), 0.0f, 1e-3f);

  GoLimp();
  loose->GetComponent<Rigidbody>()->SetIsKinematic(false);
  Step(150);  // 3 s of hanging under gravity

  const Vec3 pivot = anchor->transform()->position();
  EXPECT_LT(glm::length(upper->transform()->position() - pivot), 0.03f);
  EXPECT_LT(glm::length(lower->transform()->position() - Tip(upper)), 0.03f);
  // Gravity pulls the arm down from the horizontal, but only as far as the swing limit allows.
  const Vec3 upperDir = Tip(upper) - upper->transform()->position();
  EXPECT_GT(DegreesBetween(upperDir, Vec3(1.0f, 0.0f, 0.0f)), 10.0f);
  EXPECT_LT(DegreesBetween(upperDir, Vec3(1.0f, 0.0f, 0.0f)), 36.0f);
  EXPECT_LT(DegreesBetween(Tip(lower) - lower->transform()->position(), upperDir), 36.0f);
  EXPECT_LT(loose->transform()->position().y, 0.0f);  // fell away
}

TEST_F(JointTest, AJoinedBodyLeavingTheWorldReleasesTheJointWhichHoldsAgainWhenItIsBack) {
  BuildArm();
  Step(2);
  GoLimp();
  auto* upperJoint = upper->GetComponent<CharacterJoint>();
  auto* lowerJoint = lower->GetComponent<CharacterJoint>();

  upper->GetComponent<Rigidbody>()->SetEnabled(false);
  EXPECT_FALSE(upperJoint->holding());
  EXPECT_FALSE(lowerJoint->holding());
  Step(5);
  upper->GetComponent<Rigidbody>()->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(upperJoint->holding());
  EXPECT_TRUE(lowerJoint->holding());

  // The parent of the chain destroyed outright: the limbs go with it, nothing dangles.
  scene().Destroy(anchor);
  Step(5);
  EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(JointTest, AJointWithNothingToHoldSaysSoOnceAndLetsItsLimbFall) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  GameObject* limb = Limb("Lonely", nullptr, Vec3(0.0f, 5.0f, 0.0f), nullptr);
  limb->AddComponent<CharacterJoint>();
  limb->GetComponent<Rigidbody>()->SetIsKinematic(false);
  Step(30);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count("joint on 'Lonely' has no connected body; it holds nothing"), 1);
  EXPECT_FALSE(limb->GetComponent<CharacterJoint>()->holding());
  EXPECT_LT(limb->transform()->position().y, 4.0f);
}

}  // namespace
}  // namespace engine::testing
