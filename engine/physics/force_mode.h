// ForceMode: how Rigidbody::AddForce and AddTorque interpret their vector.
#pragma once

namespace engine {

enum class ForceMode {
  Force,           // newtons, spread over the next physics step (continuous)
  Acceleration,    // m/s², spread over the next physics step, independent of mass
  Impulse,         // newton-seconds, changes the velocity at once
  VelocityChange,  // m/s, changes the velocity at once, independent of mass
};

}  // namespace engine
