// Weather, the orbiting prop and the finish particles on small fixture scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/fx/light.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/particle_simulate.h"
#include "game/level_objects/rotate_me.h"
#include "game/level_objects/weather_system.h"
#include "game/process_state.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

constexpr double kFrame = 1.0 / 60.0;

// These tests need no full level, so each builds a small scene in its own runtime. They change
// values shared by the whole process, such as the time scale and WeatherSystem::weatherNum, which
// is why the state is reset both before and after each test.
struct EffectsTest : ::testing::Test {
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
  void Load(const std::string& sceneName, std::function<void(Scene&)> build) {
    rt.AddScene(sceneName, std::move(build));
    ASSERT_TRUE(rt.LoadSceneNow(sceneName));
  }
  void RunSeconds(double realSeconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 233.9999 for 3.9 s
    // would be cut to 233 frames instead of 234.
    rt.RunFrames(static_cast<int>(realSeconds / kFrame + 0.5), kFrame);
  }
  engine::Runtime rt;
};

// --- weather ---

struct WeatherFixture {
  WeatherSystem* weather = nullptr;
  GameObject* rain = nullptr;
  GameObject* sun = nullptr;
  engine::Skybox* sky = nullptr;
};

// The sun is not handed to the weather system, which has to find it by itself. The rain starts
// hidden and the skybox has no material, so whatever is seen on them later was put there by the
// system.
WeatherFixture BuildWeather(Scene& s, std::vector<WeatherSystem::Weather> weathers) {
  WeatherFixture f;
  f.sun = s.CreateObject("Sun");
  f.sun->AddComponent<engine::Light>();
  f.sky = s.CreateObject("Camera")->AddComponent<engine::Skybox>();
  f.rain = s.CreateObject("Rain");
  f.rain->SetActive(false);
  f.weather = s.CreateObject("Weather")->AddComponent<WeatherSystem>();
  f.weather->weathers = std::move(weathers);
  f.weather->Rain = f.rain;
  return f;
}

// The type is passed as a plain number so that cases can be written as a table. The three
// gradients differ in every channel, so sky, equator and ground colours cannot be mixed up
// unnoticed.
WeatherSystem::Weather MakeWeather(int typeNumber, const char* skyName) {
  WeatherSystem::Weather w;
  w.weatherType = static_cast<WeatherSystem::WeatherType>(typeNumber);
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->name = skyName;
  w.skybox = sky;
  w.skyGradient = Color(0.1f, 0.2f, 0.3f);
  w.equatorGradient = Color(0.4f, 0.5f, 0.6f);
  w.groundGradient = Color(0.7f, 0.8f, 0.9f);
  return w;
}

