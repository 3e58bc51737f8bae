// The real gameplay scene as the content builds it: the boost button and bar follow the ridden
// bike's reserve, the weather's sky is the one the cameras show, the tyres sound and throw dust
// by the level's ground, and the sound switches reach every sound of the ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/build_list.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/skybox.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/services.h"
#include "game/audio/sound_manager.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/bike/ground_surfaces.h"
#include "game/bike/police_lights.h"
#include "game/level_objects/weather_system.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

// Plays the real gameplay and menu scenes through their own widgets and checks the boost gauge,
// the size and place of the touch controls, and the sky behind each camera. Every test has its own
// runtime, with recording services installed before the scenes are registered. Ride stores the
// level, loads the scene and clicks away the intro and the objective; the tests then look up live
// objects by path or type. Pedals are pressed through their buttons, so the wiring from widget to
// bike is covered too.
constexpr double kFrame = 1.0 / 60.0;
// A pointer id. The boost test holds kFinger + 1 as well, so that throttle and boost are two
// separate touches.
constexpr int kFinger = 3;

class GameplaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::Scene& scene() { return *rt.activeScene(); }
  // Null both when nothing is found at the path and when the object has no Button, so callers
  // assert before they press.
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // The added half rounds to the nearest frame; plain truncation could turn 29.999 into 29.
  void Seconds(double s) { rt.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  // Level `level` from its start, as a player gets there: the intro skipped, the objective
  // closed.
  void Ride(int level) {
    // Written before the load, since the saved value is what carries the choice of level into the
    // scene.
    SavedState::Write(SavedState::LevelSelected, level);
    ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
    Seconds(0.5);
    ASSERT_NE(ButtonAt("Canvas/CutSceneButtons/Skip"), nullptr);
    ASSERT_TRUE(ButtonAt("Canvas/CutSceneButtons/Skip")->Click(kFinger));
    // Gives the objective panel time to appear once the intro is skipped.
    Seconds(1.0);
    ASSERT_NE(ButtonAt("Canvas/Objective/Go"), nullptr);
    ASSERT_TRUE(ButtonAt("Canvas/Objective/Go")->Click(kFinger));
    rt.Frame(kFrame);
  }

  engine::Runtime rt;
  Services::Recording services{};
};

TEST_F(GameplaySceneTest, TheBoostBarShowsTheReserveThatTheBoostButtonSpends) {
  engine::LogCapture log;
  // An ASSERT inside Ride only leaves Ride; this wrapper makes such a failure stop the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(Ride(0));
  EXPECT_FALSE(log.Contains("is not set"));
  auto* camera = scene().FindObjectOfType<BikeCamera>();
  ASSERT_NE(camera, nullptr);
  BikeControl* bike = camera->ridden();
  ASSERT_NE(bike, nullptr);
  engine::GameObject* boost = camera->BikeUI.NosButton;
  engine::Image* bar = camera->BikeUI.barShiftGUI;
  ASSERT_TRUE(boost && bar);
  EXPECT_EQ(scene().FindObjectOfType<Gameplay>()->BossterFiller, nullptr)
      << "one gauge only: the level's own booster drives nothing the bike reads";
  EXPECT_FALSE(boost->activeInHierarchy()) << "no boost at a standstill";

  engine::Button* throttle = ButtonAt("Canvas/Hud/BikeButtons/Accelerate");
  ASSERT_NE(throttle, nullptr);
  ASSERT_TRUE(throttle->PointerDown(kFinger));
  // At most 600 frames, 10 s of game time. The assertion after the loop tells reaching the speed
  // from running out of time.
  for (int i = 0; i < 600 && bike->speed <= 55.0f; ++i) rt.Frame(kFrame);
  ASSERT_GT(bike->speed, 55.0f);
  // One more frame, so that the interface has seen the new speed whatever the update order.
  rt.Frame(kFrame);
  EXPECT_TRUE(boost->activeInHierarchy()) << "shown once the bike is past 50";
  // A full reserve of 100 gives scale 1; a reserve of 80 would give 0.8.
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);

  ASSERT_TRUE(boost->GetComponent<engine::Button>()->PointerDown(kFinger + 1));
  Seconds(1.0);
  const float width = bar->transform()->localScale().x;
  EXPECT_LT(width, 0.95f) << "the bar drains while boosting";
  EXPECT_NEAR(width, bike->powerShift / 100.0f, 1e-4f);
  boost->GetComponent<engine::Button>()->PointerUp(kFinger + 1, true);
  // Checked before another frame runs: letting go must stop the boost at once.
  EXPECT_FALSE(bike->shift);
  Seconds(0.5);
  EXPECT_GT(bar->transform()->localScale().x, width) << "and fills again when let go";
  throttle->PointerUp(kFinger, true);
}

