// The bike camera: target choice, follow and fixed views, resets, stunt view, voice-overs,
// boost bar and police lights.
#include "game/bike/bike_camera.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/core/preferences.h"
#include "engine/fx/camera.h"
#include "engine/fx/light.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "game/bike/bike_math.h"
#include "game/bike/police_lights.h"
#include "game/bike/reset_check_point.h"
#include "game/level_play/gameplay.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"
#include "tests/bike/bike_world.h"

namespace {

using engine::Vec3;

class BikeCameraTest : public BikeWorld {
 protected:
  struct Setup {
    int voiceOvers = 2;
    bool police = false;
    bool wall = false;
    bool railingAhead = false;
  };

  void LoadCamera() { LoadCamera(Setup{}); }
  void LoadCamera(Setup setup) {
    Load({}, [this, setup](engine::Scene& scene) {
      engine::GameObject* cam = scene.CreateObject("MainCamera");
      cam->SetTag("MainCamera");
      camera = cam->AddComponent<engine::Camera>();
      bikeCamera = cam->AddComponent<BikeCamera>();
      bikeCamera->motorBikes = {bike.root};
      engine::GameObject* gp = scene.CreateObject("GamePlay");
      gameplay = gp->AddComponent<Gameplay>();
      bikeCamera->gamePlay = gp;
      for (int i = 0; i < setup.voiceOvers; ++i) {
        auto make = [&](const char* name) {
          auto* s = scene.CreateObject(name, cam->transform())->AddComponent<engine::AudioSource>();
          s->SetClip(engine::AudioClip::Tone(name, 300.0f, 1.0f));
          return s;
        };
        bikeCamera->VoiceOversDriv.Crashed.push_back(make("ouch"));
        bikeCamera->VoiceOversDriv.EnjoyingRide.push_back(make("yeah"));
      }
      engine::GameObject* nos = scene.CreateObject("Nos");
      bikeCamera->BikeUI.NosButton = nos;
      bikeCamera->BikeUI.barShiftGUI = scene.CreateObject("Bar")->AddComponent<engine::Image>();
      if (setup.police) {
        police = bike.root->AddComponent<PoliceLights>();
        police->RedLights = {scene.CreateObject("Red")->AddComponent<engine::Light>()};
        police->BlueLights = {scene.CreateObject("Blue")->AddComponent<engine::Light>()};
        police->policeAudioSource =
            scene.CreateObject("Siren")->AddComponent<engine::AudioSource>();
        police->policeAudioClips = {engine::AudioClip::Tone("siren", 600.0f, 1.0f)};
      }
      if (setup.railingAhead) Box(scene, "Railing", Vec3(0.0f, 0.6f, 4.0f), Vec3(6.0f, 1.2f, 0.2f));
      if (setup.wall) {
        engine::GameObject* wall =
            Box(scene, "Wall", Vec3(0.0f, 2.0f, -3.0f), Vec3(6.0f, 6.0f, 0.2f));
        wall->SetLayer(3);
      }
    });
    Frames(1);  // picks the target
    bikeCamera->StartCam();
  }

