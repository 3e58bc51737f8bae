// The level grids of the real menu: a locked entry shows its padlock alone (its number, or the
// free arena's coin and name, showed through the lock's veil), and an entry shows its caption
// again once it unlocks.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/ads/services.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LockedCaptionTest : public ::testing::Test {
 protected:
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
  void Click(const std::string& path) {
    engine::GameObject* o = rt.activeScene()->Find(path);
    ASSERT_NE(o, nullptr) << path << " is not shown";
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click(1)) << path;
    rt.RunFrames(30, kFrame);
  }
  // Whether the entry's caption (its first child) and its lock (its second) are shown.
  std::pair<bool, bool> CaptionAndLock(const std::string& entry) {
    engine::GameObject* o = rt.activeScene()->Find(entry, true);
    EXPECT_NE(o, nullptr) << entry;
    if (!o) return {false, false};
    return {o->transform()->GetChild(0)->gameObject()->activeSelf(),
            o->transform()->GetChild(1)->gameObject()->activeSelf()};
  }

  engine::Runtime rt;
};

TEST_F(LockedCaptionTest, ALockedEntryShowsThePadlockAloneAndAnOpenOneItsCaption) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  SavedState::Write(SavedState::LevelsUnlocked, 2);
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.RunFrames(30, kFrame);
  Click("Canvas/Home/Play");
  Click("Canvas/ModeSelection/MegaRamp");
  const std::string mega = "Canvas/LevelSelection/Levels/Level";
  EXPECT_EQ(CaptionAndLock(mega + "0"), std::make_pair(true, false));
  EXPECT_EQ(CaptionAndLock(mega + "1"), std::make_pair(true, false));
  EXPECT_EQ(CaptionAndLock(mega + "2"), std::make_pair(false, true));
  Click("Canvas/LevelSelection/Back");
  Click("Canvas/ModeSelection/ImpossibleStunts");
  // The free coins arena, last of the stunt grid, while the stunts are still locked.
  EXPECT_EQ(CaptionAndLock("Canvas/LevelSelection1/Levels1/Level8"), std::make_pair(false, true));

  // Level 2 opened (as a finish of level 1 opens it): the menu shows its number next time.
  SavedState::Write(SavedState::LevelsUnlocked, 3);
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.RunFrames(30, kFrame);
  Click("Canvas/Home/Play");
  Click("Canvas/ModeSelection/MegaRamp");
  EXPECT_EQ(CaptionAndLock(mega + "2"), std::make_pair(true, false));
  EXPECT_EQ(CaptionAndLock(mega + "3"), std::make_pair(false, true));
}

}  // namespace
