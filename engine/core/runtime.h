// Runtime: owns the active scene, the build list, the preferences store and the process-wide
// systems (audio output, renderer), and runs frames.
//
// One frame, Frame(realSeconds), in order:
//   1. physics: scaled time accumulates; for each whole fixed step (0.02 s) every component's
//      PhysicsStep, then each scene system's FixedStep (the physics world and its contacts);
//   2. Start for components not yet started, then every Update;
//   3. sequences and timed calls that are due;
//   4. scene systems' AfterUpdate (the animator pass), then every LateUpdate;
//   5. runtime systems' Render;
//   6. end of frame: destroyed objects go, a requested scene load replaces the scene, the
//      preferences store gets its write-behind tick.
// Each step is a FramePhases phase, so a benchmark can read where a frame's time went.
// Pending Starts also run before the physics steps, so Start precedes a first PhysicsStep.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// The screen the game is shown on: its size in pixels and how far in from each edge a notch or
// a rounded corner hides things (pixels too). Widgets are laid out on it (see Canvas); runs
// without a window keep the 1280x720 default.
struct ScreenShape {
  int width = 1280;
  int height = 720;
  float insetLeft = 0.0f;
  float insetRight = 0.0f;
  float insetTop = 0.0f;
  float insetBottom = 0.0f;
};

// Process-wide machinery with per-frame hooks (audio mixer, renderer, overlays).
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void Render(Scene& /*scene*/) {}
  virtual void FrameEnd(double /*realSeconds*/) {}
  // The game was suspended or goes on again (see Runtime::SetSuspended).
  virtual void OnSuspended(bool /*suspended*/) {}
};

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Preferences> prefs = Preferences::InMemory());
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime* Current();

  // The build list: scenes in build-index order.
  void AddScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  std::optional<int> SceneIndex(std::string_view name) const;
  const std::string& SceneName(int index) const { return buildList_.at(index).name; }

  // Replaces the active scene now (start-up and tests); false when the scene is unknown.
  bool LoadSceneNow(int buildIndex);
  bool LoadSceneNow(std::string_view name);
  // Replaces the active scene at the end of the current frame.
  void RequestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
  bool loadPending() const { return pendingLoad_.has_value(); }

  void Frame(double realSeconds);
  // Runs `frames` frames of `realSeconds` each.
  void RunFrames(int frames, double realSeconds = 1.0 / 60.0);

  Scene* activeScene() const { return scene_.get(); }
  // Scenes drawn and hit above the active one (the advertising overlay), owned elsewhere; they
  // stay over every scene loaded, and drop out of the list when they are destroyed.
  void AddOverlay(Scene* overlay) { overlays_.emplace_back(overlay); }
  // The scenes that are drawn and take pointers and keys, bottom first: the active scene, then
  // the overlays in the order they were added.
  std::vector<Scene*> Layers() const;
  Preferences& prefs() { return *prefs_; }
  // The window's shape, told by the app when the window opens or changes size.
  void SetScreen(const ScreenShape& screen) { screen_ = screen; }
  const ScreenShape& screen() const { return screen_; }

  template <class T>
  T* GetSystem() const {
    auto it = systemByType_.find(typeid(T));
    return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }

  // While suspended (a full-screen ad covers the game) the scene gets no frames: no physics,
  // updates, sequences, timed calls or scene loads, and neither game time nor real time moves
  // on, so real-time waits stand still too. Each frame still draws the scene as it stands and
  // drops that frame's key and pointer edges; the systems are told, so the mixer pauses.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Unloads the scene and flushes the store (also done by the destructor).
  void Shutdown();

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  void RunFixedSteps(Scene& scene);
  void EndOfFrame(double realSeconds);
  void DrawSuspendedFrame();
  void ForEachSystem(const std::function<void(RuntimeSystem&)>& fn);
  void ReplaceScene(int buildIndex);

  std::unique_ptr<Preferences> prefs_;
  std::vector<std::unique_ptr<RuntimeSystem>> systems_;
  std::unordered_map<std::type_index, RuntimeSystem*> systemByType_;
  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> scene_;
  std::vector<Ref<Scene>> overlays_;
  std::optional<int> pendingLoad_;
  ScreenShape screen_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool suspended_ = false;
  bool shutDown_ = false;
  Runtime* previous_ = nullptr;
};

// The game's view of scene loading, on the current Runtime.
class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static Scene* GetActiveScene();
  static std::string ActiveSceneName();
  static int ActiveSceneIndex();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