// Sized for thumbs on a 6-inch phone held in landscape: at 1280 reference units across about
// 133 mm, 87 units are 9 mm. Pedals sit under the right thumb, steering under the left, and no
// driving control reaches into the middle third, where the bike and the road ahead are.
TEST_F(GameplaySceneTest, EveryControlIsThumbSizedAndTheDrivingOnesKeepToTheSides) {
  ASSERT_NO_FATAL_FAILURE(Ride(0));
  constexpr float kThumb = 87.0f;
  for (engine::Button* b : scene().FindObjectsOfType<engine::Button>(true)) {
    if (!engine::UIRect::CanvasOf(b->gameObject())) continue;
    const engine::Vec2 size = engine::UIRect::AreaOf(b->gameObject()).size();
    EXPECT_GE(std::min(size.x, size.y), kThumb) << b->gameObject()->Path();
  }
  struct Side {
    const char* path;
    bool right;
  } sides[] = {
      {"Canvas/Hud/BikeButtons/Accelerate", true}, {"Canvas/Hud/BikeButtons/Back", true},
      {"Canvas/Hud/BikeButtons/HandBrake", true},  {"Canvas/Hud/BikeButtons/Boost", true},
      {"Canvas/Hud/BikeButtons/SteerLeft", false}, {"Canvas/Hud/BikeButtons/SteerRight", false},
      {"Canvas/Hud/StuntsButtons/Flip360", false}, {"Canvas/Hud/StuntsButtons/BunnyHop", false},
      {"Canvas/Hud/BikeButtons/Reset", false},     {"Canvas/Hud/BikeButtons/Camera", false}};
  for (const Side& side : sides) {
    engine::GameObject* o = scene().Find(side.path, true);
    ASSERT_NE(o, nullptr) << side.path;
    const engine::UIRect::Area area = engine::UIRect::AreaOf(o);
    if (side.right)
      EXPECT_GE(area.min.x, 1280.0f * 2 / 3) << side.path;
    else
      EXPECT_LE(area.max.x, 1280.0f / 3) << side.path;
    EXPECT_LE(area.max.y, 720.0f * 0.6f) << side.path << ": within a thumb's reach of the edge";
  }
  // No thumb lands on two controls at once.
  std::vector<engine::GameObject*> hud;
  for (engine::Button* b : scene().FindObjectsOfType<engine::Button>())
    if (b->gameObject()->Path().rfind("Canvas/Hud/", 0) == 0) hud.push_back(b->gameObject());
  for (size_t i = 0; i < hud.size(); ++i)
    for (size_t j = i + 1; j < hud.size(); ++j) {
      const engine::UIRect::Area a = engine::UIRect::AreaOf(hud[i]);
      const engine::UIRect::Area b = engine::UIRect::AreaOf(hud[j]);
      const bool apart =
          a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
      EXPECT_TRUE(apart) << hud[i]->Path() << " overlaps " << hud[j]->Path();
    }
}

// The reset, the views and (on the police bike only) the lights each carry the key that does
// the same as a tap, and a tap on RESET stands a bike on its back at the start facing the course.
TEST_F(GameplaySceneTest, TheRecoveryButtonsCarryTheirKeysAndResetRightsTheBike) {
  for (int bike : {0, 3}) {
    SCOPED_TRACE(bike);
    SavedState::Write(SavedState::VehicleSelected, bike);
    ASSERT_NO_FATAL_FAILURE(Ride(0));
    auto keyOf = [this](const char* path) {
      engine::GameObject* o = scene().Find(path, true);
      auto* binding = o ? o->GetComponent<engine::KeyBinding>() : nullptr;
      return binding ? binding->key : engine::Key::Unknown;
    };
    EXPECT_EQ(keyOf("Canvas/Hud/BikeButtons/Reset"), engine::Key::G);
    EXPECT_EQ(keyOf("Canvas/Hud/BikeButtons/Camera"), engine::Key::C);
    EXPECT_EQ(keyOf("Canvas/Hud/BikeButtons/Lights"),
              bike == 3 ? engine::Key::E : engine::Key::Unknown);
  }
  engine::Transform* ridden = scene().FindObjectOfType<Gameplay>()->Bike->transform();
  auto* body = ridden->gameObject()->GetComponent<engine::Rigidbody>();
  body->PlaceAtRest(ridden->position() + engine::Vec3(1.5f, 1.0f, 6.0f),
                    engine::QuatFromEuler(engine::Vec3(0.0f, 150.0f, 180.0f)));
  Seconds(2.5);
  ASSERT_LT((ridden->rotation() * engine::Up()).y, 0.0f) << "left on its back";
  ASSERT_TRUE(ButtonAt("Canvas/Hud/BikeButtons/Reset")->Click(kFinger));
  Seconds(0.5);
  EXPECT_GT((ridden->rotation() * engine::Up()).y, 0.99f);
  const float heading = scene().FindObjectOfType<Gameplay>()->resetHeading;
  EXPECT_NEAR(engine::DeltaDegrees(ridden->eulerAngles().y, heading), 0.0f, 1.0f);
}

