// The tyre solver's shortcut for impulses that come out zero must end bit for bit where
// applying every impulse in full ends, signs of zero included: checked against that plain
// solve on many random contacts, many of them on the exact zeros a straight ride gives
// (velocities of +0 and -0, grips at their limit or with no slip).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/tyre_solver.h"

using namespace engine;

namespace {

// Every impulse applied in full, as the passes read before the shortcut.
void PlainSolve(TyreSolver::Body& body, std::vector<TyreSolver::Contact>& contacts, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    for (TyreSolver::Contact& c : contacts) {
      auto contactVelocity = [&] {
        return body.velocity + glm::cross(body.angularVelocity, c.offset) - c.groundVelocity;
      };
      TyreSolver::Grip& side = c.sideways;
      if (side.inverseMass > 0.0f) {
        float wanted = -glm::dot(contactVelocity(), side.dir) / side.inverseMass;
        float total = std::clamp(side.impulse + wanted, -side.limit, side.limit);
        body.ApplyImpulse(side.dir * (total - side.impulse), c.offset);
        side.impulse = total;
      }
      TyreSolver::Grip& ahead = c.forward;
      if (ahead.inverseMass > 0.0f) {
        float slip = c.spin * c.radius - glm::dot(contactVelocity(), ahead.dir);
        float total =
            std::clamp(ahead.impulse + slip / ahead.inverseMass, -ahead.limit, ahead.limit);
        float delta = total - ahead.impulse;
        body.ApplyImpulse(ahead.dir * delta, c.offset);
        if (!c.locked) c.spin -= delta * c.radius / c.inertia;
        ahead.impulse = total;
      }
    }
  }
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(const Vec3& a, const Vec3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Random values, often exactly zero of either sign, as straight rides give.
struct Draw {
  std::mt19937 rng;
  float Value(float scale) {
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0:
        return 0.0f;
      case 1:
        return -0.0f;
      default:
        return std::uniform_real_distribution<float>(-scale, scale)(rng);
    }
  }
  Vec3 Vector(float scale) { return Vec3(Value(scale), Value(scale), Value(scale)); }
  Vec3 Direction() {
    Vec3 d = Vector(1.0f);
    return glm::length(d) > 1e-3f ? glm::normalize(d) : Vec3(0.0f, -0.0f, 1.0f);
  }
};

}  // namespace

TEST(TyreSolverTest, ZeroImpulseShortcutEndsBitForBitWhereThePlainSolveEnds) {
  Draw draw{std::mt19937(20261225u)};
  for (int trial = 0; trial < 2000; ++trial) {
    TyreSolver::Body body;
    body.velocity = draw.Vector(10.0f);
    body.angularVelocity = draw.Vector(3.0f);
    body.inverseMass = 1.0f / 150.0f;
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row)
        body.inverseInertia[col][row] = row == col ? 0.05f : draw.Value(0.01f);
    std::vector<TyreSolver::Contact> contacts(1 + trial % 3);
    for (TyreSolver::Contact& c : contacts) {
      c.offset = draw.Vector(1.0f);
      c.movingGround = trial % 4 == 0;
      c.groundVelocity = c.movingGround ? draw.Vector(2.0f) : Vec3(0.0f);
      c.sideways.dir = draw.Direction();
      c.forward.dir = draw.Direction();
      c.sideways.inverseMass = body.InverseMassAlong(c.offset, c.sideways.dir);
      c.forward.inverseMass = body.InverseMassAlong(c.offset, c.forward.dir) + 0.1f;
      // Small limits hold most impulses at the limit after the first pass, zero limits at +0
      // and -0 from the start.
      c.sideways.limit = std::fabs(draw.Value(trial % 2 ? 0.5f : 20.0f));
      c.forward.limit = std::fabs(draw.Value(trial % 2 ? 0.5f : 20.0f));
      c.spin = draw.Value(50.0f);
      c.radius = 0.3f;
      c.inertia = 0.9f;
      c.locked = trial % 5 == 0;
    }

    TyreSolver solver;
    solver.Begin(body);
    for (const TyreSolver::Contact& c : contacts) solver.Add(c);
    solver.Solve(8);
    PlainSolve(body, contacts, 8);

    ASSERT_TRUE(SameBits(solver.body().velocity, body.velocity)) << "trial " << trial;
    ASSERT_TRUE(SameBits(solver.body().angularVelocity, body.angularVelocity)) << "trial " << trial;
    for (size_t i = 0; i < contacts.size(); ++i) {
      const TyreSolver::Contact& got = solver.contact(i);
      ASSERT_TRUE(SameBits(got.sideways.impulse, contacts[i].sideways.impulse)) << trial;
      ASSERT_TRUE(SameBits(got.forward.impulse, contacts[i].forward.impulse)) << trial;
      ASSERT_TRUE(SameBits(got.spin, contacts[i].spin)) << trial;
    }
  }
}
