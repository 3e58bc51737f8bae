// The real gameplay scene, built from the shipped level files, loaded headless by level number.
#include <gtest/gtest.h>

#include "content/bikes/bike_builder.h"
#include "content/scenes/build_list.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "game/ads/services.h"
#include "game/bike/bike_camera.h"
#include "game/bike/police_lights.h"
#include "game/level_objects/check_point_handler.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/coins_manager.h"
#include "game/level_objects/hammer_swing.h"
#include "game/level_objects/on_fall_death.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

using engine::GameObject;

struct GameplaySceneTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    rt.Shutdown();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }
  Gameplay& Load(int level, int bike = 0) {
    SavedState::Write(SavedState::LevelSelected, level);
    SavedState::Write(SavedState::VehicleSelected, bike);
    EXPECT_TRUE(rt.LoadSceneNow("GamePlay"));
    rt.RunFrames(2);
    return *scene().FindObjectOfType<Gameplay>();
  }
  engine::Scene& scene() { return *rt.activeScene(); }
  engine::Runtime rt;
};

TEST_F(GameplaySceneTest, EverySceneReferenceOfTheControllerIsSet) {
  // A regular level and the free-coins arena: the same scene, wired once for both.
  for (int level : {0, 16}) {
    engine::LogCapture log;
    Load(level);
    EXPECT_FALSE(log.Contains("is not set")) << "level " << level;
  }
}

TEST_F(GameplaySceneTest, PlaysTheSavedLevelWithOnlyItsCourseAndTheChosenBike) {
  struct Case {
    int level;
    int gates;
  };
  for (const Case c : {Case{0, 3}, Case{8, 4}}) {
    SCOPED_TRACE(c.level);
    Gameplay& gp = Load(c.level, 2);
    ASSERT_EQ(gp.levels.size(), 16u);
    for (size_t i = 0; i < gp.levels.size(); ++i) {
      GameObject* root = gp.levels[i].levelObject;
      if (root) {
        EXPECT_EQ(root->activeSelf(), static_cast<int>(i) == c.level) << i;
      }
    }
    const Gameplay::Level& level = gp.levels[static_cast<size_t>(c.level)];
    ASSERT_NE(level.checkPoints, nullptr);
    EXPECT_EQ(level.checkPoints->transform()->childCount(), c.gates);
    EXPECT_EQ(level.checkPoints->GetComponent<CheckPointHandler>()->checkPoints.size(),
              static_cast<size_t>(c.gates));
    EXPECT_GT(level.levelTime, 0.0f);
    ASSERT_EQ(gp.Bikes.size(), 4u);
    EXPECT_EQ(gp.Bike, gp.Bikes[2]);
    for (size_t b = 0; b < gp.Bikes.size(); ++b) EXPECT_EQ(gp.Bikes[b]->activeSelf(), b == 2);
    // The level draws its sky from the first ten: the list must hold at least that many.
    EXPECT_GE(gp.skyboxmaterial.size(), static_cast<size_t>(Gameplay::kSkyChoices));
  }
}

TEST_F(GameplaySceneTest, GatesRunInOrderToATaggedFinishWithAFallZoneUnderTheCourse) {
  Gameplay& gp = Load(0);
  engine::Transform* gates = gp.levels[0].checkPoints->transform();
  float lastZ = -1e9f;
  for (int i = 0; i < gates->childCount(); ++i) {
    GameObject* gate = gates->GetChild(i)->gameObject();
    EXPECT_NE(gate->GetComponent<Checkpoint>(), nullptr);
    EXPECT_EQ(gate->tag() == Checkpoint::kFinishTag, i == gates->childCount() - 1) << i;
    EXPECT_GT(gate->transform()->position().z, lastZ);
    lastZ = gate->transform()->position().z;
  }
  EXPECT_NE(gp.levels[0].levelObject->GetComponentInChildren<OnFallDeath>(), nullptr);
  EXPECT_GT(gp.levels[0].levelObject->GetComponentsInChildren<CoinsManager>(true).size(), 5u);
}

// The course itself must be ridable: the run-up, the jump over the gap and the landing carry a
// bike held at full throttle through every gate to the finish within the level's time.
TEST_F(GameplaySceneTest, LevelZeroCanBeRiddenToTheFinishAtFullThrottle) {
  Gameplay& gp = Load(0);
  rt.RunFrames(400);  // the intro flight ends and the objective shows
  ASSERT_TRUE(gp.dialogs.levelObjective->activeSelf());
  gp.HideObjectiveDialog();
  rt.RunFrames(2);
  GameObject::Find("Canvas/Hud/BikeButtons/Accelerate")
      ->GetComponent<engine::Button>()
      ->onPress.Invoke();
  rt.RunFrames(60 * 14);
  EXPECT_EQ(gp.currentCheckPoint, 3);
  EXPECT_TRUE(gp.levels[0].objectiveCompleted);
  EXPECT_FALSE(gp.levelHasFailed);
}