// Level 0 is clear (sunny or cloudy), level 3 rainy: the cameras show the chosen weather's sky.
TEST_F(GameplaySceneTest, EveryCameraShowsTheSkyOfTheChosenWeather) {
  // Each pass loads the scene again, so every pointer is looked up afresh inside the loop.
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    ASSERT_NO_FATAL_FAILURE(Ride(level));
    auto* weather = scene().FindObjectOfType<WeatherSystem>();
    ASSERT_NE(weather, nullptr);
    const WeatherSystem::Weather& chosen = weather->weathers.at(WeatherSystem::weatherNum);
    // Only rainy or not rainy is fixed by the level, so a clear level may pick either of its
    // weathers.
    EXPECT_EQ(chosen.weatherType == WeatherSystem::WeatherType::Rainy, level == 3);
    auto skies = scene().FindObjectsOfType<engine::Skybox>(true);
    ASSERT_EQ(skies.size(), 2u) << "the play camera and the intro's";
    // Compares the material itself, not its colours: camera and weather must share one object.
    for (engine::Skybox* sky : skies) EXPECT_EQ(sky->material, chosen.skybox);
    for (const WeatherSystem::Weather& other : weather->weathers) {
      if (&other == &chosen) continue;
      // If two weathers had the same zenith, a wrong sky could not be told from the right one by
      // eye.
      EXPECT_NE(other.skybox->zenith, chosen.skybox->zenith);
    }
  }
}

// The menu has a single camera and picks from two weathers of its own, so either may be chosen as
// long as the sky matches it.
TEST_F(GameplaySceneTest, TheMenuCameraShowsTheSkyOfTheMenuWeather) {
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frame(kFrame);
  auto* weather = scene().FindObjectOfType<WeatherSystem>();
  ASSERT_NE(weather, nullptr);
  ASSERT_EQ(weather->weathers.size(), 2u);
  EXPECT_NE(weather->weathers[0].skybox->zenith, weather->weathers[1].skybox->zenith);
  auto skies = scene().FindObjectsOfType<engine::Skybox>(true);
  ASSERT_EQ(skies.size(), 1u);
  EXPECT_EQ(skies[0]->material, weather->weathers.at(WeatherSystem::weatherNum).skybox);
}

// The tyres find the ground they are on by the tags the level files give it: on level 16's
// grass a ridden wheel throws a green trail and rolls with the grass's sound; on level 0's road
// the hand brake makes the rear tyre skid, grey, with the road's skid.
TEST_F(GameplaySceneTest, TheTyresSoundAndThrowDustByTheGroundOfARealLevel) {
  struct Case {
    int level;
    std::string_view ground;
    bool handBrake;
    int wheel;  // 0 front, 1 rear
    const char* clip;
  };
  for (const Case& c : {Case{16, GroundSurfaces::kGrass, false, 0, "Grass_roll"},
                        Case{16, GroundSurfaces::kGrass, false, 1, "Grass_roll"},
                        Case{0, GroundSurfaces::kRoad, true, 1, "Road_skid"}}) {
    SCOPED_TRACE(c.clip + std::string(" on level ") + std::to_string(c.level));
    ASSERT_NO_FATAL_FAILURE(Ride(c.level));
    BikeControl* bike = scene().FindObjectOfType<BikeCamera>()->ridden();
    ASSERT_NE(bike, nullptr);
    engine::Button* throttle = ButtonAt("Canvas/Hud/BikeButtons/Accelerate");
    ASSERT_TRUE(throttle->PointerDown(kFinger));
    Seconds(1.0);
    engine::Button* handBrake = ButtonAt("Canvas/Hud/BikeButtons/HandBrake");
    if (c.handBrake) {
      ASSERT_TRUE(handBrake->PointerDown(kFinger + 1));
    }
    Seconds(0.5);
    engine::GameObject* effect = bike->surfaceEffect(c.wheel);
    ASSERT_NE(effect, nullptr);
    auto* dust = effect->GetComponent<engine::ParticleSystem>();
    auto* tyre = effect->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(tyre->clip());
    EXPECT_EQ(tyre->clip()->name(), c.clip);
    EXPECT_TRUE(tyre->isPlaying());
    EXPECT_GT(tyre->volume(), 0.2f);
    EXPECT_TRUE(dust->emission.enabled);
    EXPECT_GT(dust->particleCount(), 0);
    EXPECT_EQ(dust->startColor, GroundSurfaces::Find(c.ground)->dust);
    if (c.handBrake) handBrake->PointerUp(kFinger + 1, true);
    throttle->PointerUp(kFinger, true);
  }
}

