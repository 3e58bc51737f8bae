/*
 * Rates a finish against two time limits and converts and prints times in hundredths of a second.
 */
#include "game/ride/star_rating.h"

#include <cmath>
#include <cstdio>

StarTimes StarRating::LimitsFor(float levelSeconds, StarTimes own) {
  // A level's own limits count only as a pair, with `three` above 0 and `two` no shorter.
  // Otherwise both come from the shares: 180 s gives 90 and 135.
  if (own.three > 0.0f && own.two >= own.three) return own;
  return {levelSeconds * kThreeStarShare, levelSeconds * kTwoStarShare};
}

int StarRating::Stars(int32_t centiseconds, float levelSeconds, StarTimes own) {
  if (centiseconds <= 0) return 0;
  const StarTimes limits = LimitsFor(levelSeconds, own);
  // Limits are rounded the same way as the time, so a finish exactly on a limit earns its stars.
  if (centiseconds <= ToCentiseconds(limits.three)) return 3;
  if (centiseconds <= ToCentiseconds(limits.two)) return 2;
  return 1;
}

int32_t StarRating::ToCentiseconds(float seconds) {
  // The negated test also turns NaN into 0.
  if (!(seconds > 0.0f)) return 0;
  // Far past any countdown; keeps the conversion inside an int.
  if (seconds > 1.0e7f) return 1000000000;
  return static_cast<int32_t>(std::lround(seconds * 100.0f));
}

std::string StarRating::FormatTime(int32_t centiseconds) {
  if (centiseconds < 0) centiseconds = 0;
  // 6542 splits into 1 minute, 5 seconds and 42 hundredths, printed as 1:05.42.
  const int32_t minutes = centiseconds / 6000;
  const int32_t seconds = (centiseconds / 100) % 60;
  const int32_t hundredths = centiseconds % 100;
  char text[32];
  if (minutes > 0)
    std::snprintf(text, sizeof text, "%d:%02d.%02d", minutes, seconds, hundredths);
  else
    std::snprintf(text, sizeof text, "%d.%02d", seconds, hundredths);
  return text;
}
