// Stars from the time used, best times in the saved state, and how times are written.
#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "game/ride/star_rating.h"
#include "game/state/saved_state.h"

namespace {

TEST(StarRatingTest, StarsFollowTheShareOfTheLevelTimeOrTheLevelsOwnLimits) {
  struct Case {
    int32_t centiseconds;
    float levelSeconds;
    StarTimes own;
    int stars;
  };
  const Case cases[] = {
      {0, 90.0f, {}, 0},           // never finished
      {-5, 90.0f, {}, 0},          // a hand-edited time
      {4500, 90.0f, {}, 3},        // exactly half
      {4501, 90.0f, {}, 2},        // a hundredth over
      {6750, 90.0f, {}, 2},        // exactly three quarters
      {6751, 90.0f, {}, 1},        //
      {20000, 90.0f, {}, 1},       // slower than the countdown (revives add time)
      {3000, 90.0f, {30, 40}, 3},  // the level's own limits
      {3001, 90.0f, {30, 40}, 2}, {4001, 90.0f, {30, 40}, 1},
      {4000, 90.0f, {50, 40}, 3},  // limits out of order: the shares apply
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centiseconds);
    EXPECT_EQ(StarRating::Stars(c.centiseconds, c.levelSeconds, c.own), c.stars);
  }
}

TEST(StarRatingTest, TimesAreWrittenToTheHundredth) {
  EXPECT_EQ(StarRating::FormatTime(1092), "10.92");
  EXPECT_EQ(StarRating::FormatTime(5), "0.05");
  EXPECT_EQ(StarRating::FormatTime(6507), "1:05.07");
  EXPECT_EQ(StarRating::ToCentiseconds(10.925f), 1093);
  EXPECT_EQ(StarRating::ToCentiseconds(-1.0f), 0);
}

TEST(StarRatingTest, BestTimesLiveBesideTheOtherKeysAndOldSavesLackThem) {
  engine::Runtime rt;
  EXPECT_EQ(SavedState::BestTime(3), 0);
  SavedState::WriteBestTime(3, 2345);
  EXPECT_EQ(engine::Prefs().GetInt("BestTime_3", 0), 2345);
  EXPECT_EQ(SavedState::BestTime(4), 0);
  engine::Prefs().SetInt("BestTime_5", -70);
  EXPECT_EQ(SavedState::BestTime(5), 0);
  EXPECT_EQ(SavedState::Read(SavedState::Ghost), 1);
}

}  // namespace
