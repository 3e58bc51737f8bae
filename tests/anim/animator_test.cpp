// Animator parameters, the IK pass's place in the frame, and two-bone IK on a small arm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Checks typed animator parameters, when the IK callback runs within a frame, and how a two-bone
// limb is bent to reach a goal. The frame tests load a scene and step the runtime, while
// components append their callbacks to this shared list, whose order is then compared. The limb
// tests build a small arm and either call the solver directly or go through an Animator, which
// blends by weight. The list and the engine clock outlive a test, so the fixture resets both
// first.
std::vector<std::string> g_calls;

// Writes each engine callback to the shared list under its own id, so the order can be read across
// objects.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Start() override { StartSequence(Resume(), "resume"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  void OnAnimatorIK(int layer) override {
    g_calls.push_back(id_ + ".OnAnimatorIK" + std::to_string(layer));
  }

 private:
  Sequence Resume() {
    // Waits before it writes, so the frame that starts the sequence leaves no entry and the next
    // one leaves the first.
    for (;;) {
      co_await NextFrame();
      g_calls.push_back(id_ + ".sequence");
    }
  }
  std::string id_;
};

// Places the right-hand goal once, on the first pass only.
class PlaceOnce : public Component {
 public:
  Vec3 goal{0.0f};
  int passes = 0;
  void OnAnimatorIK(int) override {
    auto* animator = GetComponent<Animator>();
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    // Counts each pass but sets the position only when the old count was 0. The weight is set on
    // every pass, so later passes still pull towards a goal that is no longer refreshed.
    if (passes++ == 0) animator->SetIKPosition(AvatarIKGoal::RightHand, goal);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    g_calls.clear();
  }
};

// For tests that build their objects after load: a runtime with one empty scene loaded.
class AnimatorInEmptySceneTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    rt.AddScene("S", [](Scene&) {});
    // Loads at once and not at the next frame, so scene() has an active scene to return when the
    // test body starts.
    rt.LoadSceneNow(0);
  }
  Scene& scene() { return *rt.activeScene(); }
  Runtime rt;
};

// shoulder at the origin, elbow 1 m along x, hand 1 m further: a straight 2 m arm, with a
// slight bend so the solver knows which way the elbow goes.
struct Arm {
  Transform* shoulder;
  Transform* elbow;
  Transform* hand;
};

// Each joint is a child of the one before, so turning the shoulder carries the elbow and hand
// along. The ten-degree bend brings the hand to about 1.99 m from the shoulder instead of 2 m.
Arm MakeArm(Scene& s, GameObject* root) {
  GameObject* shoulder = s.CreateObject("shoulder", root->transform());
  GameObject* elbow = s.CreateObject("elbow", shoulder->transform());
  GameObject* hand = s.CreateObject("hand", elbow->transform());
  elbow->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
  elbow->transform()->SetLocalEulerAngles({0.0f, -10.0f, 0.0f});
  hand->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
  return {shoulder->transform(), elbow->transform(), hand->transform()};
}

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  // Measures the distance between the points, so the tolerance limits the error of all three axes
  // together.
  EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ")";
}

TEST_F(AnimatorInEmptySceneTest, ParametersKeepTheirTypeAndUnknownNamesReadAsDefaults) {
  Animator* a = scene().CreateObject("rider")->AddComponent<Animator>();
  EXPECT_EQ(a->GetFloat("speed"), 0.0f);
  EXPECT_FALSE(a->GetBool("grounded"));
  EXPECT_EQ(a->GetInteger("MMTransition"), 0);

  a->SetFloat("speed", -12.5f);
  a->SetBool("grounded", true);
  a->SetInteger("MMTransition", 3);
  a->SetFloat("shared", 2.0f);
  EXPECT_EQ(a->GetFloat("speed"), -12.5f);
  EXPECT_TRUE(a->GetBool("grounded"));
  EXPECT_EQ(a->GetInteger("MMTransition"), 3);
  // One name, separate values per type.
  EXPECT_FALSE(a->GetBool("shared"));
  EXPECT_EQ(a->GetInteger("shared"), 0);
  a->SetBool("grounded", false);
  EXPECT_FALSE(a->GetBool("grounded"));
}

