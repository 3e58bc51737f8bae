// JointSpring: the spring and damper of a wheel's suspension.
#pragma once

namespace engine {

struct JointSpring {
  float spring = 35000.0f;      // N/m
  float damper = 4500.0f;       // N·s/m
  float targetPosition = 0.5f;  // where along the travel the spring is relaxed: 0 fully
                                // extended, 1 fully compressed
};

}  // namespace engine
