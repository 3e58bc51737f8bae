// Random: the engine's uniform random numbers (one seedable generator for the process).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
