// The driving screen's map through a real ride of the first mega ramp, throttle held over its
// big jump: the map keeps showing a wide square of the course all the way (it once shrank to a
// metre of plain colour while the bike flew).
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/minimap_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/minimap_view.h"
#include "game/ads/services.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::Button* ButtonAt(engine::Runtime& rt, const char* path) {
  engine::GameObject* o = rt.activeScene()->Find(path);
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

TEST(MinimapRideTest, TheMapStaysWideThroughTheFirstJump) {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  Services::InstallRecording();
  engine::Runtime rt;
  content::RegisterScenes(rt);
  SavedState::Write(SavedState::LevelSelected, 0);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  rt.RunFrames(30, kFrame);
  ASSERT_NE(ButtonAt(rt, "Canvas/CutSceneButtons/Skip"), nullptr);
  ButtonAt(rt, "Canvas/CutSceneButtons/Skip")->Click(3);
  rt.RunFrames(60, kFrame);
  ASSERT_NE(ButtonAt(rt, "Canvas/Objective/Go"), nullptr);
  ButtonAt(rt, "Canvas/Objective/Go")->Click(3);
  rt.Frame(kFrame);
  engine::Button* gas = ButtonAt(rt, "Canvas/Hud/BikeButtons/Accelerate");
  ASSERT_NE(gas, nullptr);
  auto* view = rt.activeScene()->FindObjectOfType<engine::MinimapView>();
  ASSERT_NE(view, nullptr);
  const float resting = engine::MinimapFrame::Of(*view).metresAcross;
  gas->PointerDown(5);
  float narrowest = resting;
  int narrowFrame = -1;
  // Twenty seconds take the bike up the big ramp, over the gap and onto the deck.
  for (int i = 0; i < 60 * 20; ++i) {
    rt.Frame(kFrame);
    const float across = engine::MinimapFrame::Of(*view).metresAcross;
    if (across < narrowest) {
      narrowest = across;
      narrowFrame = i;
    }
  }
  gas->PointerUp(5, false);
  EXPECT_GT(narrowest, resting * 0.8f) << "at frame " << narrowFrame << " of the ride";
  rt.Shutdown();
  ResetProcessState();
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