  // How far the camera sits from the follow pivot.
  float FollowDistance() const {
    // The pivot is raised along the world's up axis, so a leaning bike doesn't move it sideways.
    Vec3 pivot = bike.root->transform()->position() + Vec3(0.0f, bikeCamera->height, 0.0f);
    return glm::length(bikeCamera->transform()->position() - pivot);
  }
  int Playing(const std::vector<engine::AudioSource*>& sources) const {
    int n = 0;
    for (auto* s : sources) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  engine::Camera* camera = nullptr;
  BikeCamera* bikeCamera = nullptr;
  Gameplay* gameplay = nullptr;
  PoliceLights* police = nullptr;
};

TEST_F(BikeCameraTest, PicksTheSavedBikeOnTheFirstFrameAndFollowsFromTheSecond) {
  struct Case {
    int saved;
    int ridden;
  };
  // An index the bike list does not hold rides bike 0.
  for (const Case& c : {Case{1, 1}, Case{5, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.saved);
    Load({}, [this, c](engine::Scene& scene) {
      content::BikeBuildOptions second;
      second.name = "Bike2";
      second.position = Vec3(20.0f, 0.75f, 0.0f);
      content::BikeBuild other = content::BuildBike(scene, second);
      bikeCamera = scene.CreateObject("MainCamera")->AddComponent<BikeCamera>();
      bikeCamera->motorBikes = {bike.root, other.root};
      SavedState::Write(SavedState::VehicleSelected, c.saved);
    });
    Frames(1);
    EXPECT_EQ(bikeCamera->target, bikeCamera->motorBikes[c.ridden]->transform());
    EXPECT_EQ(bikeCamera->transform()->position(), Vec3(0.0f)) << "no view in the first frame";
    Frames(1);
    EXPECT_GT(glm::length(bikeCamera->transform()->position()), 1.0f);
    EXPECT_EQ(bikeCamera->ridden(), bikeCamera->motorBikes[c.ridden]->GetComponent<BikeControl>());
  }
}

TEST_F(BikeCameraTest, AWallOnTheMaskedLayersPullsTheCameraIn) {
  LoadCamera({.wall = true});
  Frames(2);
  EXPECT_NEAR(FollowDistance(), 5.0f, 1e-3f) << "an empty mask sees through everything";
  bikeCamera->lineOfSightMask = engine::Physics::LayerMask({3});
  Frames(1);
  // The wall stands 3 m behind the bike; the view looks 20 degrees down.
  float expected = 3.0f - 0.1f;
  float along = glm::dot(bikeCamera->transform()->position() - root().position(), Vec3(0, 0, -1));
  EXPECT_NEAR(along, expected, 0.05f);
  EXPECT_LT(FollowDistance(), 3.5f);
  EXPECT_NEAR(engine::WrapDegrees(bikeCamera->transform()->eulerAngles().x), 20.0f, 0.01f);
}

TEST_F(BikeCameraTest, FieldOfViewWidensWithSpeed) {
  LoadCamera();
  struct Case {
    float speed;
    float fov;
  };
  // The angle is 60 plus a tenth of the speed, up to 90: 150 gives 75, 300 reaches the limit, and
  // 900 stays there.
  for (const Case& c : {Case{0, 60}, Case{150, 75}, Case{300, 90}, Case{900, 90}}) {
    control().speed = c.speed;
    bikeCamera->LateUpdate();
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov) << "speed " << c.speed;
  }
}

TEST_F(BikeCameraTest, ViewsCycleThroughTheBikesFixedViews) {
  LoadCamera();
  ASSERT_EQ(bikeCamera->cameraSwitchView.size(), 2u);
  EXPECT_EQ(bikeCamera->BikerMan, control().bikeSetting.bikerMan);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    bikeCamera->CameraSwitch();
    seen.push_back(bikeCamera->Switch);
  }
  // 0 is the follow view and n is the fixed view at index n - 1. With two fixed views the cycle is
  // 1, 2 and back to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  bikeCamera->CameraSwitch();
  Frames(1);
  EXPECT_NEAR(glm::length(bikeCamera->transform()->position() -
                          bikeCamera->cameraSwitchView[0]->position()),
              0.0f, 1e-4f);
  // Turning on the engine selects the first fixed view and switches off the rider's inverse
  // kinematics; ResetTarget undoes both.
  bikeCamera->TurnOnEngine();
  EXPECT_EQ(bikeCamera->Switch, 1);
  EXPECT_FALSE(bike.rider->ikActive);
  bikeCamera->ResetTarget();
  EXPECT_EQ(bikeCamera->Switch, 0);
  EXPECT_TRUE(bike.rider->ikActive);

