// StarRating: how many stars a finish earns from the time it used against the level's time.
//
// Three stars for a finish within `kThreeStarShare` of the level's time, two within
// `kTwoStarShare`, one for any other finish; no finish, no star. A level file may set its own
// two limits in seconds (docs/levels.md). Times are compared in hundredths of a second, the
// precision a best time is kept in.
#pragma once

#include <cstdint>
#include <string>

struct StarTimes {
  // Seconds used at or under which a finish earns three and two stars; 0 takes the shares of
  // the level's time.
  float three = 0.0f;
  float two = 0.0f;

  bool operator==(const StarTimes&) const = default;
};

class StarRating {
 public:
  StarRating() = delete;

  static constexpr float kThreeStarShare = 0.5f;
  static constexpr float kTwoStarShare = 0.75f;
  static constexpr int kMaxStars = 3;

  // The limits that apply to a level with `levelSeconds` on its countdown.
  static StarTimes LimitsFor(float levelSeconds, StarTimes own);
  // Stars of a finish in `centiseconds` (0 or less: never finished, no star).
  static int Stars(int32_t centiseconds, float levelSeconds, StarTimes own = {});
  // Whole hundredths of a second of a time in seconds, rounded to the nearest.
  static int32_t ToCentiseconds(float seconds);
  // "1:05.42" or "42.07": what the dialogs show.
  static std::string FormatTime(int32_t centiseconds);
};
