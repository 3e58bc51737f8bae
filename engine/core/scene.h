// Scene: the objects of one loaded scene, its sequences, timed calls and systems.
//
// A scene is filled by a builder function while `building()` is true; lifecycle hooks are held
// back until the builder returns, then every active object's components get OnCreate and
// OnEnable (all before any Start). The Runtime drives the frame phases declared at the bottom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_runner.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/core/sequence_runner.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool building() const { return building_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame (children go with their parent).
  void Destroy(GameObject* object);
  void Destroy(Component* component);

  // First object by name anywhere (active only unless `includeInactive`), or by slash path
  // from a root object ("Canvas/Pause/Resume").
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // First live, active and enabled component of type T, in creation order.
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  template <class T>
  T& System();

  SequenceRunner& sequences() { return sequences_; }
  InvokeRunner& invokes() { return invokes_; }
  // Ends with the scene, so a Ref<Scene> held elsewhere (an overlay list) reads empty after.
  Lifetime& lifetime() { return life_; }

  // Engine side: the Runtime's frame phases.
  void FinishBuilding();
  void RunStarts();
  void RunPhysicsStep(float dt);
  void RunUpdate();
  void RunSequences();
  void RunLateUpdate();
  void DestroyPending();
  void Unload();
  void MarkComponentsChanged() { componentsDirty_ = true; }
  // A component became able to start (it was enabled on an active object).
  void MarkStartsPending() { startsPending_ = true; }

 private:
  using ComponentList = std::vector<Component*>;
  // Every component in object order, and those each per-frame pass calls: the ones enabled on
  // an active object, but not those known to keep the hook's empty base version (a level
  // holds thousands of components on objects that are inactive, and most components have
  // one or two hooks of the three). The lists are shared, not copied, by the frame's loops; a
  // change makes new ones, so a loop that is under way keeps walking the list it took.
  struct ComponentLists {
    ComponentList all, physicsStep, update, lateUpdate;
  };
  std::shared_ptr<const ComponentLists> ComponentSnapshot();
  // Whether the frame's hooks reach the component: started, enabled on an active object and
  // not being destroyed. The lifecycle keeps OnEnable's flag exactly that (it is set and
  // cleared as the component's object and its parents change activity), which is far
  // cheaper than walking up the hierarchy for every component several times a frame.
  static bool Runs(const Component* c) {
    return c->started_ && c->enableNotified_ && !c->destroyPending_;
  }
  void DestroyNow(GameObject* object);

  std::string name_;
  int buildIndex_;
  bool building_ = true;
  bool unloaded_ = false;
  // Declared first so that they are destroyed last: components talk to systems on the way out.
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, SceneSystem*> systemByType_;
  SequenceRunner sequences_;
  InvokeRunner invokes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::shared_ptr<const ComponentLists> componentCache_;
  bool componentsDirty_ = true;
  bool startsPending_ = true;
  Lifetime life_;
};

template <class T>
T* Scene::FindObjectOfType() const {
  for (auto& o : objects_) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyPending()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled()))
        out.push_back(t);
  }
  return out;
}

template <class T>
T& Scene::System() {
  auto it = systemByType_.find(typeid(T));
  if (it != systemByType_.end()) return static_cast<T&>(*it->second);
  std::unique_ptr<T> sys;
  if constexpr (std::is_constructible_v<T, Scene&>)
    sys = std::make_unique<T>(*this);
  else
    sys = std::make_unique<T>();
  T& ref = *sys;
  systemByType_[typeid(T)] = sys.get();
  systems_.push_back(std::move(sys));
  return ref;
}

// Shorthands on the active scene, as game code uses them.
Scene* ActiveScene();
template <class T>
T* FindObjectOfType() {
  Scene* s = ActiveScene();
  return s ? s->FindObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  Scene* s = ActiveScene();
  return s ? s->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
