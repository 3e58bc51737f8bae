// BikeTuning: the scene values that make a bike ride well (mass, geometry, suspension), with
// the reasons for each. These are the starter's; the bike table (game/bike/bike_table.h) holds
// what each other bike changes.
#pragma once

#include "engine/core/math.h"

struct BikeTuning {
  // Bike and rider together; the rider's limbs are kinematic while riding and carry no weight.
  float mass = 200.0f;
  // Air drag: small, so that the bike still reaches its top speed on the flat.
  float drag = 0.05f;
  float angularDrag = 0.05f;
  // Visible wheel centres in the bike's frame. The root sits in the middle of the bike, so the
  // riding centre of mass (0.6 below the root) ends up just above the ground.
  float wheelBase = 1.4f;
  float wheelHeight = -0.35f;
  float wheelRadius = 0.32f;
  // A real wheel's mass: the physics wheel spins with inertia ½·mass·radius², and a heavy one
  // soaks up the drive like a flywheel.
  float wheelWeight = 20.0f;
  // Tyre grip (friction-curve stiffness of both wheels). The drive torque always spins the rear
  // tyre past its peak, so the pull is the curve's asymptote times this: 2.5 gives about
  // 6 m/s² at full throttle (0 to speed 150 in about 9 s) and a firm hold in turns.
  float stiffness = 2.5f;
  // Suspension of both physics wheels. The longer travel (0.3 rather than 0.2) catches the hard
  // landings that the bike's strong airborne pull gives after a jump.
  float suspensionTravel = 0.3f;
  float springs = 35000.0f;
  float dampers = 4000.0f;
  // Engine power while boosting, against the engine's own 120. The rear tyre is already past its
  // grip at full throttle, so the boost pushes the bike instead, by the full-throttle pull
  // times (shiftPower - 120) / 120: 200 adds two thirds of that pull, a lead of about 7 m over
  // two seconds of boosting from the speed at which the boost button shows.
  float shiftPower = 200.0f;
  // Body collider: as long as the bike from tyre to tyre, which also gives the body a realistic
  // pitch and yaw inertia (about 85 kg·m² about its centre), so that a ramp's lip does not spin
  // it into a nose-dive and a straight line stays straight. Its bottom reaches below the wheel
  // mounts, so that a hard landing rests the bike on its body before a mount can sink under
  // the ground (where its wheel's ray would find nothing); at rest it clears the street.
  engine::Vec3 bodySize{0.4f, 0.6f, 2.2f};
  engine::Vec3 bodyCenter{0.0f, -0.1f, 0.0f};
};