// The follow camera sees past the bike and its rider but not through a solid: one dropped
// between the bike and the camera pulls the camera in front of it.
TEST_F(GameplaySceneTest, ASolidBetweenTheBikeAndTheFollowCameraPullsItIn) {
  Gameplay& gp = Load(0);
  rt.RunFrames(400);  // the intro flight ends and the objective shows
  gp.HideObjectiveDialog();
  rt.RunFrames(90);  // the view swings from the engine-start shot to behind the bike
  BikeCamera& camera = *scene().FindObjectOfType<BikeCamera>();
  ASSERT_EQ(camera.Switch, 0);
  for (auto* collider : gp.Bike->GetComponentsInChildren<engine::Collider>(true)) {
    EXPECT_EQ(collider->gameObject()->layer(), content::kBikeLayer)
        << collider->gameObject()->name();
    EXPECT_EQ(camera.lineOfSightMask & engine::Physics::LayerMask({content::kBikeLayer}), 0u);
  }
  const engine::Vec3 pivot =
      gp.Bike->transform()->position() + engine::Vec3(0.0f, camera.height, 0.0f);
  auto followDistance = [&] { return glm::distance(camera.transform()->position(), pivot); };
  ASSERT_NEAR(followDistance(), camera.distance, 0.05f);

  const engine::Vec3 back = glm::normalize(camera.transform()->position() - pivot);
  GameObject* wall = scene().CreateObject("Wall");
  wall->transform()->SetPosition(pivot + back * 3.0f);
  wall->transform()->SetRotation(glm::quatLookAtLH(back, engine::Vec3(0.0f, 1.0f, 0.0f)));
  wall->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 6.0f, 0.2f});
  rt.RunFrames(2);
  EXPECT_NEAR(followDistance(), 2.9f, 0.1f) << "in front of the wall's near face";
}

TEST_F(GameplaySceneTest, TheSecondModesFirstLevelSwingsAHammer) {
  Gameplay& gp = Load(8);
  EXPECT_NE(gp.levels[8].levelObject->GetComponentInChildren<HammerSwing>(), nullptr);
}

TEST_F(GameplaySceneTest, TheArenaShowsItsCoinsAndHasNoLevelRecord) {
  Gameplay& gp = Load(16);
  EXPECT_FALSE(gp.IsRegularLevel());
  ASSERT_NE(gp.coinsObj.CoinObject, nullptr);
  EXPECT_TRUE(gp.coinsObj.CoinObject->activeSelf());
  EXPECT_GE(gp.coinsObj.CoinObject->GetComponentsInChildren<CoinsManager>(true).size(), 40u);
  for (const Gameplay::Level& level : gp.levels) {
    if (level.levelObject) {
      EXPECT_FALSE(level.levelObject->activeSelf());
    }
  }
}

TEST_F(GameplaySceneTest, AnUnavailableLevelPlaysTheFirstOneThatLoadedAndSaysSo) {
  engine::LogCapture log;
  // Every level from 0 to the arena ships, so a saved number below them stands for a level
  // that did not load.
  Gameplay& gp = Load(-3);
  EXPECT_EQ(gp.currentLevel, 0);
  EXPECT_EQ(SavedState::Read(SavedState::LevelSelected), 0);
  EXPECT_TRUE(gp.levels[0].levelObject->activeSelf());
  EXPECT_TRUE(log.Contains("Level -3 is unavailable; playing level 0 instead"));
}

// Its siren sounds one of its two calls, round and round, from the moment it is ridden.
TEST_F(GameplaySceneTest, ThePoliceBikeCarriesItsLightsAndSiren) {
  Gameplay& gp = Load(0, 3);
  auto* police = gp.Bike->GetComponent<PoliceLights>();
  ASSERT_NE(police, nullptr);
  EXPECT_EQ(gp.Bikes[0]->GetComponent<PoliceLights>(), nullptr);
  ASSERT_EQ(police->policeAudioClips.size(), 2u);
  for (const engine::AudioClipPtr& clip : police->policeAudioClips)
    EXPECT_GT(clip->length(), 1.0f) << clip->name();
  engine::AudioSource* siren = police->policeAudioSource;
  ASSERT_NE(siren, nullptr);
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(siren->loop());
  EXPECT_TRUE(siren->clip() == police->policeAudioClips[0] ||
              siren->clip() == police->policeAudioClips[1]);
}

}  // namespace
