// SteeringFeel: how the steering controls become the amount the bike is asked to steer by.
//
// The bike follows that amount quickly and turns hard on it, so a raw full amount from an
// on/off press is too much to hold a line on a narrow deck: a tap would swing the heading by
// several degrees and a short hold would take the bike off the edge. Here a press starts
// small and grows while it is held (a tap nudges the line, a hold takes the bend), the amount
// shrinks as the bike gets faster (the same press turns the heading by about as much at any
// speed), and letting go asks for straight ahead at once. A gamepad stick is an analog amount
// past a dead zone, with a soft middle for fine corrections, and goes through the same speed
// scaling but not the ramp: the thumb itself ramps it.
#pragma once

class SteeringFeel {
 public:
  // Every tuning value of the steering feel, each with why it has the value it has.
  struct Tuning {
    // Share of the full amount the instant a button goes down: a 0.1 s tap at the 13 to 16 m/s
    // of a stunt track's first straight turns the heading by 1.2 to 1.9 degrees (5 with the
    // full amount at once), a correction of the line that leaves the bike on a 5 m deck.
    float tapShare = 0.15f;
    // Seconds a held button takes to reach the full amount: half a second held there turns
    // the heading by 15 to 17 degrees (30 before), and holding on keeps turning into a 30 m
    // bend at that speed.
    float rampSeconds = 0.5f;
    // Seconds after a lift in which a full build-up fades away (as fast as it grew): a press
    // after a pause is a nudge again.
    float fadeSeconds = 0.5f;
    // A lift shorter than this keeps the build-up whole: a thumb that slips off the button for
    // a frame or two, or quick taps, should not start the turn over.
    float briefLiftSeconds = 0.1f;
    // Bike speed (its own unit; 15 is about 5.5 m/s) up to which the full amount is passed:
    // a standing start and a walking-pace hairpin can still use full lock.
    float fullUpTo = 15.0f;
    // Above it the amount falls as fullUpTo / speed (a third at 15 m/s), but never below
    // this share (reached at speed 100, 37 m/s), so the fastest straights still answer a
    // press. A higher floor made a machine-timed ride of the narrow seven-jump course weave
    // off a landing at top speed.
    float leastShare = 0.15f;
    // Share of the stick's travel either side of centre that reads as centred: worn sticks
    // rest a little off centre.
    float stickDeadZone = 0.15f;
    // Past the dead zone the stick's amount is this blend of linear and squared travel:
    // fine near the middle for corrections, full at the end of travel.
    float stickSquared = 0.5f;
  };

  Tuning tuning;

  // One frame of `dt` seconds: `pressed` is -1 (left held), 0 or 1 (right held) from the
  // buttons and keys, `stick` the gamepad's raw sideways axis (-1 to 1) and `speed` the bike's
  // speed in its own unit. Returns the steering amount for the bike, -1 to 1. A stick out of
  // its dead zone wins over the buttons.
  float Step(float dt, int pressed, float stick, float speed);

  // The amount a stick at `stick` asks for before the speed scaling: 0 in the dead zone.
  float StickAmount(float stick) const;
  // The share of the full amount passed at `speed`.
  float SpeedShare(float speed) const;

 private:
  int side_ = 0;
  float heldFor_ = 0.0f;
  float releasedFor_ = 0.0f;
};