// With a single entry the choice can only be index 0, so the test can name the exact sky and
// colours it expects.
TEST_F(EffectsTest, OneWeatherEntryIsAlwaysAppliedAndTheLightTurns) {
  WeatherFixture f;
  Load("GamePlay", [&](Scene& s) { f = BuildWeather(s, {MakeWeather(1, "cloudy")}); });
  rt.Frame(kFrame);
  EXPECT_EQ(WeatherSystem::weatherNum, 0);
  EXPECT_EQ(f.weather->Light, f.sun);
  ASSERT_TRUE(f.sky->material);
  EXPECT_EQ(f.sky->material->name, "cloudy");
  auto& settings = engine::RenderSettings::Of(*rt.activeScene());
  EXPECT_EQ(settings.ambientSkyColor, Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(settings.ambientEquatorColor, Color(0.4f, 0.5f, 0.6f));
  EXPECT_EQ(settings.ambientGroundColor, Color(0.7f, 0.8f, 0.9f));
  EXPECT_FALSE(f.rain->activeSelf());

  RunSeconds(3.0);  // 10 degrees a second about its own vertical
  // The sun has turned for 181 frames by now: the single one at the start and 180 from the three
  // seconds. That makes 30 degrees plus a sixth of a degree.
  EXPECT_NEAR(f.sun->transform()->localEulerAngles().y, 30.0f + 10.0f * kFrame, 0.2f);
}

TEST_F(EffectsTest, RainComesOnlyWithTypeThreeInTheGameplayScene) {
  // The table below uses raw numbers, so the numbers behind the two names are pinned first.
  EXPECT_EQ(static_cast<int>(WeatherSystem::WeatherType::Rainy), 3);
  EXPECT_EQ(static_cast<int>(WeatherSystem::WeatherType::Night), 2);
  struct Case {
    const char* scene;
    int type;
    bool rain;
  };
  // Rain needs both conditions: the right type in another scene, or another type in the right
  // scene, leaves it off. The sky is applied in every case.
  for (Case c : {Case{"GamePlay", 3, true}, Case{"GamePlay", 2, false}, Case{"MainMenu", 3, false},
                 Case{"GamePlay", 4, false}}) {
    // Each case gets a fresh state and a runtime of its own, so neither the chosen index nor a
    // scene carries over from the case before.
    ResetProcessState();
    engine::Runtime runtime;
    WeatherFixture f;
    runtime.AddScene(c.scene, [&](Scene& s) { f = BuildWeather(s, {MakeWeather(c.type, "sky")}); });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    runtime.Frame(kFrame);
    EXPECT_EQ(f.rain->activeSelf(), c.rain) << c.scene << " type " << c.type;
    EXPECT_EQ(f.sky->material->name, "sky");
  }
}

// The index is static and shared between instances, so it may not fit this instance's list. Both
// an empty list and an index past the end must leave sky and rain alone.
TEST_F(EffectsTest, AnEmptyWeatherListOrAForeignIndexChangesNothing) {
  WeatherFixture f;
  Load("GamePlay", [&](Scene& s) { f = BuildWeather(s, {}); });
  rt.Frame(kFrame);
  EXPECT_FALSE(f.sky->material);
  f.weather->weathers = {MakeWeather(3, "rain")};
  WeatherSystem::weatherNum = 4;  // chosen by another instance with a longer list
  // The first frame has already passed with the empty list, so the choice is applied by a direct
  // call. Index 4 against one entry is out of range.
  f.weather->MakeWeather();
  EXPECT_FALSE(f.sky->material);
  EXPECT_FALSE(f.rain->activeSelf());
}

// --- orbiting prop ---

struct OrbitFixture {
  RotateMe* prop = nullptr;
  engine::ParticleSystem* sparks = nullptr;
};

// The prop starts 10 m from the bike along x and 2 m above it. RotateMe is given no pointer to the
// bike; the tag is what marks the object to circle.
OrbitFixture BuildOrbit(Scene& s) {
  OrbitFixture f;
  GameObject* bike = s.CreateObject("Bike");
  bike->SetTag("Bike");
  bike->transform()->SetPosition({5, 0, 5});
  GameObject* prop = s.CreateObject("Prop");
  prop->transform()->SetPosition({15, 2, 5});
  f.sparks = s.CreateObject("Sparks", prop->transform())->AddComponent<engine::ParticleSystem>();
  f.prop = prop->AddComponent<RotateMe>();
  f.prop->particles = {f.sparks};
  return f;
}

// Measured about the bike's position raised to the prop's height. The prop starts at (10, 0) from
// there, which is 0 degrees, so the result is the angle travelled. The sign depends on the
// direction, hence the absolute values in the tests.
float OrbitAngle(const RotateMe& prop) {
  engine::Vec3 d = prop.transform()->position() - engine::Vec3(5, 2, 5);
  return std::atan2(d.z, d.x) * engine::kRadToDeg;
}

TEST_F(EffectsTest, PropOrbitsTheBikeAtTwentyDegreesASecond) {
  OrbitFixture f;
  Load("GamePlay", [&](Scene& s) { f = BuildOrbit(s); });
  RunSeconds(1.0);
  EXPECT_NEAR(std::abs(OrbitAngle(*f.prop)), 20.0f, 0.5f);
  EXPECT_NEAR(f.prop->transform()->position().y, 2.0f, 1e-4f);
  // Height and radius must not drift while the angle grows.
  EXPECT_NEAR(glm::length(f.prop->transform()->position() - engine::Vec3(5, 2, 5)), 10.0f, 1e-3f);
  EXPECT_NEAR(f.sparks->time(), 1.0f, 0.05f);  // at normal speed the effect runs on its own
}

TEST_F(EffectsTest, SlowedPropAlmostStopsWhileItsParticlesKeepRealSpeed) {
  OrbitFixture f;
  Load("GamePlay", [&](Scene& s) { f = BuildOrbit(s); });
  engine::Time::SetTimeScale(0.01f);
  RunSeconds(2.0);
  EXPECT_LT(std::abs(OrbitAngle(*f.prop)), 1.0f);
  EXPECT_GE(f.sparks->time(), 1.95f);
}

// --- finish particles ---

struct FinishParticles {
  engine::ParticleSystem* system = nullptr;
  GameObject* object = nullptr;
};

FinishParticles BuildFinishParticles(Scene& s, const char* name) {
  FinishParticles p;
  p.object = s.CreateObject(name);
  p.system = p.object->AddComponent<engine::ParticleSystem>();
  // Without this the effect could start with the scene, and the test could not tell that the event
  // had started it.
  p.system->playOnAwake = false;
  p.object->AddComponent<ParticleSimulate>();
  return p;
}

TEST_F(EffectsTest, FinishPlaysEveryActiveFinishEffectForFourSeconds) {
  FinishParticles a, b, off;
  Load("GamePlay", [&](Scene& s) {
    a = BuildFinishParticles(s, "FinishA");
    b = BuildFinishParticles(s, "FinishB");
    off = BuildFinishParticles(s, "FinishOff");
    // Switched off while the scene is being built, this effect must not answer the event at all.
    off.object->SetActive(false);
  });
  rt.Frame(kFrame);
  engine::LogCapture log;
  Checkpoint::OnparticlesEmission.Raise();
  EXPECT_EQ(log.Count("Particle play"), 2);
  EXPECT_TRUE(a.system->isPlaying());
  EXPECT_TRUE(b.system->isPlaying());
  EXPECT_FALSE(off.system->isPlaying());

  // Checks at 3.9 s and 4.1 s enclose the four seconds for which an effect plays.
  RunSeconds(3.9);
  EXPECT_TRUE(a.system->isPlaying());
  EXPECT_TRUE(b.system->isPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(a.system->isPlaying());
  EXPECT_FALSE(b.system->isPlaying());

  // Switched off, an effect stops listening.
  a.object->SetActive(false);
  Checkpoint::OnparticlesEmission.Raise();
  // The capture still holds the two plays from the first event, so 3 means that only FinishB
  // answered this time. It also shows that an effect which has stopped can be started again.
  EXPECT_EQ(log.Count("Particle play"), 3);
  EXPECT_TRUE(b.system->isPlaying());
}

}  // namespace
