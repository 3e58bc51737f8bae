// A small gameplay scene for the level-play tests: a Gameplay with short levels of a few
// checkpoints, two bikes, the dialogs and widgets it drives, a timer, a sound manager with its
// four sources, the control record, the keyboard driver, a follow camera and a minimap canvas,
// over recording services and the in-memory preferences store. Tests set the saved state and
// the options, load the scene and drive it with operations and fixed frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/fx/sky_material.h"

namespace engine {
class AudioSource;
class Button;
class FollowCamera;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BikeKeyboardControl;
class CutsceneManager;
class Gameplay;
class RecordingAds;
class RecordingAnalytics;
class SoundManager;
class Timer;
class controlHub;

struct FixtureOptions {
  // Checkpoints of each regular level; the level count is the size of this list.
  std::vector<int> checkpoints{3, 2};
  std::vector<float> levelTimes{180.0f, 90.5f};
  int gridEntries = 12;
  int skies = 10;
  int voiceOvers = 2;
  int hitSounds = 1;
  float booster = 0.0f;
  // Adds the intro cut-scene (its controller lowers the time scale while it runs).
  bool cutscene = false;
};

// Pointers into the scene that is loaded now; rebuilt with every load.
struct FixtureScene {
  Gameplay* gameplay = nullptr;
  controlHub* hub = nullptr;
  BikeKeyboardControl* keys = nullptr;
  Timer* timer = nullptr;
  engine::Text* timeText = nullptr;
  SoundManager* sound = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
  engine::AudioSource* voice = nullptr;
  engine::AudioSource* bicycle = nullptr;
  engine::FollowCamera* follow = nullptr;
  engine::GameObject* map = nullptr;
  engine::GameObject* startPosition = nullptr;
  CutsceneManager* cutscene = nullptr;
  std::vector<engine::GameObject*> bikes;
  std::vector<std::vector<engine::GameObject*>> checkpoints;
  std::vector<engine::GameObject*> grid;
  std::vector<engine::SkyMaterialPtr> skies;
};

class GameplayFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  // Writes the saved level and bike, then loads the gameplay scene (its creation runs).
  void Load(int level, int vehicle = 0);
  // One frame, or real seconds of frames of kFrame.
  void Frame() { rt.Frame(kFrame); }
  void Frames(int n) { rt.RunFrames(n, kFrame); }
  void RunSeconds(double realSeconds);
  // The normal start: what the intro cut-scene does when it ends.
  void StartAfterIntro();
  // Frames until the objective dialog is up, then closes it: the level is running.
  void StartAndCloseObjective();
  // Marks every checkpoint of the current level passed.
  void PassAllCheckpoints();

  std::string SceneName() const;
  int Events(const std::string& name) const;
  int Requests(const std::string& request) const;
  bool Active(const engine::GameObject* object) const;

  engine::Runtime rt;
  engine::LogCapture log;
  FixtureOptions options;
  FixtureScene s;
  RecordingAds* ads = nullptr;
  RecordingAnalytics* analytics = nullptr;
  engine::AudioClipPtr gamePlayMusic, failMusic, successMusic, menuMusic, click;
  std::vector<engine::AudioClipPtr> voiceOvers, hits;

 private:
  void Build(engine::Scene& scene);
};