// The Sound switch of the settings panel silences everything of the ride, not only the sound
// manager's own sources: the police bike's engine and siren, the tyres, the gates' chime; the
// Music switch the music. Switched on again mid-ride, the bike is heard again at once.
TEST_F(GameplaySceneTest, TheSoundSwitchSilencesEverySoundOfTheRideAndOnAgainItIsHeard) {
  SavedState::Write(SavedState::VehicleSelected, 3);
  ASSERT_NO_FATAL_FAILURE(Ride(0));
  engine::AudioBackend* mixer = engine::AudioBackend::Current();
  auto* police = scene().FindObjectOfType<PoliceLights>();
  ASSERT_NE(police, nullptr);
  engine::AudioSource* siren = police->policeAudioSource;
  auto* sounds = scene().FindObjectOfType<SoundManager>();
  ASSERT_TRUE(siren && sounds);
  engine::Button* throttle = ButtonAt("Canvas/Hud/BikeButtons/Accelerate");
  ASSERT_TRUE(throttle->PointerDown(kFinger));
  Seconds(0.5);
  auto toggle = [this](const char* which) {
    const std::string buttons[] = {"Canvas/Hud/PauseButton", "Canvas/Pause/Settings",
                                   std::string("Canvas/Settings/") + which, "Canvas/Settings/Close",
                                   "Canvas/Pause/Resume"};
    for (const std::string& button : buttons) {
      ASSERT_NE(ButtonAt(button), nullptr) << button;
      ASSERT_TRUE(ButtonAt(button)->Click(kFinger + 1)) << button;
    }
    rt.Frame(kFrame);
  };
  // What plays, and whether the mixer lets it be heard.
  auto heard = [&](bool music) {
    std::vector<std::string> names;
    for (engine::AudioSource* s : scene().FindObjectsOfType<engine::AudioSource>()) {
      if (!s->isPlaying() || (s->group() == engine::AudioGroup::Music) != music) continue;
      if (mixer->HeardGain(*s) > 0.0f) names.push_back(s->clip()->name());
    }
    return names;
  };
  ASSERT_TRUE(siren->isPlaying());
  EXPECT_GT(mixer->HeardGain(*siren), 0.0f);
  EXPECT_FALSE(heard(true).empty()) << "the level's music";

  ASSERT_NO_FATAL_FAILURE(toggle("Sound"));
  EXPECT_EQ(SavedState::Read(SavedState::Sound), 0);
  Seconds(2.0);  // through the first gate, gears changing, the tyres on the road
  EXPECT_TRUE(siren->isPlaying()) << "silenced, not stopped";
  EXPECT_EQ(heard(false), std::vector<std::string>{});
  EXPECT_FALSE(heard(true).empty()) << "the music is the Music switch's";
  sounds->PlayVoiceOverSound();  // a trick's praise line starts unmuted after its delay
  for (int i = 0; i < 120; ++i) {
    rt.Frame(kFrame);
    ASSERT_EQ(mixer->HeardGain(*sounds->VoiceOverAudioSource), 0.0f) << "frame " << i;
  }

  ASSERT_NO_FATAL_FAILURE(toggle("Sound"));
  EXPECT_GT(mixer->HeardGain(*siren), 0.0f);
  const std::vector<std::string> back = heard(false);
  EXPECT_NE(std::find(back.begin(), back.end(), "high"), back.end()) << "the engine pulling";

  ASSERT_NO_FATAL_FAILURE(toggle("Music"));
  EXPECT_EQ(heard(true), std::vector<std::string>{});
  EXPECT_GT(mixer->HeardGain(*siren), 0.0f);
  throttle->PointerUp(kFinger, true);
}

}  // namespace
