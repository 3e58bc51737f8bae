// Component: the base of every behaviour attached to a GameObject.
//
// Lifecycle hooks, all no-ops by default, in the order the engine calls them:
//   OnCreate   once, when the object is first active in the hierarchy;
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first PhysicsStep or Update;
//   PhysicsStep, Update, LateUpdate   every fixed step / frame while enabled and active;
//   OnDisable  when it stops being enabled and active; OnDestroy when it is destroyed.
// Contact hooks (OnTriggerEnter/Exit, OnCollisionEnter) come from the physics world and
// OnAnimatorIK from the animator of the same object. Disabling a component stops its updates
// but not its sequences; deactivating or destroying its object ends them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  Scene* scene() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed sequences owned by this component (see sequence.h).
  void StartSequence(Sequence seq, std::string name = {});
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  // Named timed calls on game time: once after `delay`, or every `every` seconds after `first`.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float first, float every, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  Lifetime& lifetime() { return life_; }
  const Lifetime& lifetime() const { return life_; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions do nothing, and a component that keeps them is taken off that hook's
  // pass once it has been called (an override need not call them).
  virtual void PhysicsStep();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  // The per-frame hooks, as bits of baseHooks_: set once the hook's base version has run.
  enum HookBit : unsigned char { kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  void ReachedBaseHook(HookBit hook);
  bool KeepsBaseHook(HookBit hook) const { return (baseHooks_ & hook) != 0; }

  GameObject* owner_ = nullptr;
  unsigned char baseHooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;         // OnCreate has run
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable yet
  bool started_ = false;
  bool destroyPending_ = false;
  Lifetime life_;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
