// HammerWatch: how a rider times the pass under a swinging hammer. It watches the hammer's
// head (where it is, which way and how fast it swings), works out where the head will be in
// the next few seconds and picks the fastest speed at which the bike rides under the swing's
// line while the head is out of the way; when no speed does, the rider waits short of it, far
// enough back that a start from a standstill still gets under between two sweeps of the head.
// Timed by eye (a person's ride) the swing is learned from the head's poses seen over the
// frames; otherwise the swing's own formula foresees it, a machine's perfect knowledge.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"

class HammerSwing;
namespace engine {
class Transform;
}

class HammerWatch {
 public:
  struct Settings {
    float clearance = 0.9f;       // metres kept between the head's edge and the bike's middle
    float riderHeight = 2.0f;     // above the ground, a head higher than this passes over
    float passHalfLength = 2.2f;  // the bike is under the swing this far either side of it
    float margin = 0.2f;          // seconds added either side of the pass
    float boldHalfLength = 1.7f;  // in a bold pass: just the bike's half length and the head's
    float boldMargin = 0.05f;     // and the margin
    float sampleEvery = 0.04f;    // seconds between the head positions checked
    float accelerating = 6.0f;    // metres per second per second the bike gains
    float braking = 8.0f;         // and loses under the brake
    float slowest = 2.5f;         // metres per second: slower than this is waiting
    float speedStep = 0.5f;       // between the speeds tried
    float farthestWait = 30.0f;   // metres: a standing start is looked for no farther back
    float lookEvery = 0.05f;      // seconds between the rider's looks at the swing
  };

  // How the bike gets to the hammer: from `holdFrom` metres short of the swing's line on it
  // keeps the speed it has there (a flip zone throws it into the air, where the pedals do
  // nothing), and the way takes `delay` seconds more than the speeds alone say (the flip's
  // own cost). Where the rider cannot put his timing right on the way, the pass picked should
  // leave `room` seconds to spare beyond the margin on either side (the one leaving the most
  // where none leaves that much). A `bold` pass counts only the bike and the head
  // themselves, without the margins: what a rider tries who has waited long for a roomier one.
  struct Way {
    float holdFrom = -1e9f;  // none: the speed can change all the way
    float delay = 0.0f;
    float room = 0.0f;
    bool bold = false;
  };

  HammerWatch() = default;
  explicit HammerWatch(Settings settings) : settings_(settings) {}

  // What a rider learns of one swing by watching the head go to and fro: from the moments it
  // passes its lowest point and the farthest it swings out, how long a swing takes, how far
  // it goes and where in it the head is now. Nothing of the hammer's own clock is read.
  class Sighting {
   public:
    // The head seen `offset` from the pivot, `dt` seconds after the last look.
    void See(engine::Vec3 offset, float dt);
    // Whether the swing has been watched long enough to foresee it.
    bool known() const { return known_; }
    // Degrees the head will have turned about `axis()` `seconds` from now.
    float TurnIn(float seconds) const;
    engine::Vec3 axis() const { return axis_; }
    float period() const { return period_; }

   private:
    float AngleAt(float time) const;
    float clock_ = 0.0f;
    bool started_ = false;
    bool hasAxis_ = false;
    engine::Vec3 axis_{0.0f, 0.0f, 1.0f};
    float lastAngle_ = 0.0f;
    float widest_ = 0.0f;       // degrees: the farthest out the head has been seen
    float lastLowest_ = -1.0f;  // when it last passed its lowest point, -1 before that
    float lowestSign_ = 1.0f;   // and which way it was going then
    float period_ = 0.0f;
    float stillFor_ = 0.0f;  // seconds watched without it swinging at all
    bool known_ = false;
  };

  // Rides by what the rider sees: each hammer is timed from the sightings given by `See`, not
  // from its swing's formula. A hammer not yet watched a whole swing cannot be timed, so the
  // rider waits for it.
  void TimeByEye() { byEye_ = true; }
  bool byEye() const { return byEye_; }
  // One look at `hammer` `dt` seconds after the last.
  void See(const HammerSwing& hammer, float dt);
  const Sighting* SightingOf(const HammerSwing& hammer) const;

  // Where the head's middle will be `seconds` from now.
  static engine::Vec3 HeadIn(const HammerSwing& hammer, float seconds);
  // The head's half size in the level plane and half height.
  static engine::Vec3 HeadHalfSize(const HammerSwing& hammer);
  // The point on the ground under the hammer's pivot: where the head hangs at rest.
  static engine::Vec3 LineOfSwing(const HammerSwing& hammer);

  // Whether the head stays clear of a bike standing at `point` (on the ground) from `from` to
  // `to` seconds from now.
  bool ClearDuring(const HammerSwing& hammer, engine::Vec3 point, float from, float to) const;

  // Seconds to ride `distance` metres from `speed`, changing speed to `target` at the usual
  // rates and holding it then (metres per second throughout); past `changeWithin` metres the
  // speed reached by then is held.
  float TimeToCover(float distance, float speed, float target, float changeWithin = 1e9f) const;

  // The fastest speed up to `fastest` at which the bike, now at `speed` and `distance` metres
  // short of the swing's line at `point`, passes under it in the clear with the room the way
  // asks for; none when only waiting does.
  std::optional<float> SafeSpeed(const HammerSwing& hammer, engine::Vec3 point, float distance,
                                 float speed, float fastest, Way way) const;
  std::optional<float> SafeSpeed(const HammerSwing& hammer, engine::Vec3 point, float distance,
                                 float speed, float fastest) const {
    return SafeSpeed(hammer, point, distance, speed, fastest, Way{});
  }

  // The fewest metres short of the swing's line at `point` from which a bike at a standstill,
  // setting off at the right moment of the swing towards `fastest`, passes under in the clear:
  // where a rider waits, since nearer than that every start meets the head.
  float StandingStart(const HammerSwing& hammer, engine::Vec3 point, float fastest, Way way) const;
  float StandingStart(const HammerSwing& hammer, engine::Vec3 point, float fastest) const {
    return StandingStart(hammer, point, fastest, Way{});
  }

  const Settings& settings() const { return settings_; }

 private:
  // Whether the head `seconds` from now is low over a bike standing at `point` and near it.
  bool InTheWay(const HammerSwing& hammer, engine::Transform* head, engine::Vec3 halfSize,
                engine::Vec3 point, float seconds) const;

  // The head's way over the next seconds, read once every sampleEvery seconds: each pass
  // tried is then a look along the reading, not the swing foreseen again.
  struct Reading {
    float step = 0.04f;
    // How many of the samples before the k-th find the head in the way.
    std::vector<int> inTheWayBefore;
    // No sample from `from` to `to` seconds has the head in the way. The past does not count;
    // a pass that runs on beyond the reading is not known to be clear.
    bool Clear(float from, float to) const;
    // Seconds, up to `most`, by which the pass could start earlier and end later and still be
    // clear on both hands: the lesser of the two.
    float Room(float from, float to, float most) const;
  };
  Reading Read(const HammerSwing& hammer, engine::Vec3 point, float seconds) const;

  // Where the head will be `seconds` from now: foreseen from the sightings by eye, from the
  // swing itself otherwise. None when it cannot be foreseen yet.
  std::optional<engine::Vec3> Foresee(const HammerSwing& hammer, engine::Transform* head,
                                      float seconds) const;
  // Seconds one whole swing takes as far as the rider knows.
  float SwingPeriod(const HammerSwing& hammer) const;

  Settings settings_;
  bool byEye_ = false;
  std::map<const HammerSwing*, Sighting> sightings_;
};
