/*
 * Builds a fresh gameplay scene from the fixture's options on every load and gives tests short
 * operations to drive it. SetUp puts recording services in place and registers two scene builders,
 * which run only when their scene is loaded. Load saves the level and bike choice first, because
 * the gameplay controller reads it while the scene is created. Build then refills the pointer
 * record with the new scene's objects, so pointers kept from an earlier load must not be used.
 * Options take effect at the next load, so a test sets them before calling Load.
 */
#include "tests/level_play/gameplay_fixture.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/minimap_marker.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/services.h"
#include "game/audio/sound_manager.h"
#include "game/level_objects/cutscene_manager.h"
#include "game/level_play/bike_keyboard_control.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"
#include "game/state/saved_state.h"

using engine::GameObject;

namespace {

// At this rate the longest clip, 30 seconds, holds 240000 samples per channel.
constexpr int kClipRate = 8000;

// Clips differ in name and length but share one pitch and volume, so tests tell them apart by
// comparing the clip pointers.
engine::AudioClipPtr Clip(const std::string& name, float seconds) {
  return engine::AudioClip::Tone(name, 440.0f, seconds, 0.5f, kClipRate);
}

}  // namespace

// State is reset before the recording services are installed, so each test begins with its own
// empty records. The five single clips are made once per test and shared by all its loads, which
// lets a test compare a source's clip with these members after reloading.
void GameplayFixture::SetUp() {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  Services::Recording recording = Services::InstallRecording();
  ads = recording.ads;
  analytics = recording.analytics;
  gamePlayMusic = Clip("gameplay music", 30.0f);
  failMusic = Clip("fail music", 3.0f);
  successMusic = Clip("success music", 3.0f);
  menuMusic = Clip("menu music", 3.0f);
  click = Clip("click", 0.1f);
  rt.AddScene("MainMenu", [](engine::Scene& scene) { scene.CreateObject("Menu"); });
  // The builder captures the fixture itself and reads the options when it runs, so one test can
  // change them between two loads.
  rt.AddScene("GamePlay", [this](engine::Scene& scene) { Build(scene); });
}

// The runtime goes down before the process-wide state is reset, the reverse of the set-up order.
// Console logging comes back last, for whatever else runs in the same process.
void GameplayFixture::TearDown() {
  rt.Shutdown();
  ResetProcessState();
  engine::Log::SetConsoleEnabled(true);
}

// Both values must be written before the load; saving them afterwards would leave the controller
// on the previous choice. A failed ASSERT here leaves only this helper, and the calling test goes
// on.
void GameplayFixture::Load(int level, int vehicle) {
  SavedState::Write(SavedState::LevelSelected, level);
  SavedState::Write(SavedState::VehicleSelected, vehicle);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
}

// Adding 0.5 rounds to the nearest frame: 0.3 seconds is 18 frames even if the division gives
// 17.999, which a plain cast would cut to 17. These are real seconds, so less game time passes
// when the time scale is below 1.
void GameplayFixture::RunSeconds(double realSeconds) {
  rt.RunFrames(static_cast<int>(realSeconds / kFrame + 0.5), kFrame);
}

void GameplayFixture::StartAfterIntro() {
  s.gameplay->HideAllCheckPoints();
}

// The first frame lets the controller's start step run before the intro is ended. The wait is
// capped at 120 frames, two real seconds, so a dialog that never opens fails the assertion instead
// of hanging the test. The last frame lets the per-frame rules bring back the buttons and the
// minimap.
void GameplayFixture::StartAndCloseObjective() {
  Frame();
  StartAfterIntro();
  for (int i = 0; i < 120 && !Active(s.gameplay->dialogs.levelObjective); ++i) Frame();
  ASSERT_TRUE(Active(s.gameplay->dialogs.levelObjective));
  s.gameplay->HideObjectiveDialog();
  Frame();
}

// Only the counter moves: with three checkpoints it becomes 3, one past the last index. The
// controller notices on its next frame, so callers must run one. The lookup throws for a level
// without a checkpoint list, such as the free-coins level.
void GameplayFixture::PassAllCheckpoints() {
  s.gameplay->currentCheckPoint =
      static_cast<int>(s.checkpoints.at(s.gameplay->currentLevel).size());
}

std::string GameplayFixture::SceneName() const {
  return rt.activeScene() ? rt.activeScene()->name() : std::string();
}

