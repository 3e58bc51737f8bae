// WheelFrictionCurve: how much grip a tyre gives for a given slip.
//
// The curve rises smoothly from (0, 0) to its peak at (extremumSlip, extremumValue), falls
// smoothly to (asymptoteSlip, asymptoteValue) and stays flat beyond. Values are friction
// coefficients: multiplied by the wheel's load (newtons) they give the tyre force. Every
// value is scaled by `stiffness`. The curve is symmetric: Evaluate uses the slip's size.
#pragma once

namespace engine {

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // The grip coefficient for `slip` (its size), times stiffness. Never negative.
  float Evaluate(float slip) const;
  // The curve with every value made finite and non-negative, and the asymptote not before
  // the extremum, so that a bad setting cannot put NaN into the simulation.
  WheelFrictionCurve Sanitised() const;
};

}  // namespace engine
