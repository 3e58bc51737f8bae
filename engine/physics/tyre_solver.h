// TyreSolver: the tyre forces of one body's grounded wheels, solved together. Each wheel adds
// its contact (the grip it may give along the tyre's heading and across it this step); a few
// passes of sequential impulses then stop the contacts slipping within those limits, each
// impulse moving the body under the other tyres too. The passes are most of the wheel pass's
// time and they run one after another on the same few numbers, so the contacts are kept in one
// flat list and the body's velocities in locals while they run.
//
// Internal to the physics module: the physics world keeps one and reuses it (no allocation once
// it has seen the most wheels a body has).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class TyreSolver {
 public:
  // The velocity state of the body while its tyres are solved.
  struct Body {
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    Vec3 centre{0.0f};
    float inverseMass = 0.0f;
    glm::mat3 inverseInertia{0.0f};
    void ApplyImpulse(const Vec3& impulse, const Vec3& offset);
    float InverseMassAlong(const Vec3& offset, const Vec3& dir) const;
  };
  // The tyre's grip along one direction.
  struct Grip {
    Vec3 dir{0.0f};
    float inverseMass = 0.0f;  // the body's along dir at the contact (and the wheel's, forward)
    float limit = 0.0f;        // largest impulse this step, N·s
    float impulse = 0.0f;      // given so far
  };
  struct Contact {
    Vec3 offset{0.0f};  // contact point from the body's centre of mass
    // The ground's own velocity at the contact, for ground that moves.
    bool movingGround = false;
    Vec3 groundVelocity{0.0f};
    Grip sideways, forward;
    // The wheel: its spin (rad/s), which the forward impulse turns back unless it is locked.
    float spin = 0.0f;
    float radius = 0.0f;
    float inertia = 0.0f;
    bool locked = false;
  };

  // Starts a body's solve; its contacts follow.
  void Begin(const Body& body);
  Body& body() { return body_; }
  // Returns the contact's index, for reading it back after Solve.
  size_t Add(const Contact& contact);
  const Contact& contact(size_t index) const { return contacts_[index]; }
  void Solve(int passes);

 private:
  // What a zero impulse along a grip still does to the body: IEEE arithmetic can turn a
  // velocity of -0 into +0, which the result keeps. Worked out once for both signs of zero, so
  // that a pass where a grip gives nothing (most of them: a grip at its limit, or no slip)
  // skips the impulse's long chain of arithmetic and still ends bit for bit where it would.
  struct ZeroImpulse {
    Vec3 velocity[2];
    Vec3 angularVelocity[2];
  };
  ZeroImpulse ZeroImpulseOf(const Vec3& dir, const Vec3& offset) const;

  Body body_;
  std::vector<Contact> contacts_;
  std::vector<ZeroImpulse> zeroSideways_, zeroForward_;
};

}  // namespace engine
