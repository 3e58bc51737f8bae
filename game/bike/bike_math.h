// BikeMath: the small scalar helpers the bike's handling, rider and camera share.
//
// Angles are in degrees; their wrap and shorter-way blend are engine::WrapDegrees,
// engine::DeltaDegrees and engine::LerpDegrees. `lerp` limits its factor to 0..1, so a factor built
// from frame time can never overshoot; `approach` moves by a fixed amount per call and never passes
// its target.
//
// smoothAngle is a critically damped spring on the angle, with w = 2 / smoothTime:
//   x'' = -w^2 (x - target) - 2 w x'
// advanced exactly over one step dt using the Pade-style approximation of e^(-w dt),
//   k = 1 / (1 + w dt + 0.48 (w dt)^2 + 0.235 (w dt)^3),
//   c = current - target',  where target' is target moved to within 180 of current,
//   j = (velocity + w c) dt,
//   velocity <- (velocity - w j) k,
//   result   =  target' + (c + j) k.
// It has no speed limit; if a step would carry the angle past its target it stops on the
// target with zero velocity, so it never oscillates.
#pragma once

struct BikeMath {
  BikeMath() = delete;

  // a + (b - a) * t with t limited to 0..1.
  static float lerp(float a, float b, float t);
  // `current` moved towards `target` by at most `maxDelta`, never past it.
  static float approach(float current, float target, float maxDelta);
  static float clamp(float v, float lo, float hi);
  // Critically damped approach of an angle (formula above); `velocity` is kept by the caller
  // from step to step, in degrees per second.
  static float smoothAngle(float current, float target, float& velocity, float smoothTime,
                           float deltaTime);
};
