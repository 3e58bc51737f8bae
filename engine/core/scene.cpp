/*
 * Runs a scene from its build through its frames to its teardown. Objects are created while the
 * scene is building, FinishBuilding() then wakes the active roots, and the frame passes walk
 * shared component lists that are rebuilt only after something has marked them stale. Destroy()
 * merely flags and queues; DestroyPending() later runs the hooks and frees the memory, so pointers
 * held by a pass under way stay valid. Unload() tears down objects first and systems last.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/frame_phases.h"
#include "engine/core/runtime.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  Unload();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  // Objects are held by pointer, so the address returned here stays valid when the vector grows.
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) {
    // A new object has no components yet, so attaching it runs no hooks.
    o->transform()->SetParent(parent, false);
  }
  componentsDirty_ = true;
  return o;
}

// The flag lets a repeated request return early, so an object is queued once. Its children are
// flagged only in DestroyNow(), and until then lookups by name or tag can still return them.
void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // A component leaves the updates at once; its hooks run at the end of the frame.
  pendingComponents_.push_back(component);
  component->destroyPending_ = true;
}

// A name containing a slash is always taken as a path. "Canvas/Pause/Resume" splits at index 6:
// roots named "Canvas" are tried in creation order, each asked for "Pause/Resume", and a root
// without a match gives way to the next root of that name.
GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
      if (o->transform()->parent() || o->name() != rootName || o->destroyPending()) continue;
      Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1));
      if (t && (includeInactive || t->gameObject()->activeInHierarchy())) return t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->name() == nameOrPath && !o->destroyPending() &&
        (includeInactive || o->activeInHierarchy()))
      return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy() && !o->destroyPending()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy() && !o->destroyPending()) out.push_back(o.get());
  return out;
}

// Returns a separate list, inactive roots included, so callers can run hooks that add objects
// without disturbing their loop.
std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform()->parent()) out.push_back(o.get());
  return out;
}

void Scene::FinishBuilding() {
  if (!building_) return;
  building_ = false;
  for (GameObject* root : RootObjects())
    if (root->activeSelf()) root->ActivateTree();
}

// A rebuild replaces the cached pointer and leaves the old lists untouched for whoever still holds
// them. A component enabled on an active object that overrides just Update lands in `all` and
// `update`; a disabled one lands in `all` alone, where RunStarts() does its own checks.
std::shared_ptr<const Scene::ComponentLists> Scene::ComponentSnapshot() {
  if (componentsDirty_ || !componentCache_) {
    auto lists = std::make_shared<ComponentLists>();
    for (auto& o : objects_) {
      for (auto& owned : o->components()) {
        Component* c = owned.get();
        lists->all.push_back(c);
        // Only a component enabled on an active object can run; one that becomes so marks
        // the lists stale, one that stops being so is skipped by the passes until then.
        if (!c->enableNotified_) continue;
        if (!c->KeepsBaseHook(Component::kPhysicsStepHook)) lists->physicsStep.push_back(c);
        if (!c->KeepsBaseHook(Component::kUpdateHook)) lists->update.push_back(c);
        if (!c->KeepsBaseHook(Component::kLateUpdateHook)) lists->lateUpdate.push_back(c);
      }
    }
    componentCache_ = std::move(lists);
    componentsDirty_ = false;
  }
  return componentCache_;
}

void Scene::RunStarts() {
  RR_ASSERT(!building_ && !unloaded_,
            "frames run on a scene between FinishBuilding() and Unload(): load it through the "
            "Runtime, or call FinishBuilding() once the builder has filled it");
  // Nothing became able to start since the last pass: the walk would find nothing to do.
  if (!startsPending_) return;
  // Cleared before the walk: a component enabled by some Start() sets it again and is picked up by
  // the next pass. Clearing it afterwards would lose that request.
  startsPending_ = false;
  const auto components = ComponentSnapshot();
  for (Component* c : components->all) {
    if (c->started_ || !c->created_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a component gets Start() once, and Runs() already accepts it from
    // here on.
    c->started_ = true;
    c->Start();
  }
}

void Scene::RunPhysicsStep(float dt) {
  RR_ASSERT(!building_ && !unloaded_,
            "frames run on a scene between FinishBuilding() and Unload(): load it through the "
            "Runtime, or call FinishBuilding() once the builder has filled it");
  {
    FramePhases::Scope timed(FramePhase::FixedHooks);
    const auto components = ComponentSnapshot();
    for (Component* c : components->physicsStep)
      if (Runs(c)) c->PhysicsStep();
  }
  // Walked by index because a step may call System<T>() for a new type, which grows the vector and
  // would invalidate iterators. A system added this way is stepped in the same loop.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
}

void Scene::RunUpdate() {
  RR_ASSERT(!building_ && !unloaded_,
            "frames run on a scene between FinishBuilding() and Unload(): load it through the "
            "Runtime, or call FinishBuilding() once the builder has filled it");
  // A component first enabled during this pass is not in the list taken here and waits for a later
  // one; a component disabled midway is skipped by Runs().
  const auto components = ComponentSnapshot();
  for (Component* c : components->update)
    if (Runs(c)) c->Update();
}

void Scene::RunSequences() {
  sequences_.ResumeDue();
  invokes_.RunDue();
}

void Scene::RunLateUpdate() {
  RR_ASSERT(!building_ && !unloaded_,
            "frames run on a scene between FinishBuilding() and Unload(): load it through the "
            "Runtime, or call FinishBuilding() once the builder has filled it");
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
  // Taken after the systems have run, so lists they marked stale are rebuilt before the LateUpdate
  // calls.
  const auto components = ComponentSnapshot();
  for (Component* c : components->lateUpdate)
    if (Runs(c)) c->LateUpdate();
}

void Scene::DestroyNow(GameObject* root) {
  // Collect the subtree, then run hooks, then free: hooks may still look at siblings.
  std::vector<GameObject*> doomed;
  // Parents come before their children, and later siblings before earlier ones: a root with
  // children A and B gives root, B, A.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    doomed.push_back(g);
    g->destroyPending_ = true;
    for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
  }
  for (GameObject* g : doomed) {
    for (auto& c : g->components()) {
      g->DeactivateComponent(c.get());
      invokes_.CancelAll(c.get());
      // OnDestroy goes only to components that were created, and the flag is cleared first so that
      // it cannot run twice.
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
      }
      c->life_.End();
    }
    g->life_.End();
  }
  // Must precede the erase, or a surviving parent would keep a pointer to a freed child. The erase
  // then removes the whole subtree in one pass, since each of its objects has ended its lifetime.
  root->transform()->DetachFromParent();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return !o->lifetime().Alive(); }),
                 objects_.end());
  componentsDirty_ = true;
}

void Scene::DestroyPending() {
  // Destroying may ask for more destruction (OnDestroy of one object destroying another).
  for (int round = 0; round < 8 && (!pendingObjects_.empty() || !pendingComponents_.empty());
       ++round) {
    std::vector<Component*> comps;
    // Swapped out so that requests made by hooks go into the emptied member, not the list being
    // walked. If A's OnDestroy destroys B, B goes in the next round; after eight rounds, whatever
    // is left waits for the next call.
    comps.swap(pendingComponents_);
    for (Component* c : comps) {
      if (!c->life_.Alive()) continue;
      GameObject* g = c->owner_;
      g->DeactivateComponent(c);
      invokes_.CancelAll(c);
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
      }
      c->life_.End();
      g->RemoveComponent(c);
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingObjects_);
    for (GameObject* g : objs)
      if (g->lifetime().Alive()) DestroyNow(g);
  }
}

void Scene::Unload() {
  if (unloaded_) return;
  // Set before any hook runs, so a nested call, or the destructor after an explicit Unload(),
  // returns at once.
  unloaded_ = true;
  for (GameObject* root : RootObjects())
    if (root->lifetime().Alive()) DestroyNow(root);
  sequences_.Clear();
  invokes_.Clear();
  objects_.clear();
  systemByType_.clear();
  // Systems last, newest first: older systems may be used by newer ones.
  while (!systems_.empty()) systems_.pop_back();
}

Scene* ActiveScene() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->activeScene() : nullptr;
}

// Goes to the scene that owns the object, which need not be the active one.
void Destroy(GameObject* object) {
  if (object) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
  if (component) component->scene()->Destroy(component);
}

}  // namespace engine
