/*
 * Keeps named animation parameters and bends registered three-bone limbs towards goals in world
 * space. SetLimb records the bones and their rest rotations, and the goal setters store targets
 * and weights. OnEnable registers the animator with the scene's AnimatorPass; RunIKPass lets the
 * components on the object set goals, then solves each limb from its rest pose. A pass does not
 * clear the goals, so they hold until changed.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/animator_pass.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// An unset name gives the fallback and adds no entry, as operator[] would.
template <class Map, class T>
T Lookup(const Map& map, std::string_view name, T fallback) {
  auto it = map.find(std::string(name));
  return it == map.end() ? fallback : it->second;
}

}  // namespace

// Floats, bools and integers live in separate maps, so one name can hold a value of each kind.
void Animator::SetFloat(std::string_view name, float value) {
  floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  return Lookup(floats_, name, 0.0f);
}
void Animator::SetBool(std::string_view name, bool value) {
  bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
  return Lookup(bools_, name, false);
}
void Animator::SetInteger(std::string_view name, int value) {
  ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
  return Lookup(ints_, name, 0);
}

// Has no effect on the limb until the position weight is above zero.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition) {
  GoalState& g = Goal(goal);
  g.position = worldPosition;
  g.hasPosition = true;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation) {
  GoalState& g = Goal(goal);
  // Normalized because the slerp in SolveLimb expects unit quaternions.
  g.rotation = glm::normalize(worldRotation);
  g.hasRotation = true;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetLimb(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end) {
  Limb& limb = limbs_[static_cast<int>(goal)];
  bool chain = upper && lower && end && lower != upper && end != lower && lower->IsChildOf(upper) &&
               end->IsChildOf(lower);
  if (!chain) {
    // Solving a chain whose bones do not hang from one another would tear the model apart.
    Log::Warning("animator on '" + gameObject()->Path() + "': limb " +
                 std::to_string(static_cast<int>(goal)) +
                 " ignored, its bones are missing or not a parent-child chain");
    // A rejected call also drops the limb set before it, so HasLimb turns false.
    limb = Limb();
    return;
  }
  limb.upper = upper->gameObject();
  limb.lower = lower->gameObject();
  limb.end = end->gameObject();
  // Whatever pose the bones have now becomes the rest pose, so they should stand at rest when this
  // is called.
  limb.upperRest = upper->localRotation();
  limb.lowerRest = lower->localRotation();
  limb.endRest = end->localRotation();
  limb.set = true;
}

void Animator::ClearLimb(AvatarIKGoal goal) {
  limbs_[static_cast<int>(goal)] = Limb();
}

bool Animator::HasLimb(AvatarIKGoal goal) const {
  const Limb& limb = limbs_[static_cast<int>(goal)];
  return limb.set && limb.upper && limb.lower && limb.end;
}

// Call this before the limbs are solved: afterwards the bones hold the solved pose, which would be
// recorded as rest.
void Animator::CaptureRestPose() {
  for (Limb& limb : limbs_) {
    if (!limb.set || !limb.upper || !limb.lower || !limb.end) continue;
    limb.upperRest = limb.upper->transform()->localRotation();
    limb.lowerRest = limb.lower->transform()->localRotation();
    limb.endRest = limb.end->transform()->localRotation();
  }
}

void Animator::OnEnable() {
  scene()->System<AnimatorPass>().Register(this);
}

void Animator::RunIKPass() {
  // Receivers run first so that the goals they set count in this same pass.
  CallIKReceivers();
  for (int i = 0; i < kGoalCount; ++i) SolveLimb(limbs_[i], goals_[i]);
}

void Animator::CallIKReceivers() {
  // Receivers may add components to the object; walk a copy of the list.
  std::vector<Component*> receivers;
  for (const auto& c : gameObject()->components()) receivers.push_back(c.get());
  // Checked at each turn, not while copying, because an earlier receiver may have disabled a later
  // one.
  for (Component* c : receivers)
    if (c->lifetime().Alive() && c->started() && c->isActiveAndEnabled()) c->OnAnimatorIK(0);
}

void Animator::SolveLimb(Limb& limb, const GoalState& goal) {
  if (!limb.set || !limb.upper || !limb.lower || !limb.end) return;
  Transform& upper = *limb.upper->transform();
  Transform& lower = *limb.lower->transform();
  Transform& end = *limb.end->transform();
  // Starting from rest keeps passes from adding up: at weight 0.5 an unreset limb would go half
  // way to its goal, then three quarters, and so on. It also returns a limb without active goals
  // to rest.
  upper.SetLocalRotation(limb.upperRest);
  lower.SetLocalRotation(limb.lowerRest);
  end.SetLocalRotation(limb.endRest);

  if (goal.hasPosition && goal.positionWeight > 0.0f) {
    // The weight moves the target, not the joint angles: 0.25 towards a goal 2 m from the resting
    // end aims 0.5 m along the way.
    Vec3 target = glm::mix(end.position(), goal.position, goal.positionWeight);
    SolveTwoBoneIK(upper, lower, end, target);
  }
  // Comes after the position solve, since turning the upper bones carries the end with them and
  // would spoil a world rotation set earlier.
  if (goal.hasRotation && goal.rotationWeight > 0.0f)
    end.SetRotation(glm::slerp(end.rotation(), goal.rotation, goal.rotationWeight));
}

}  // namespace engine
