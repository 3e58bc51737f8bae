// Programmer's errors stop a debug build with a hint that names what the caller forgot.
#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace {

#ifdef NDEBUG
constexpr bool kAssertsOn = false;
#else
constexpr bool kAssertsOn = true;
#endif

TEST(AssertDeathTest, AnExpiredRefStopsWithItsHint) {
  if (!kAssertsOn) GTEST_SKIP() << "asserts are compiled out of this build";
  // The threadsafe style starts the test program afresh for the child, which repeats this test's
  // setup before reaching the dying statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Scene scene("Asserts", 0);
  engine::Ref<engine::GameObject> ref = scene.CreateObject("Gone");
  scene.FinishBuilding();
  scene.Destroy(ref.get());
  scene.DestroyPending();
  EXPECT_FALSE(ref) << "an expired Ref still reads as empty";
  // The pattern spans two lines of output, first the failed condition and then the hint, whose
  // parentheses are escaped to match literally.
  EXPECT_DEATH(ref->name(), "assert failed: target.*\n.*test it with `if \\(ref\\)`");
}

TEST(AssertDeathTest, FramesOnAStillBuildingSceneStop) {
  if (!kAssertsOn) GTEST_SKIP() << "asserts are compiled out of this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  engine::Scene scene("Asserts", 0);
  // FinishBuilding is left out on purpose; RunUpdate dies in a child process, so this one carries
  // on.
  EXPECT_DEATH(scene.RunUpdate(), "call FinishBuilding\\(\\) once the builder has filled it");
}

TEST(AssertDeathTest, AHeldConditionCostsNothing) {
  int evaluated = 0;
  // The increment counts evaluations: 1 with asserts on, where the condition then holds, and 0
  // when compiled out. This test therefore runs in both builds, without a skip.
  RR_ASSERT(++evaluated == 1, "never fails");
  EXPECT_EQ(evaluated, kAssertsOn ? 1 : 0) << "release builds must not evaluate the condition";
}

}  // namespace