int GameplayFixture::Events(const std::string& name) const {
  return analytics->Count(name);
}

int GameplayFixture::Requests(const std::string& request) const {
  return ads->Count(request);
}

// An object under a hidden parent counts as inactive, and so does a null pointer. An expected
// false therefore doesn't prove that the object exists.
bool GameplayFixture::Active(const GameObject* object) const {
  return object && object->activeInHierarchy();
}

// The record is cleared first because its lists are appended to below; without this a second load
// would mix objects of the old scene with the new ones.
void GameplayFixture::Build(engine::Scene& scene) {
  s = FixtureScene();
  auto make = [&scene](const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
    o->SetActive(active);
    return o;
  };
  auto text = [&](const std::string& name) { return make(name)->AddComponent<engine::Text>(); };
  auto image = [&](const std::string& name) { return make(name)->AddComponent<engine::Image>(); };

  // The object's name matters: the keyboard driver finds the control record through it and ignores
  // a record on an object with another name.
  s.hub = make(controlHub::kObjectName)->AddComponent<controlHub>();
  s.keys = make("Keyboard")->AddComponent<BikeKeyboardControl>();
  s.startPosition = make("Start");
  s.startPosition->SetTag(Gameplay::kStartPositionTag);
  // This position differs from every level start below, so a test can tell which of the two a
  // reset point was taken from.
  s.startPosition->transform()->SetPosition({1.0f, 0.5f, 2.0f});
  s.map = make("Minimap");
  s.map->SetTag("MapCanvas");
  s.follow = make("Camera")->AddComponent<engine::FollowCamera>();
  if (options.cutscene) {
    s.cutscene = make("Cutscene")->AddComponent<CutsceneManager>();
    s.cutscene->cutsceneButton = make("CutsceneButtons");
  }

  GameObject* audio = make("Sound");
  s.music = make("Music", audio)->AddComponent<engine::AudioSource>();
  s.effects = make("Effects", audio)->AddComponent<engine::AudioSource>();
  s.voice = make("Voice", audio)->AddComponent<engine::AudioSource>();
  s.bicycle = make("Bicycle", audio)->AddComponent<engine::AudioSource>();
  s.sound = audio->AddComponent<SoundManager>();
  s.sound->MusicAudioSource = s.music;
  s.sound->SoundAudioSource = s.effects;
  s.sound->VoiceOverAudioSource = s.voice;
  s.sound->biCycleAudioSource = s.bicycle;
  s.sound->menuMusic = menuMusic;
  s.sound->gamePlayMusic = gamePlayMusic;
  s.sound->levelFailMusic = failMusic;
  s.sound->levelSuccessMusic = successMusic;
  s.sound->buttonClickSound = click;
  // These lists belong to the fixture and outlive the scene. Without clearing, a second load with
  // two voice-overs would hand four clips to the sound manager.
  voiceOvers.clear();
  hits.clear();
  for (int i = 0; i < options.voiceOvers; ++i)
    voiceOvers.push_back(Clip("voice " + std::to_string(i), 0.5f));
  for (int i = 0; i < options.hitSounds; ++i)
    hits.push_back(Clip("hit " + std::to_string(i), 0.2f));
  s.sound->voiceOverSounds = voiceOvers;
  s.sound->gotHitSounds = hits;

  GameObject* timerObject = make("Timer");
  s.timeText = timerObject->AddComponent<engine::Text>();
  s.timer = timerObject->AddComponent<Timer>();
  s.timer->timeField = s.timeText;

  GameObject* controller = make("Gameplay");
  // The component is added before its levels, bikes and dialogs are assigned. That works because
  // its creation step runs after this builder has returned, so all references must be set before
  // the end of this function.
  Gameplay* g = controller->AddComponent<Gameplay>();
  s.gameplay = g;

  for (size_t i = 0; i < options.checkpoints.size(); ++i) {
    const std::string n = std::to_string(i);
    Gameplay::Level level;
    level.levelObject = make("Level " + n);
    level.startingLocation = make("Level start " + n)->transform();
    // Level starts stand 10 units apart along x, so level 1 starts at (10, 1, 0), and all face 90
    // degrees about y.
    level.startingLocation->SetPosition({10.0f * static_cast<float>(i), 1.0f, 0.0f});
    level.startingLocation->SetEulerAngles({0.0f, 90.0f, 0.0f});
    level.checkPoints = make("Checkpoints " + n, level.levelObject);
    // Levels without a listed time get 60 seconds: nine levels with the two default times leave
    // levels 2 to 8 at 60.
    level.levelTime = i < options.levelTimes.size() ? options.levelTimes[i] : 60.0f;
    std::vector<GameObject*> points;
    for (int c = 0; c < options.checkpoints[i]; ++c) {
      GameObject* point = make("Checkpoint " + std::to_string(c), level.checkPoints);
      point->AddComponent<engine::MinimapMarker>();
      points.push_back(point);
    }
    // The outer index matches the level index, which PassAllCheckpoints relies on.
    s.checkpoints.push_back(points);
    g->levels.push_back(level);
  }
  for (int i = 0; i < 2; ++i) {
    // Bikes start inactive, so an active one was switched on by the controller.
    GameObject* bike = make("Bike " + std::to_string(i), nullptr, false);
    bike->SetTag("Bike");
    s.bikes.push_back(bike);
  }
  g->Bikes = s.bikes;
  g->savedTransform = make("Saved pose")->transform();
  for (int i = 0; i < options.skies; ++i) {
    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->name = "sky " + std::to_string(i);
    s.skies.push_back(sky);
  }
  g->skyboxmaterial = s.skies;

  g->coinsObj.coinText = text("Coin text");
  g->coinsObj.coinBar = make("Coin bar");
  g->coinsObj.CoinObject = make("Free coins");
  g->coinsObj.coinAnimation = make("Coin animation", nullptr, false);

  Gameplay::Dialogs& d = g->dialogs;
  // Dialogs start hidden, so finding one active means that the game code opened it. The button
  // groups further down start active for the opposite check.
  d.PauseMenu = make("Pause", nullptr, false);
  d.levelComplete = make("Level complete", nullptr, false);
  d.levelFailed = make("Level failed", nullptr, false);
  d.loadingScreen = make("Loading", nullptr, false);
  d.levelObjective = make("Objective", nullptr, false);
  d.levelSelection.levelSelectionObj = make("Level selection", nullptr, false);
  d.levelSelection.levels = make("Grid", d.levelSelection.levelSelectionObj);
  for (int i = 0; i < options.gridEntries; ++i) {
    // Entries sit under the hidden selection dialog and so stay inactive in the hierarchy until it
    // opens.
    GameObject* entry = make("Entry " + std::to_string(i), d.levelSelection.levels);
    entry->AddComponent<engine::Button>();
    make("Label", entry);
    make("Lock", entry);
    s.grid.push_back(entry);
  }
  d.levelSelection.easyLevels = make("Easy")->AddComponent<engine::Button>();
  d.levelSelection.mediumLevels = make("Medium")->AddComponent<engine::Button>();
  d.levelSelection.hardLevels = make("Hard")->AddComponent<engine::Button>();
  d.levelSelection.impossibleLevels = make("Impossible")->AddComponent<engine::Button>();
  d.settings.Settings = make("Settings", nullptr, false);
  d.settings.musicImage = make("Music switch", d.settings.Settings)->AddComponent<engine::Image>();
  d.settings.soundImage = make("Sound switch", d.settings.Settings)->AddComponent<engine::Image>();
  d.settings.ON = engine::Sprite::Solid("on", 4, 4, {0.0f, 1.0f, 0.0f, 1.0f});
  d.settings.OFF = engine::Sprite::Solid("off", 4, 4, {1.0f, 0.0f, 0.0f, 1.0f});

  g->revival.revivePanel = make("Revive", nullptr, false);
  g->revival.coinCountText = text("Revive coins");
  g->revival.coinlevelcomptext = text("Complete coins");
  g->revival.reviveTimerText = text("Revive timer");
  g->stunts.BunnyHop = make("Bunny hop button");
  g->stunts.Flip180 = make("Flip 180 button");
  g->BikeButtons = make("Bike buttons");
  g->StuntsButtons = make("Stunt buttons");
  g->CutSceneButton = make("Skip intro");
  g->AppreciationTextObj = make("Praise", nullptr, false);
  g->BossterFiller = image("Booster");
  g->BossterFiller->SetFillAmount(options.booster);
  g->objectiveText = text("Objective text");
  g->revive_bar = image("Revive bar");
  g->bikeSound1 = make("Engine sound 1");
  g->bikeSound2 = make("Engine sound 2");
  g->bikeSound3 = make("Engine sound 3");
  g->bikeSound4 = make("Engine sound 4");
}