TEST_F(AnimatorTest, IKPassRunsAfterUpdatesAndSequencesBeforeLateUpdateOnlyOnItsObject) {
  Runtime rt;
  rt.AddScene("S", [](Scene& s) {
    GameObject* rider = s.CreateObject("rider");
    rider->AddComponent<Recorder>("rider");
    rider->AddComponent<Animator>();
    // Has no Animator, so it must get updates but no IK call.
    s.CreateObject("other")->AddComponent<Recorder>("other");
  });
  rt.LoadSceneNow(0);
  rt.Frame(0.01);  // starts the sequences
  g_calls.clear();
  rt.Frame(0.01);
  // Each phase finishes for both objects before the next begins. LateUpdate comes after the IK
  // pass and so sees the solved pose.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"rider.Update", "other.Update", "rider.sequence",
                                               "other.sequence", "rider.OnAnimatorIK0",
                                               "rider.LateUpdate", "other.LateUpdate"}));
}

TEST_F(AnimatorTest, NoIKCallsFromADisabledAnimatorOrToADisabledReceiver) {
  Runtime rt;
  Animator* animator = nullptr;
  Recorder* first = nullptr;
  // The builder fills these locals when the scene loads, so they are null until LoadSceneNow has
  // run.
  rt.AddScene("S", [&](Scene& s) {
    GameObject* rider = s.CreateObject("rider");
    first = rider->AddComponent<Recorder>("a");
    rider->AddComponent<Recorder>("b");
    animator = rider->AddComponent<Animator>();
  });
  rt.LoadSceneNow(0);
  // Returns the IK entries and empties the whole list, so each check sees only the frames run
  // since the previous one.
  auto ikCalls = [] {
    std::vector<std::string> out;
    for (auto& c : g_calls)
      if (c.find("IK") != std::string::npos) out.push_back(c);
    g_calls.clear();
    return out;
  };
  rt.Frame(0.01);
  EXPECT_EQ(ikCalls(), (std::vector<std::string>{"a.OnAnimatorIK0", "b.OnAnimatorIK0"}));
  first->SetEnabled(false);
  rt.Frame(0.01);
  EXPECT_EQ(ikCalls(), (std::vector<std::string>{"b.OnAnimatorIK0"}));
  animator->SetEnabled(false);
  rt.Frame(0.01);
  EXPECT_TRUE(ikCalls().empty());
  animator->SetEnabled(true);
  rt.Frame(0.01);
  // Enabling the animator again does not wake the first recorder, which is still disabled.
  EXPECT_EQ(ikCalls(), (std::vector<std::string>{"b.OnAnimatorIK0"}));
}

