// Lifecycle order across objects, activation, destruction and scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Builds small scenes, runs them frame by frame and checks which hooks are called and in what
// order. A scene builder runs inside LoadSceneNow and hands out raw pointers to its objects, which
// the test then switches, moves or destroys between frames. Recorder writes its hooks to this
// shared log, and the fixture's Take empties it, so an expectation covers only the calls since the
// last Take. Ticker counts calls instead, for tests that compare numbers per frame. The closing
// test does the same for runtime systems, which hook into the frame without belonging to a scene.
std::vector<std::string> g_calls;

// Logs each hook as its id, a dot and the hook's name, so that one list shows the order across
// several objects. The id is separate from the object's name, which name() returns.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void OnCreate() override { g_calls.push_back(id_ + ".OnCreate"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void PhysicsStep() override { g_calls.push_back(id_ + ".PhysicsStep"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Time and the log both outlive a single test; a leftover fraction of a step or an old entry
  // would change what the next test sees.
  void SetUp() override {
    Time::Reset();
    g_calls.clear();
  }
  // Hands over the log and leaves an empty one behind. Tests also call it without using the
  // result, to drop the calls made by loading.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  // The calls without physics steps, whose count depends on the accumulated frame time.
  std::vector<std::string> TakeWithoutSteps() {
    std::vector<std::string> out;
    for (auto& c : Take())
      if (c.find("PhysicsStep") == std::string::npos) out.push_back(c);
    return out;
  }
};

