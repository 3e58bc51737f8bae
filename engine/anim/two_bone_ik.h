// TwoBoneIK: analytic inverse kinematics for a three-joint chain (shoulder, elbow, hand or hip,
// knee, foot). The chain bends in the plane that holds the target and the current elbow, so an
// arm keeps bending the way it already bends; bone lengths never change. A target out of reach
// straightens the chain towards it; a target closer than the bones allow folds it as far as
// they go.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Transform;

// Turns `upper` and `lower` so that `end` lands on `target` (world space). `end` must be a
// descendant of `lower` and `lower` of `upper`. A zero-length bone leaves the chain untouched.
void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& target);

}  // namespace engine