TEST_F(AnimatorInEmptySceneTest, TwoBoneIKPutsTheHandOnReachableGoalsAndKeepsBoneLengths) {
  Scene& s = scene();
  GameObject* root = s.CreateObject("root");
  // Moves and turns the root, so a solver that mixed up local and world space would miss the
  // goals.
  root->transform()->SetPosition({3.0f, 1.0f, -2.0f});
  root->transform()->SetEulerAngles({0.0f, 40.0f, 15.0f});
  // Distances from the shoulder run from about 0.32 m to 1.9 m. Two bones of 1 m can reach
  // anything up to 2 m, so each goal must be met exactly.
  const Vec3 targets[] = {{0.5f, 1.2f, 0.3f},
                          {-1.0f, 0.2f, 1.0f},
                          {0.0f, 0.0f, 1.9f},
                          {1.2f, -0.4f, -0.2f},
                          {0.3f, 0.1f, 0.0f}};
  for (const Vec3& local : targets) {
    // A new arm for each goal, so no solve starts from the pose left by the one before.
    Arm arm = MakeArm(s, root);
    Vec3 target = root->transform()->TransformPoint(local);
    SolveTwoBoneIK(*arm.shoulder, *arm.elbow, *arm.hand, target);
    ExpectNear(arm.hand->position(), target);
    EXPECT_NEAR(glm::length(arm.elbow->position() - arm.shoulder->position()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(arm.hand->position() - arm.elbow->position()), 1.0f, 1e-4f);
  }
}

TEST_F(AnimatorInEmptySceneTest, AGoalOutOfReachStraightensTheArmTowardsIt) {
  Scene& s = scene();
  Arm arm = MakeArm(s, s.CreateObject("root"));
  SolveTwoBoneIK(*arm.shoulder, *arm.elbow, *arm.hand, {0.0f, 5.0f, 0.0f});
  // The goal is 5 m up and the arm is 2 m long, so the hand stops at 2 m on the line to it, with
  // the elbow halfway.
  ExpectNear(arm.hand->position(), {0.0f, 2.0f, 0.0f});
  // The tolerance is wider because an almost straight arm magnifies small errors: a hand 0.0001 m
  // short of full reach already puts the elbow about 0.01 m off the line.
  ExpectNear(arm.elbow->position(), {0.0f, 1.0f, 0.0f}, 1e-2f);
}

TEST_F(AnimatorTest, AnimatorSolvesItsLimbAndAGoalWithoutANewPositionKeepsTheLastOne) {
  Runtime rt;
  PlaceOnce* placer = nullptr;
  Arm arm{};
  rt.AddScene("S", [&](Scene& s) {
    GameObject* rider = s.CreateObject("rider");
    arm = MakeArm(s, rider);
    placer = rider->AddComponent<PlaceOnce>();
    placer->goal = {1.0f, 1.0f, 0.0f};
    rider->AddComponent<Animator>()->SetLimb(AvatarIKGoal::RightHand, arm.shoulder, arm.elbow,
                                             arm.hand);
  });
  rt.LoadSceneNow(0);
  // The arm is filled in during the load, and its shoulder hangs directly under the rider, which
  // carries the animator.
  Animator* animator = arm.shoulder->parent()->gameObject()->GetComponent<Animator>();
  rt.Frame(0.01);
  ExpectNear(arm.hand->position(), {1.0f, 1.0f, 0.0f});
  // Later passes set no position: the hand stays on the goal even when the body moves.
  arm.shoulder->parent()->SetPosition({0.0f, 0.5f, 0.0f});
  rt.RunFrames(3, 0.01);
  // One pass from the first frame and three more, of which only the first placed the goal. The
  // goal is kept in world space: a hand carried along with the body would end at y = 1.5.
  EXPECT_EQ(placer->passes, 4);
  ExpectNear(animator->GetIKPosition(AvatarIKGoal::RightHand), {1.0f, 1.0f, 0.0f});
  ExpectNear(arm.hand->position(), {1.0f, 1.0f, 0.0f});
}

TEST_F(AnimatorInEmptySceneTest, WeightsBlendFromTheRestPoseWithoutCreeping) {
  Scene& s = scene();
  GameObject* rider = s.CreateObject("rider");
  Arm arm = MakeArm(s, rider);
  Animator* animator = rider->AddComponent<Animator>();
  animator->SetLimb(AvatarIKGoal::LeftHand, arm.shoulder, arm.elbow, arm.hand);
  // Taken before any pass runs, as this is the pose that partial weights blend from.
  const Vec3 rest = arm.hand->position();
  const Vec3 goal{0.0f, 1.5f, 0.5f};
  animator->SetIKPosition(AvatarIKGoal::LeftHand, goal);
  const Quat turned = AngleAxis(90.0f, {0, 0, 1});
  animator->SetIKRotation(AvatarIKGoal::LeftHand, turned);

  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.0f);
  animator->RunIKPass();
  ExpectNear(arm.hand->position(), rest);

  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
  // Three passes must give the same result as one. Blending from the previous result instead would
  // cover half of what is left each time and end seven eighths of the way to the goal.
  for (int pass = 0; pass < 3; ++pass) animator->RunIKPass();
  ExpectNear(arm.hand->position(), glm::mix(rest, goal, 0.5f));

  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 7.0f);  // limited to 1
  animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
  animator->RunIKPass();
  ExpectNear(arm.hand->position(), goal);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; 1 means equal.
  EXPECT_NEAR(std::abs(glm::dot(arm.hand->rotation(), turned)), 1.0f, 1e-4f);
}

TEST_F(AnimatorInEmptySceneTest, ALimbWhoseBonesAreNotAChainIsRefusedWithAWarning) {
  Scene& s = scene();
  GameObject* rider = s.CreateObject("rider");
  Arm arm = MakeArm(s, rider);
  Animator* animator = rider->AddComponent<Animator>();
  // Keeps the expected warnings off the console while the capture still collects them.
  Log::SetConsoleEnabled(false);
  LogCapture log;
  animator->SetLimb(AvatarIKGoal::RightFoot, arm.hand, arm.elbow, arm.shoulder);  // upside down
  // One bone given as both upper and middle joint leaves no upper segment to turn.
  animator->SetLimb(AvatarIKGoal::LeftFoot, arm.shoulder, arm.shoulder, arm.hand);
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(animator->HasLimb(AvatarIKGoal::RightFoot));
  EXPECT_FALSE(animator->HasLimb(AvatarIKGoal::LeftFoot));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("animator on 'rider'"));
  const Vec3 before = arm.hand->position();
  // A goal at full weight on a refused limb must move nothing.
  animator->SetIKPosition(AvatarIKGoal::RightFoot, {0.0f, 1.0f, 0.0f});
  animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.0f);
  animator->RunIKPass();
  ExpectNear(arm.hand->position(), before);
}

}  // namespace
