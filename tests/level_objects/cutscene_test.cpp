// The opening cut-scene on the fixture level: what it hides and shows, and the hand-over to
// play when it is skipped or its camera path ends.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/ads/recording_ads.h"
#include "game/level_objects/camera_path.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/cutscene_manager.h"
#include "game/level_play/gameplay.h"
#include "tests/level_objects/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Time;

struct Cutscene {
  CutsceneManager* manager = nullptr;
  CameraPath* path = nullptr;
  engine::Button* skip = nullptr;
  GameObject *camera = nullptr, *buttons = nullptr, *map = nullptr, *cutButtons = nullptr;
};

// The play camera, buttons and map start active and the cut-scene's buttons inactive, the reverse
// of what the manager must set, so each change can be seen.
Cutscene BuildCutscene(Scene& scene) {
  Cutscene c;
  c.camera = scene.CreateObject("PlayCamera");
  c.buttons = scene.CreateObject("AllButtons");
  c.map = scene.CreateObject("Map");
  c.cutButtons = scene.CreateObject("CutsceneButtons");
  c.cutButtons->SetActive(false);
  c.skip = scene.CreateObject("Skip", c.cutButtons->transform())->AddComponent<engine::Button>();
  GameObject* cut = scene.CreateObject("Cutscene");
  c.manager = cut->AddComponent<CutsceneManager>();
  c.manager->MainCamera = c.camera;
  c.manager->allButtons = c.buttons;
  c.manager->Map = c.map;
  c.manager->cutsceneButton = c.cutButtons;
  c.manager->SkipButton = c.skip;
  c.path = cut->AddComponent<CameraPath>();
  // The path lasts 3 s and moves from z = -10 to z = 40 at a height of 5.
  c.path->keys = {{0.0f, {0, 5, -10}, {20, 0, 0}}, {3.0f, {0, 5, 40}, {20, 0, 0}}};
  // The manager's pointer is captured by value because c is a local that is gone when the path
  // ends.
  c.path->onFinished = [m = c.manager] { m->DisbaleCutsceneCamera(); };
  return c;
}

using CutsceneTest = LevelFixture;

// The manager runs the cut-scene at time scale 0.95. Skipping must restore exactly 1 and swap the
// two sets of objects back at once, while the objective dialog follows later and slows time again.
TEST_F(CutsceneTest, SkippingHandsOverToPlayAtFullSpeedBeforeTheObjectiveFreezesIt) {
  Cutscene c;
  Load([&](Scene& scene) { c = BuildCutscene(scene); });
  Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.95f);
  EXPECT_FALSE(Active(c.camera));
  EXPECT_FALSE(Active(c.buttons));
  EXPECT_FALSE(Active(c.map));
  EXPECT_TRUE(Active(c.cutButtons));
  Frames(10);

  ASSERT_TRUE(c.skip->Click(0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Active(c.camera));
  EXPECT_TRUE(Active(c.buttons));
  EXPECT_TRUE(Active(c.map));
  EXPECT_FALSE(Active(c.cutButtons));
  EXPECT_FALSE(Active(c.manager->gameObject()));
  EXPECT_FALSE(Active(s.gates[1]->gameObject()));  // the level has started: one gate shown

  // The two waits bracket the dialog's delay: it is still closed after 0.45 s and open after 0.55
  // s, so it comes about half a second after the hand-over.
  Seconds(0.45);
  EXPECT_FALSE(Active(s.gameplay->dialogs.levelObjective));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Seconds(0.1);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelObjective));
  EXPECT_FLOAT_EQ(Time::timeScale(), Gameplay::kDialogTimeScale);
}

// Here nobody presses the button; the path's onFinished callback makes the same hand-over. At
// scale 0.95 the 3 s path takes about 3.16 s of real time, which lies between the checks at 2.0 s
// and 3.5 s.
TEST_F(CutsceneTest, EndOfTheCameraPathEndsTheCutsceneOnce) {
  Cutscene c;
  Load([&](Scene& scene) { c = BuildCutscene(scene); });
  Seconds(2.0);
  EXPECT_TRUE(Active(c.manager->gameObject()));
  Seconds(1.5);  // 3 s of path at time scale 0.95
  EXPECT_FALSE(Active(c.manager->gameObject()));
  EXPECT_TRUE(Active(c.camera));
  // Longer than the half second or so before the objective opens, counted from the end of the
  // path.
  Seconds(1.0);
  EXPECT_TRUE(Active(s.gameplay->dialogs.levelObjective));
  // The level was started once: one loading screen with its banner.
  EXPECT_EQ(ads->Count("show big banner left"), 1);
}

}  // namespace
