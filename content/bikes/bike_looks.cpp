#include "content/bikes/bike_looks.h"

#include <array>

namespace content {

namespace {
// A blue street bike, a sand-yellow scrambler, a black sports bike and the white police bike.
const std::array<BikeLook, BikeLooks::kCount> kLooks{{
    {{0.1f, 0.38f, 0.9f, 1}, {0.12f, 0.14f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {{0.95f, 0.72f, 0.2f, 1}, {0.55f, 0.36f, 0.18f, 1}, {0.9f, 0.45f, 0.1f, 1}},
    {{0.12f, 0.12f, 0.14f, 1}, {0.6f, 0.08f, 0.08f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    {{0.95f, 0.95f, 0.97f, 1}, {0.1f, 0.15f, 0.35f, 1}, {0.1f, 0.2f, 0.6f, 1}},
}};
}  // namespace

const BikeLook& BikeLooks::Of(int index) {
  return kLooks[index >= 0 && index < kCount ? static_cast<size_t>(index) : 0];
}

}  // namespace content