TEST_F(LifecycleTest, AllCreatesAndEnablesBeforeAnyStartThenFrameOrder) {
  Runtime rt;
  rt.AddScene("S", [](Scene& s) {
    s.CreateObject("a")->AddComponent<Recorder>("a");
    GameObject* b = s.CreateObject("b");
    b->AddComponent<Recorder>("b");
    s.CreateObject("b1", b->transform())->AddComponent<Recorder>("b1");
  });
  ASSERT_TRUE(rt.LoadSceneNow(0));
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "b.OnCreate",
                                              "b.OnEnable", "b1.OnCreate", "b1.OnEnable"}));
  // 0.02 is exactly one fixed step, so the physics calls can be part of the expected list. Start
  // was not called by the load: it waits for this first frame and runs for all three objects
  // before any of them steps or updates.
  rt.Frame(0.02);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "b1.Start", "a.PhysicsStep",
                                              "b.PhysicsStep", "b1.PhysicsStep", "a.Update",
                                              "b.Update", "b1.Update", "a.LateUpdate",
                                              "b.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
  Runtime rt;
  GameObject* hidden = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    hidden = s.CreateObject("hidden");
    hidden->AddComponent<Recorder>("h");
    // Switched off while the scene is still being built, so the load calls none of its hooks, not
    // even OnCreate.
    hidden->SetActive(false);
  });
  rt.LoadSceneNow(0);
  rt.Frame(1.0 / 60);
  EXPECT_TRUE(Take().empty());
  // OnCreate and OnEnable run inside this call, before it returns; Start is left to the next
  // frame.
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"h.OnCreate", "h.OnEnable"}));
  rt.Frame(1.0 / 60);
  EXPECT_EQ(TakeWithoutSteps(), (std::vector<std::string>{"h.Start", "h.Update", "h.LateUpdate"}));
  // From the second activation on, only the enable and disable hooks run: OnCreate and Start are
  // not repeated.
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"h.OnDisable", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesActiveDescendantsOnly) {
  Runtime rt;
  GameObject* parent = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    parent = s.CreateObject("p");
    parent->AddComponent<Recorder>("p");
    s.CreateObject("c", parent->transform())->AddComponent<Recorder>("c");
    GameObject* off = s.CreateObject("off", parent->transform());
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
  });
  rt.LoadSceneNow(0);
  Take();
  // The parent's hook comes before its child's. "off" was never enabled, so it has nothing to
  // disable and stays out of the log.
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
  Runtime rt;
  Recorder* r = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    r = s.CreateObject("a")->AddComponent<Recorder>("a");
    // A disabled component on an active object still gets OnCreate during the load, unlike one on
    // an inactive object, which gets no hook at all.
    r->SetEnabled(false);
  });
  rt.LoadSceneNow(0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnCreate"}));
  rt.Frame(1.0 / 60);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  rt.Frame(1.0 / 60);
  EXPECT_EQ(TakeWithoutSteps(),
            (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Counts its updates and, when asked, switches another object on from inside its Update.
class Ticker : public Component {
 public:
  void Start() override { ++starts; }
  void Update() override {
    ++updates;
    // The pointer is cleared before the object is switched on, so the wake-up happens once and
    // later updates skip it.
    if (wake) std::exchange(wake, nullptr)->SetActive(true);
  }
  void LateUpdate() override { ++lateUpdates; }
  GameObject* wake = nullptr;
  int starts = 0, updates = 0, lateUpdates = 0;
};

// The frame's loops must reach a component exactly when it reads as active and enabled,
// whichever way its object, its parents or the component itself were switched.
TEST_F(LifecycleTest, UpdatesReachAComponentExactlyWhenItIsActiveAndEnabled) {
  Runtime rt;
  GameObject *root = nullptr, *holder = nullptr, *off = nullptr;
  Ticker* t = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    root = s.CreateObject("root");
    holder = s.CreateObject("holder", root->transform());
    t = holder->AddComponent<Ticker>();
    off = s.CreateObject("off");
    off->SetActive(false);
  });
  rt.LoadSceneNow(0);
  // The changes build on one another: each starts from the state the previous ones left, so their
  // order matters. For example, "component on while the object is off" must still give no update,
  // and only "object on" brings the updates back. Destroying comes last because nothing can follow
  // it.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"parent off", [&] { root->SetActive(false); }},
      {"parent on", [&] { root->SetActive(true); }},
      {"component off", [&] { t->SetEnabled(false); }},
      {"object off while disabled", [&] { holder->SetActive(false); }},
      {"component on while the object is off", [&] { t->SetEnabled(true); }},
      {"object on", [&] { holder->SetActive(true); }},
      {"moved under an inactive parent", [&] { holder->transform()->SetParent(off->transform()); }},
      {"moved back", [&] { holder->transform()->SetParent(root->transform()); }},
      {"component destroyed", [&] { rt.activeScene()->Destroy(t); }},
  };
  for (const auto& c : changes) {
    c.apply();
    if (std::string(c.change) == "component destroyed") {
      // It leaves the updates at once, before its hooks run at the end of the frame.
      const int before = t->updates;
      // Only the update pass is run, not a whole frame, because the end of a frame would delete
      // the component whose counters are read here and after the loop.
      rt.activeScene()->RunUpdate();
      EXPECT_EQ(t->updates, before) << c.change;
      break;
    }
    // Asked after the change and before the frame, so the frame's loops are held to what the
    // component itself reports: one call of each hook if true, none if false.
    const bool expected = t->isActiveAndEnabled();
    const int before = t->updates, lateBefore = t->lateUpdates;
    rt.Frame(1.0 / 60);
    EXPECT_EQ(t->updates - before, expected ? 1 : 0) << c.change;
    EXPECT_EQ(t->lateUpdates - lateBefore, expected ? 1 : 0) << c.change;
  }
  // Several switches off and on, and two moves between parents, have not made Start run again.
  EXPECT_EQ(t->starts, 1);
}

