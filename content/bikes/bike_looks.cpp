#include "content/bikes/bike_looks.h"

#include <array>

namespace content {

namespace {
// The blue starter, the red tourer, the green racer and the white police bike.
const std::array<BikeLook, BikeLooks::kCount> kLooks{{
    {{0.1f, 0.35f, 0.85f, 1}, {0.85f, 0.2f, 0.15f, 1}, {0.95f, 0.85f, 0.1f, 1}},
    {{0.85f, 0.12f, 0.1f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {{0.1f, 0.7f, 0.3f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.12f, 1}},
    {{0.95f, 0.95f, 0.97f, 1}, {0.1f, 0.15f, 0.4f, 1}, {0.1f, 0.15f, 0.4f, 1}},
}};
}  // namespace

const BikeLook& BikeLooks::Of(int index) {
  return kLooks[index >= 0 && index < kCount ? static_cast<size_t>(index) : 0];
}

}  // namespace content
