/*
 * Drives the game: holds one scene at a time, steps it through each frame and swaps it for another
 * built from the build list. SceneManager finds the current Runtime through a process-wide pointer
 * and only records a load request, which EndOfFrame carries out once no scene code is running.
 * LoadSceneNow and that request share ReplaceScene, which fixes the order of saving, unloading,
 * building and telling the systems. Preferences are ticked at the end of every frame, suspended or
 * not.
 */
#include "engine/core/runtime.h"

#include "engine/core/frame_phases.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(std::unique_ptr<Preferences> prefs) : prefs_(std::move(prefs)) {
  // Runtimes nest like a stack: a second one becomes current and its destructor hands the role
  // back to the first.
  previous_ = g_current;
  g_current = this;
}

Runtime::~Runtime() {
  // The systems must still exist here, because Shutdown tells them that the scene is unloading.
  Shutdown();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() {
  return g_current;
}

// The size is read again on each turn, so a system added by a hook gets the same call in this
// round.
void Runtime::ForEachSystem(const std::function<void(RuntimeSystem&)>& fn) {
  // By index: a hook may add a system (the first audio source installs the mixer).
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Runtime::AddScene(std::string name, SceneBuilder builder) {
  buildList_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> Runtime::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

bool Runtime::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  ReplaceScene(buildIndex);
  return true;
}

bool Runtime::LoadSceneNow(std::string_view name) {
  auto index = SceneIndex(name);
  if (!index) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  ReplaceScene(*index);
  return true;
}

void Runtime::ReplaceScene(int buildIndex) {
  FramePhases::Scope timed(FramePhase::SceneLoad);
  prefs_->Flush();
  if (scene_) {
    ForEachSystem([&](RuntimeSystem& s) { s.OnSceneUnloading(*scene_); });
    scene_->Unload();
    scene_.reset();
  }
  // Drops the part of a fixed step left over from the old scene, so the new one starts its physics
  // from zero.
  fixedAccumulator_ = 0.0;
  Time::MarkLevelLoaded();
  // The scene becomes active before its builder runs, so code called by the builder that asks for
  // the active scene gets the new one. Systems hear of it only after FinishBuilding.
  scene_ = std::make_unique<Scene>(buildList_[buildIndex].name, buildIndex);
  buildList_[buildIndex].builder(*scene_);
  scene_->FinishBuilding();
  ForEachSystem([&](RuntimeSystem& s) { s.OnSceneLoaded(*scene_); });
}

void Runtime::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  ForEachSystem([&](RuntimeSystem& s) { s.OnSuspended(suspended); });
}

void Runtime::DrawSuspendedFrame() {
  if (scene_) {
    FramePhases::Scope timed(FramePhase::Render);
    ForEachSystem([&](RuntimeSystem& s) { s.Render(*scene_); });
  }
  Input::EndFrame();
  prefs_->Tick(SteadySeconds());
}

void Runtime::Frame(double realSeconds) {
  // Returning before Time::BeginFrame is what keeps game time still. A requested load also waits,
  // since only EndOfFrame takes it up.
  if (suspended_) {
    DrawSuspendedFrame();
    return;
  }
  Time::BeginFrame(realSeconds);
  if (scene_) {
    // This reference must stay valid until Render is done, so hooks and components have to change
    // scenes through RequestLoad, not LoadSceneNow.
    Scene& scene = *scene_;
    {
      FramePhases::Scope timed(FramePhase::Update);
      scene.RunStarts();
    }
    RunFixedSteps(scene);
    {
      FramePhases::Scope timed(FramePhase::Update);
      // Runs again for components that the physics steps may have added, so that their Start comes
      // before their first Update.
      scene.RunStarts();
      scene.RunUpdate();
    }
    {
      FramePhases::Scope timed(FramePhase::Sequences);
      scene.RunSequences();
    }
    {
      FramePhases::Scope timed(FramePhase::LateUpdate);
      scene.RunLateUpdate();
    }
    FramePhases::Scope timed(FramePhase::Render);
    ForEachSystem([&](RuntimeSystem& s) { s.Render(scene); });
  }
  FramePhases::Scope timed(FramePhase::EndOfFrame);
  EndOfFrame(realSeconds);
}

void Runtime::RunFixedSteps(Scene& scene) {
  FramePhases::Scope timed(FramePhase::FixedStep);
  fixedAccumulator_ += Time::deltaTime();
  constexpr double kStep = Time::kFixedDeltaTime;
  // The tolerance lets a sum that rounding left just under 0.02 still count as a step. With frames
  // of 1/60 s at normal speed, the first adds 0.0167 and runs none; the second reaches 0.0333,
  // runs one and carries 0.0133 over.
  while (fixedAccumulator_ >= kStep - 1e-7) {
    fixedAccumulator_ -= kStep;
    Time::SetInFixedStep(true);
    scene.RunPhysicsStep(Time::kFixedDeltaTime);
    Time::SetInFixedStep(false);
  }
  // A step taken within the tolerance leaves a tiny negative remainder, which is dropped here.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

std::vector<Scene*> Runtime::Layers() const {
  std::vector<Scene*> layers;
  if (scene_) layers.push_back(scene_.get());
  for (const Ref<Scene>& overlay : overlays_)
    if (overlay) layers.push_back(overlay.get());
  return layers;
}

void Runtime::RunFrames(int frames, double realSeconds) {
  // Quit is checked between frames, so the frame that requests it still finishes.
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(realSeconds);
}

void Runtime::EndOfFrame(double realSeconds) {
  if (scene_) scene_->DestroyPending();
  Input::EndFrame();
  if (pendingLoad_) {
    int index = *pendingLoad_;
    // Cleared before the load, so a request made while the new scene is being built survives and
    // is served at the end of the next frame.
    pendingLoad_.reset();
    ReplaceScene(index);
  }
  ForEachSystem([&](RuntimeSystem& s) { s.FrameEnd(realSeconds); });
  prefs_->Tick(SteadySeconds());
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (scene_) {
    ForEachSystem([&](RuntimeSystem& s) { s.OnSceneUnloading(*scene_); });
    scene_->Unload();
    scene_.reset();
  }
  // Flushed last, so values set while the scene unloads are saved too.
  prefs_->Flush();
}

void SceneManager::LoadScene(std::string_view name) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  auto index = rt->SceneIndex(name);
  if (!index) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  // Only the latest request is kept: two loads asked for in one frame give the second scene.
  rt->RequestLoad(*index);
}

void SceneManager::LoadScene(int buildIndex) {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  if (buildIndex < 0 || buildIndex >= rt->sceneCount()) {
    Log::Error("scene " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  rt->RequestLoad(buildIndex);
}

Scene* SceneManager::GetActiveScene() {
  return ActiveScene();
}

std::string SceneManager::ActiveSceneName() {
  Scene* s = ActiveScene();
  return s ? s->name() : std::string();
}

int SceneManager::ActiveSceneIndex() {
  Scene* s = ActiveScene();
  return s ? s->buildIndex() : -1;
}

int SceneManager::sceneCountInBuildSettings() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->sceneCount() : 0;
}

}  // namespace engine