// activeInHierarchy is kept, not worked out on each call: every change of activity or parent
// above an object must reach it. Checked against a walk up the parents.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveIt) {
  Runtime rt;
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *off = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    root = s.CreateObject("root");
    mid = s.CreateObject("mid", root->transform());
    leaf = s.CreateObject("leaf", mid->transform());
    off = s.CreateObject("off");
    off->SetActive(false);
  });
  rt.LoadSceneNow(0);
  // The reference answer: an object is active only if it and every ancestor have their own switch
  // on. It reads each switch afresh, so it cannot share a stale kept value.
  auto walked = [](const GameObject* o) {
    for (const Transform* t = o->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  // These also build on one another. After "root on, mid still off" the leaf must stay inactive
  // because of mid; after "mid moved under an inactive parent" mid and leaf are inactive though
  // their own switches are on.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"root off", [&] { root->SetActive(false); }},
      {"mid off under an inactive root", [&] { mid->SetActive(false); }},
      {"root on, mid still off", [&] { root->SetActive(true); }},
      {"mid on", [&] { mid->SetActive(true); }},
      {"mid moved under an inactive parent",
       [&] { mid->transform()->SetParent(off->transform()); }},
      {"that parent on", [&] { off->SetActive(true); }},
      {"leaf made a root", [&] { leaf->transform()->SetParent(nullptr); }},
      {"leaf off then under root",
       [&] {
         // The leaf is switched off while it has no parent, then put under an active root: joining
         // an active parent must not switch it on.
         leaf->SetActive(false);
         leaf->transform()->SetParent(root->transform());
       }},
  };
  for (const auto& c : changes) {
    c.apply();
    // All four objects are compared after each change, so one that wrongly follows a change
    // elsewhere shows up too.
    for (const GameObject* o : {root, mid, leaf, off})
      EXPECT_EQ(o->activeInHierarchy(), walked(o)) << c.change << ": " << o->name();
  }
}

