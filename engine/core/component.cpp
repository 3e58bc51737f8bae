/*
 * Passes a component's queries to its owning object and its timed work to the scene's sequence and
 * invoke lists, with the component itself as the key for finding and stopping that work.
 * SetEnabled runs the enable hooks, either directly or through the owner. The forwarding calls use
 * owner_ unchecked, so the component must be attached first.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Transform* Component::transform() const {
  return owner_->transform();
}
Scene* Component::scene() const {
  return owner_->scene();
}
const std::string& Component::name() const {
  return owner_->name();
}
bool Component::CompareTag(std::string_view tag) const {
  return owner_->CompareTag(tag);
}

void Component::PhysicsStep() {
  ReachedBaseHook(kPhysicsStepHook);
}
void Component::Update() {
  ReachedBaseHook(kUpdateHook);
}
void Component::LateUpdate() {
  ReachedBaseHook(kLateUpdateHook);
}

void Component::ReachedBaseHook(HookBit hook) {
  // Once the bit is set the scene has already been told, so later calls through the base hook do
  // not mark the component lists again.
  if (KeepsBaseHook(hook)) return;
  baseHooks_ |= hook;
  // The scene's passes leave it out from their next walk on.
  if (owner_) owner_->scene()->MarkComponentsChanged();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object or while the scene is building, only the flag changes; ActivateComponent
  // reads it later.
  if (!owner_ || !owner_->activeInHierarchy() || owner_->scene()->building()) return;
  if (enabled) {
    owner_->ActivateComponent(this);
  } else if (enableNotified_) {
    // Cleared before the hook, so that an OnDisable which deactivates the object does not get
    // called again through DeactivateComponent.
    enableNotified_ = false;
    OnDisable();
  }
}

void Component::StartSequence(Sequence seq, std::string name) {
  if (!owner_->activeInHierarchy()) {
    // A sequence belongs to an active object; one started on an inactive object never runs.
    Log::Warning("sequence '" + name + "' not started: object '" + owner_->Path() +
                 "' is inactive");
    return;
  }
  scene()->sequences().Start(this, std::move(seq), std::move(name));
}

void Component::StopSequence(std::string_view name) {
  scene()->sequences().Stop(this, name);
}
void Component::StopAllSequences() {
  scene()->sequences().StopAll(this);
}
bool Component::IsSequenceRunning(std::string_view name) const {
  return owner_->scene()->sequences().IsRunning(this, name);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  // A repeat interval of zero is what sets this apart from InvokeRepeating.
  scene()->invokes().Add(this, std::move(name), delay, 0.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float first, float every,
                                std::function<void()> fn) {
  scene()->invokes().Add(this, std::move(name), first, every, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  scene()->invokes().Cancel(this, name);
}
void Component::CancelInvoke() {
  scene()->invokes().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return owner_->scene()->invokes().IsInvoking(this, name);
}

}  // namespace engine