  // A bike without fixed views keeps the follow view.
  bikeCamera->cameraSwitchView.clear();
  bikeCamera->CameraSwitch();
  EXPECT_EQ(bikeCamera->Switch, 0);
  bikeCamera->TurnOnEngine();
  EXPECT_EQ(bikeCamera->Switch, 0);
}

// A fixed view rides with the bike but never turns the world: through a trick it keeps the
// heading the bike had, and it never rolls.
TEST_F(BikeCameraTest, AFixedViewKeepsItsHeadingAndALevelHorizonThroughAFlip) {
  LoadCamera();
  bikeCamera->CameraSwitch();
  Frames(1);
  const Vec3 offset = bikeCamera->transform()->position() - root().position();
  control().stuntControl = true;
  // Upside down over the top of a flip, the yaw reading half a turn round.
  root().SetEulerAngles(Vec3(150.0f, 180.0f, 180.0f));
  for (int i = 0; i < 120; ++i) bikeCamera->LateUpdate();
  EXPECT_NEAR(glm::length(bikeCamera->transform()->position() - root().position() - offset), 0.0f,
              1e-3f);
  EXPECT_NEAR(bikeCamera->transform()->right().y, 0.0f, 1e-2f);
  EXPECT_GT(bikeCamera->transform()->up().y, 0.5f);
}

// Wherever and however the bike lies, a reset and a revive stand it on the ground under their
// spot, level, facing their heading and at rest; a second reset waits out the cooldown, a revive
// (owed once the offer is taken) does not.
TEST_F(BikeCameraTest, ResetAndReviveStandTheBikeAtTheirSpotFacingTheirWay) {
  LoadCamera();
  Settle(0.5);
  gameplay->resetPosition = Vec3(5.0f, 2.5f, 30.0f);
  gameplay->resetHeading = 20.0f;
  engine::GameObject* point = runtime->activeScene()->CreateObject("ResetPoint");
  point->transform()->SetPosition(Vec3(-8.0f, 2.0f, 50.0f));
  point->transform()->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  control().currentResetCheckPoint = point->AddComponent<ResetCheckPoint>();
  auto expectStanding = [this](Vec3 spot, float heading) {
    EXPECT_NEAR(root().position().x, spot.x, 1e-3f);
    EXPECT_NEAR(root().position().z, spot.z, 1e-3f);
    EXPECT_LT(root().position().y, 1.2f) << "on the ground, not at the spot's height";
    const Vec3 euler = root().eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 0.01f);
    EXPECT_NEAR(euler.y, heading, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    EXPECT_EQ(bike.body->velocity(), Vec3(0.0f));
  };

  // On its back, turned the wrong way and still sliding.
  bike.body->PlaceAtRest(root().position() + Vec3(0.0f, 0.3f, 0.0f),
                         engine::QuatFromEuler(Vec3(0.0f, 200.0f, 180.0f)));
  bike.body->SetVelocity(Vec3(3.0f, -2.0f, 1.0f));
  Frames(1);
  bikeCamera->RestBike();
  expectStanding(gameplay->resetPosition, 20.0f);
  EXPECT_FLOAT_EQ(bikeCamera->resetCooldown(), 2.0f);
  EXPECT_FALSE(bikeCamera->resetReady());
  Seconds(0.5);
  const Vec3 after = root().position();
  EXPECT_LT(glm::length(Vec3(after.x - 5.0f, 0.0f, after.z - 30.0f)), 0.3f)
      << "nothing left over from the fall moves it";
  EXPECT_NEAR(root().eulerAngles().y, 20.0f, 1.0f);
  EXPECT_TRUE(control().WheelOnGround(0) && control().WheelOnGround(1));

  gameplay->resetPosition = Vec3(0.0f, 2.5f, 80.0f);
  bikeCamera->RestBike();
  EXPECT_GT(glm::length(root().position() - Vec3(0.0f, 0.0f, 80.0f)), 5.0f)
      << "a second reset within the cooldown is refused";
  bikeCamera->ReviveBikePosition();
  expectStanding(Vec3(-8.0f, 2.0f, 50.0f), 90.0f);
  Frames(1);
  EXPECT_FALSE(bike.body->isKinematic());
}

// Two seconds on its back and the reset is suggested, not sooner; a reset ends the suggestion,
// and a crashed bike is left to its crash.
TEST_F(BikeCameraTest, SuggestsTheResetOnceTheBikeHasBeenStuckForTwoSeconds) {
  LoadCamera();
  Settle(0.5);
  EXPECT_FALSE(bikeCamera->resetSuggested());
  bike.body->PlaceAtRest(root().position() + Vec3(0.0f, 0.3f, 0.0f),
                         engine::QuatFromEuler(Vec3(0.0f, 0.0f, 180.0f)));
  Seconds(1.5);
  EXPECT_FALSE(bikeCamera->resetSuggested());
  Seconds(0.7);
  EXPECT_TRUE(bikeCamera->resetSuggested());
  bikeCamera->RestBike();
  Frames(1);
  EXPECT_FALSE(bikeCamera->resetSuggested());

  bike.body->PlaceAtRest(root().position() + Vec3(0.0f, 0.3f, 0.0f),
                         engine::QuatFromEuler(Vec3(0.0f, 0.0f, 180.0f)));
  Seconds(2.5);
  EXPECT_TRUE(bikeCamera->resetSuggested());

  // A crashed bike is not the reset's to undo.
  control().CrashBike();
  Frames(1);
  EXPECT_FALSE(bikeCamera->resetSuggested());
  EXPECT_FALSE(bikeCamera->resetReady());
}

// Pushed nose-first against a railing the bike stays on its wheels going nowhere: two seconds of
// held throttle that move it less than half a metre suggest the reset, letting go ends it, and a
// bike riding away under the same throttle is never taken for stuck.
TEST_F(BikeCameraTest, SuggestsTheResetOnceTheThrottleHasPushedTheBikeNowhereForTwoSeconds) {
  LoadCamera({.railingAhead = true});
  Settle(0.5);
  bikeCamera->BikeAccelForward(1.0f);
  const double hit = RunUntil([this] { return root().position().z > 2.0f; }, 3.0);
  ASSERT_LT(hit, 3.0) << "the bike reaches the railing";
  const double pinned = RunUntil([this] { return bikeCamera->resetSuggested(); }, 5.0);
  EXPECT_GT(pinned, BikeCamera::kStuckSeconds - 0.3) << "not while it still moves";
  EXPECT_LT(pinned, BikeCamera::kStuckSeconds + 0.5);
  ASSERT_TRUE(bikeCamera->resetSuggested());
  EXPECT_LT(root().position().z, 4.0f);
  EXPECT_TRUE(control().WheelOnGround(0) && control().WheelOnGround(1)) << "on its wheels";
  bikeCamera->BikeAccelForward(0.0f);
  Frames(1);
  EXPECT_FALSE(bikeCamera->resetSuggested());

  LoadCamera();
  Settle(0.5);
  bikeCamera->BikeAccelForward(1.0f);
  EXPECT_GE(RunUntil([this] { return bikeCamera->resetSuggested(); }, 6.0), 6.0);
  EXPECT_GT(root().position().z, 20.0f);
}

TEST_F(BikeCameraTest, StuntViewRunsTheGameAtATenthForFiveRealSeconds) {
  LoadCamera();
  // A scale other than 1 beforehand shows that the stunt view doesn't put back the old value.
  engine::Time::SetTimeScale(0.5f);
  bikeCamera->Switch = 0;
  bikeCamera->StuntCam();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  EXPECT_EQ(bikeCamera->Switch, 1);
  // These are real seconds: at a tenth of the speed, 4.9 s are only 0.49 s of game time.
  Seconds(4.9);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "back to full speed, not to 0.5";
  EXPECT_EQ(bikeCamera->Switch, 0);
}

TEST_F(BikeCameraTest, ControlsWriteTheRiddenBikesInputs) {
  LoadCamera();
  bikeCamera->BikeAccelForward(0.8f);
  bikeCamera->BikeAccelBack(-0.6f);
  bikeCamera->BikeSteer(-1.0f);
  bikeCamera->BikeHandBrake(true);
  bikeCamera->BikeShift(true);
  // No frame runs between the calls and the checks, so the values are read just as they were
  // written.
  EXPECT_FLOAT_EQ(control().accelFwd, 0.8f);
  EXPECT_FLOAT_EQ(control().accelBack, -0.6f);
  EXPECT_FLOAT_EQ(control().steerAmount, -1.0f);
  EXPECT_TRUE(control().brake);
  EXPECT_TRUE(control().shift);
}

TEST_F(BikeCameraTest, BoostButtonAndBarFollowTheBikeOnceTheUIIsOn) {
  LoadCamera();
  control().accelFwd = 1.0f;
  RunUntil([this] { return control().speed > 55.0f; }, 15.0);
  // The button is active as created, and the UI isn't updated yet, so this says nothing about the
  // speed.
  EXPECT_TRUE(bikeCamera->BikeUI.NosButton->activeSelf()) << "frozen until ResetTarget";
  bikeCamera->ResetTarget();
  control().shift = true;
  Seconds(1.0);
  EXPECT_TRUE(bikeCamera->BikeUI.NosButton->activeSelf());
  float width = bikeCamera->BikeUI.barShiftGUI->transform()->localScale().x;
  // The bar's width is the boost left as a share of 100. It starts full, and a second of boosting
  // must take it below 0.9.
  EXPECT_NEAR(width, control().powerShift / 100.0f, 0.01f);
  EXPECT_LT(width, 0.9f);
  control().accelFwd = 0.0f;
  control().accelBack = -1.0f;
  // The button shows above 55 and hides below 45; the speeds in between are left untested. The
  // extra frame lets the camera see the new speed.
  RunUntil([this] { return control().speed < 45.0f; }, 15.0);
  Frames(1);
  EXPECT_FALSE(bikeCamera->BikeUI.NosButton->activeSelf());
}

TEST_F(BikeCameraTest, VoiceOversPlayBySpeedAndOnACrash) {
  LoadCamera();
  control().speed = 20.0f;
  bikeCamera->BikeShift(true);
  // At 20 the boost is silent and at 40 it brings a voice-over, so speed decides and not the
  // button alone.
  EXPECT_EQ(Playing(bikeCamera->VoiceOversDriv.EnjoyingRide), 0);
  control().speed = 40.0f;
  bikeCamera->BikeShift(false);
  EXPECT_EQ(Playing(bikeCamera->VoiceOversDriv.EnjoyingRide), 1) << "on release as on press";
  // Stopping them all means that the next count covers only what the crash starts.
  for (auto* s : bikeCamera->VoiceOversDriv.EnjoyingRide) s->Stop();

  // A crash at speed: an enjoying-ride and a crash voice-over together, inputs cleared.
  Seconds(4.1);
  control().crash = true;
  // The speed is set after the wait, since the frames run there would overwrite it.
  control().speed = 40.0f;
  control().accelFwd = 1.0f;
  bikeCamera->LateUpdate();
  EXPECT_EQ(Playing(bikeCamera->VoiceOversDriv.Crashed), 1);
  EXPECT_EQ(Playing(bikeCamera->VoiceOversDriv.EnjoyingRide), 1);
  EXPECT_FLOAT_EQ(control().accelFwd, 0.0f);
  EXPECT_TRUE(bikeCamera->voiceOverPlaying());
  Vec3 to = glm::normalize(control().bikeSetting.bikerMan->position() -
                           bikeCamera->transform()->position());
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(glm::dot(bikeCamera->transform()->forward(), to), 0.999f) << "looks at the rider";
  control().crash = false;
  Seconds(4.1);
  EXPECT_FALSE(bikeCamera->voiceOverPlaying());
}

TEST_F(BikeCameraTest, EmptyVoiceOverListsPlayNothing) {
  LoadCamera({.voiceOvers = 0});
  control().speed = 40.0f;
  control().shift = true;
  control().crash = true;
  bikeCamera->LateUpdate();  // the crash view's voice-over, and the release of the boost
  // The flag is set although nothing can sound, so it follows its own timer and not the state of
  // an audio source. It must be clear again after 4.1 s.
  EXPECT_TRUE(bikeCamera->voiceOverPlaying());
  EXPECT_FALSE(control().shift);
  Seconds(4.1);
  bikeCamera->BikeShift(true);
  EXPECT_TRUE(control().shift);
}

TEST_F(BikeCameraTest, PoliceLightsToggleAndRunTheirCycle) {
  LoadCamera({.police = true});
  engine::Light* red = police->RedLights[0];
  engine::Light* blue = police->BlueLights[0];
  EXPECT_TRUE(police->policeAudioSource->isPlaying());
  // Phases last 1/20 s, three 0.02 s frames each; red in 1 and 3, blue in 5 and 7.
  std::string pattern;
  int last = police->phase();
  int changes = 0;
  // Twelve phases of three frames make 36 frames a cycle, so 72 frames cover two cycles and give
  // the 24 letters.
  for (int f = 0; f < 72 && pattern.size() < 24; ++f) {
    Frames(1);
    // A letter is added only when the phase changes, so the pattern has one letter for each phase
    // and not for each frame.
    if (police->phase() == last) continue;
    // Phases run from 1 to 12 and then start at 1 again; there is no phase 0.
    EXPECT_EQ(police->phase(), last == 12 ? 1 : last + 1);
    last = police->phase();
    ++changes;
    pattern += red->enabled() ? 'R' : (blue->enabled() ? 'B' : '-');
  }
  EXPECT_EQ(changes, 24);
  // Starting from phase 2: the twelve-phase cycle twice.
  EXPECT_EQ(pattern, "-R-B-B-----R-R-B-B-----R");

  bikeCamera->PoliceLightSwitch();
  Frames(1);
  EXPECT_TRUE(police->activeLight) << "the first toggle leaves them on";
  bikeCamera->PoliceLightSwitch();
  Frames(1);
  EXPECT_FALSE(police->activeLight);
  EXPECT_FALSE(red->enabled());
  EXPECT_FALSE(blue->enabled());
  // The siren is muted and not stopped, so the next toggle only has to unmute it.
  EXPECT_TRUE(police->policeAudioSource->mute());
  bikeCamera->PoliceLightSwitch();
  Frames(1);
  EXPECT_TRUE(police->activeLight);
  EXPECT_FALSE(police->policeAudioSource->mute());
  EXPECT_TRUE(police->policeAudioSource->isPlaying());
}

}  // namespace

namespace {

// C, E and G are carried by the driving screen's buttons; were the camera to read them too, one
// press would switch the view twice and the lights on and off again.
TEST_F(BikeCameraTest, LeavesTheButtonsKeysToTheButtonsAndReloadsOnR) {
  LoadCamera({.police = true});
  auto tap = [this](engine::Key key) {
    engine::Input::PressKey(key);
    Frames(1);
    engine::Input::ReleaseKey(key);
  };
  tap(engine::Key::C);
  EXPECT_EQ(bikeCamera->Switch, 0);
  tap(engine::Key::E);
  tap(engine::Key::E);
  EXPECT_TRUE(police->activeLight);
  gameplay->resetPosition = Vec3(3.0f, 1.0f, 40.0f);
  tap(engine::Key::G);
  EXPECT_FLOAT_EQ(bikeCamera->resetCooldown(), 0.0f);
  EXPECT_LT(root().position().z, 1.0f);
  root().SetPosition(Vec3(0.0f, 0.75f, 20.0f));
  tap(engine::Key::R);  // the scene is built anew, with the bike at its start
  EXPECT_LT(root().position().z, 1.0f);
}

}  // namespace