TEST_F(LifecycleTest, AnObjectSwitchedOnMidFrameStartsBeforeItsFirstUpdate) {
  Runtime rt;
  Ticker *waker = nullptr, *sleeper = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    waker = s.CreateObject("waker")->AddComponent<Ticker>();
    GameObject* later = s.CreateObject("later");
    sleeper = later->AddComponent<Ticker>();
    later->SetActive(false);
    waker->wake = later;
  });
  rt.LoadSceneNow(0);
  rt.RunFrames(3);
  // The sleeper comes after the waker in creation order, yet the pass that wakes it does not
  // update it. Over three frames that makes no update, then Start and one update, then one more: 2
  // in all.
  EXPECT_EQ(sleeper->starts, 1);
  // Woken during the first frame's update pass: it starts in the next frame's start pass and
  // updates from then on.
  EXPECT_EQ(sleeper->updates, 2);
  EXPECT_EQ(waker->starts, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndRefsGoEmpty) {
  Runtime rt;
  GameObject* victim = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    victim = s.CreateObject("v");
    victim->AddComponent<Recorder>("v");
    s.CreateObject("child", victim->transform())->AddComponent<Recorder>("vc");
  });
  rt.LoadSceneNow(0);
  rt.Frame(1.0 / 60);
  Take();
  // A Ref turns empty once its target is gone, while the raw pointer does not, so victim must not
  // be used after the frame that ends its life.
  Ref<Recorder> ref(victim->GetComponent<Recorder>());
  Ref<GameObject> objRef(victim);
  Destroy(victim);
  EXPECT_TRUE(ref);  // still there until the frame ends
  rt.Frame(1.0 / 60);
  auto calls = Take();
  // Stops the test on a short log, where size() - 4 would wrap around to a huge index. Only the
  // tail is compared, whatever the frame logged before the destruction.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[calls.size() - 4], "v.OnDisable");
  EXPECT_EQ(calls[calls.size() - 3], "v.OnDestroy");
  EXPECT_EQ(calls.back(), "vc.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  // The second argument makes the search include inactive objects, so null means that the child
  // went with its parent and is not merely switched off.
  EXPECT_EQ(rt.activeScene()->Find("child", true), nullptr);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredToFrameEndAndRebuildsObjects) {
  Runtime rt;
  struct Loader : Component {
    int updatesAfterCall = 0;
    bool asked = false;
    void Update() override {
      // Lets only the first update ask for the load.
      if (!asked) {
        asked = true;
        SceneManager::LoadScene("B");
        ++updatesAfterCall;  // the rest of the frame still runs
      }
    }
  };
  rt.AddScene("A", [](Scene& s) {
    s.CreateObject("loader")->AddComponent<Loader>();
    s.CreateObject("late")->AddComponent<Recorder>("late");
  });
  rt.AddScene("B", [](Scene& s) { s.CreateObject("b")->AddComponent<Recorder>("b"); });
  rt.LoadSceneNow("A");
  Take();
  rt.Frame(1.0 / 60);
  // The frame that asked for the load also finished it: the old scene is torn down first, then B
  // is built and its object created and enabled. Start is not in the log because it waits for B's
  // first frame.
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  auto calls = Take();
  // "late" still updated in the frame of the call, then went away with its scene.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate",
                                             "late.OnDisable", "late.OnDestroy", "b.OnCreate",
                                             "b.OnEnable"}));
  SceneManager::LoadScene("nope");  // unknown names are refused, the scene stays
  rt.Frame(1.0 / 60);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(LifecycleTest, FindByTagTypeAndPath) {
  Runtime rt;
  rt.AddScene("S", [](Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    GameObject* pause = s.CreateObject("Pause", canvas->transform());
    s.CreateObject("Resume", pause->transform())->SetTag("Btn");
    GameObject* off = s.CreateObject("Off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    s.CreateObject("On")->AddComponent<Recorder>("on");
  });
  rt.LoadSceneNow(0);
  EXPECT_EQ(GameObject::Find("Canvas/Pause/Resume")->name(), "Resume");
  EXPECT_EQ(GameObject::FindWithTag("Btn")->Path(), "Canvas/Pause/Resume");
  // "Off" was created first, so getting "On" shows that inactive objects are skipped. Passing true
  // below counts both.
  EXPECT_EQ(FindObjectOfType<Recorder>()->name(), "On");
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  GameObject* canvas = GameObject::Find("Canvas");
  // Switching off the top object hides everything under it from the plain search, though Resume's
  // own switch is still on.
  canvas->SetActive(false);
  EXPECT_EQ(GameObject::Find("Canvas/Pause/Resume"), nullptr);
  EXPECT_NE(rt.activeScene()->Find("Canvas/Pause/Resume", true), nullptr);
}

TEST_F(LifecycleTest, GetComponentsInChildrenIsDepthFirstAndHonoursInactive) {
  Runtime rt;
  GameObject* root = nullptr;
  rt.AddScene("S", [&](Scene& s) {
    root = s.CreateObject("r");
    root->AddComponent<Recorder>("r");
    GameObject* a = s.CreateObject("a", root->transform());
    a->AddComponent<Recorder>("a");
    s.CreateObject("a1", a->transform())->AddComponent<Recorder>("a1");
    GameObject* b = s.CreateObject("b", root->transform());
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
  });
  rt.LoadSceneNow(0);
  auto names = [](const std::vector<Recorder*>& v) {
    std::string out;
    for (auto* r : v) out += r->name() + " ";
    return out;
  };
  // The object itself comes first, and a1 comes before b, so a branch is finished before the next
  // sibling begins. b is left out unless inactive objects are asked for.
  EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>()), "r a a1 ");
  EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>(true)), "r a a1 b ");
}

}  // namespace

namespace {

// A runtime system that adds another system from inside its frame hook.
struct SpawningSystem : engine::RuntimeSystem {
  explicit SpawningSystem(bool spawns) : spawns(spawns) {}
  bool spawns;
  int ends = 0;
  void FrameEnd(double) override {
    // ends is raised only after this check, so a system adds another in its first frame alone; the
    // added one is built with false and adds none, which keeps the chain from growing.
    if (spawns && ends == 0)
      engine::Runtime::Current()->AddSystem(std::make_unique<SpawningSystem>(false));
    ++ends;
  }
};

// The set of systems grows while the runtime is calling their hooks, and neither the running
// system nor the new one may miss a call.
TEST(RuntimeSystemsTest, ASystemMayAddAnotherFromItsHook) {
  engine::Runtime rt;
  rt.AddScene("S", [](engine::Scene&) {});
  rt.LoadSceneNow(0);
  auto& first = rt.AddSystem(std::make_unique<SpawningSystem>(true));
  rt.RunFrames(3);
  EXPECT_EQ(first.ends, 3);
  // The system added during the first frame's hook already ran in that frame.
  EXPECT_EQ(rt.GetSystem<SpawningSystem>()->ends, 3);
}

}  // namespace
