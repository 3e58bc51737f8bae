/*
 * Draws uniform ints and floats from one Mersenne Twister shared by the whole process, so each
 * value depends on the draws made before it.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(12345u);
  return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw on [0, 1] inclusive so that the upper bound can come out.
  uint32_t bits = Generator()();
  // The divisor is the largest 32-bit draw, so t runs from 0.0 to exactly 1.0.
  double t = static_cast<double>(bits) / 4294967295.0;
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

}  // namespace engine
