// Animator: the animation state of a character or a menu: named parameters that its animation
// controller reads, and inverse-kinematic goals for the two hands and the two feet.
//
// Parameters are float, bool and int values by name; each type has its own names, and a name
// that was never set reads as that type's default (0, false, 0).
//
// After every component's Update (and after the frame's sequences), each enabled animator on
// an active object runs its IK pass: OnAnimatorIK(0) on the started, enabled components of its
// own object, which place the goals and set their weights, then two-bone IK on each limb given
// with SetLimb. A goal keeps its position, rotation and weights from pass to pass until they are
// set again, so a goal that is given no new position in a pass keeps its last one; a goal that
// never got a position is not solved. Each pass starts from the limb's rest pose (its local
// rotations when SetLimb was called), as if the animation had just posed it, so weights below 1
// blend between that pose and the goal instead of creeping towards the goal frame by frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

enum class AvatarIKGoal { RightHand = 0, LeftHand = 1, RightFoot = 2, LeftFoot = 3 };

class Animator : public Component {
 public:
  static constexpr int kGoalCount = 4;

  // Parameters.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // IK goals, meant to be set from OnAnimatorIK. Weights are limited to 0..1.
  void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition);
  void SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  Quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
  bool HasIKPosition(AvatarIKGoal goal) const { return Goal(goal).hasPosition; }

  // Tells the animator which bones make up the limb a goal moves: the upper bone (shoulder or
  // hip), the lower bone (elbow or knee, a descendant of the upper) and the end bone (hand or
  // foot, a descendant of the lower). Their current local rotations become the rest pose.
  void SetLimb(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end);
  void ClearLimb(AvatarIKGoal goal);
  bool HasLimb(AvatarIKGoal goal) const;
  // Takes the limbs' current local rotations as their new rest pose.
  void CaptureRestPose();

  // Engine side: the frame's IK pass for this animator (see the header note).
  void RunIKPass();

  void OnEnable() override;

 private:
  struct GoalState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    bool hasPosition = false;
    bool hasRotation = false;
  };
  struct Limb {
    Ref<GameObject> upper, lower, end;
    Quat upperRest{1.0f, 0.0f, 0.0f, 0.0f};
    Quat lowerRest{1.0f, 0.0f, 0.0f, 0.0f};
    Quat endRest{1.0f, 0.0f, 0.0f, 0.0f};
    bool set = false;
  };

  GoalState& Goal(AvatarIKGoal goal) { return goals_[static_cast<int>(goal)]; }
  const GoalState& Goal(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }
  void CallIKReceivers();
  void SolveLimb(Limb& limb, const GoalState& goal);

  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, int> ints_;
  std::array<GoalState, kGoalCount> goals_{};
  std::array<Limb, kGoalCount> limbs_{};
};

}  // namespace engine
