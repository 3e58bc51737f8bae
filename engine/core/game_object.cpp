/*
 * Keeps each object's cached activity flag in step with its ancestors and turns changes of that
 * flag into component hooks. SetActive refreshes the flags of the subtree first, then ActivateTree
 * or DeactivateTree walks it, an object's own components before its children. The created_ and
 * enableNotified_ flags keep a hook from running twice when these walks meet a component again.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  std::string path = name_;
  // Climbs to the root, putting each parent in front: "Resume" becomes "Pause/Resume", then
  // "Canvas/Pause/Resume".
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  // Reads the parent's cached flag, so the parent must be refreshed first; the recursion below
  // goes from the top down for that reason.
  const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // A subtree whose flag did not change has children whose flags did not either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* child : transform_.children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the refresh overwrites it. Under an inactive parent it is false before and after,
  // so no hooks run although activeSelf_ changed.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  // Every flag below is right before any hook runs: hooks look at other objects' activity.
  RefreshActiveInHierarchy();
  OnHierarchyActivityMaybeChanged(was);
}

void GameObject::OnHierarchyActivityMaybeChanged(bool wasActiveInHierarchy) {
  bool now = activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  if (now)
    ActivateTree();
  else
    DeactivateTree();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  // Set before activation, because the hooks reach the object and scene through owner_.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->MarkComponentsChanged();
  if (activeInHierarchy()) ActivateComponent(raw);
  return raw;
}

void GameObject::RemoveComponent(Component* c) {
  // Erasing the owning pointer destroys the component at once; neither OnDisable nor OnDestroy is
  // called here.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [c](const auto& p) { return p.get() == c; }),
                    components_.end());
  scene_->MarkComponentsChanged();
}

void GameObject::ActivateComponent(Component* c) {
  if (scene_->building() || c->destroyPending_) return;
  if (!c->created_) {
    // Set before the call, so an activation triggered from inside OnCreate does not run it a
    // second time.
    c->created_ = true;
    c->OnCreate();
  }
  // Checked after OnCreate, which may itself have disabled the component or deactivated the
  // object. A disabled component still gets OnCreate, but no OnEnable.
  if (c->enabled_ && !c->enableNotified_ && activeInHierarchy()) {
    c->enableNotified_ = true;
    scene_->MarkStartsPending();
    // The frame's passes walk only components enabled on active objects: this one joins them.
    scene_->MarkComponentsChanged();
    c->OnEnable();
  }
}

void GameObject::DeactivateComponent(Component* c) {
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    c->OnDisable();
  }
  // Runs even when OnDisable was not due: a component disabled earlier may still have sequences
  // going.
  scene_->sequences().StopAll(c);
}

void GameObject::ActivateTree() {
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy()) return;
    ActivateComponent(components_[i].get());
  }
  // Walks a copy, since hooks may change the child list; the parent test below skips a child that
  // was moved elsewhere meanwhile.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) {
    if (!activeInHierarchy()) return;
    GameObject* g = child->gameObject();
    if (g->activeSelf_ && child->parent() == &transform_) g->ActivateTree();
  }
}

void GameObject::DeactivateTree() {
  for (size_t i = 0; i < components_.size(); ++i) DeactivateComponent(components_[i].get());
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) {
    GameObject* g = child->gameObject();
    // A child switched off by itself was already inactive, so its subtree has nothing to shut
    // down.
    if (g->activeSelf_ && child->parent() == &transform_) g->DeactivateTree();
  }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Scene* s = ActiveScene();
  return s ? s->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Scene* s = ActiveScene();
  return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  Scene* s = ActiveScene();
  return s ? s->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
