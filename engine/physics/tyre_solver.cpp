#include "engine/physics/tyre_solver.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TyreSolver::Body::ApplyImpulse(const Vec3& impulse, const Vec3& offset) {
  velocity += impulse * inverseMass;
  angularVelocity += inverseInertia * glm::cross(offset, impulse);
}

float TyreSolver::Body::InverseMassAlong(const Vec3& offset, const Vec3& dir) const {
  Vec3 turn = inverseInertia * glm::cross(offset, dir);
  return inverseMass + glm::dot(dir, glm::cross(turn, offset));
}

void TyreSolver::Begin(const Body& body) {
  body_ = body;
  contacts_.clear();
}

size_t TyreSolver::Add(const Contact& contact) {
  contacts_.push_back(contact);
  return contacts_.size() - 1;
}

TyreSolver::ZeroImpulse TyreSolver::ZeroImpulseOf(const Vec3& dir, const Vec3& offset) const {
  ZeroImpulse z;
  for (int negative = 0; negative < 2; ++negative) {
    const Vec3 impulse = dir * (negative ? -0.0f : 0.0f);
    z.velocity[negative] = impulse * body_.inverseMass;
    z.angularVelocity[negative] = body_.inverseInertia * glm::cross(offset, impulse);
  }
  return z;
}

void TyreSolver::Solve(int passes) {
  const size_t count = contacts_.size();
  zeroSideways_.resize(count);
  zeroForward_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    zeroSideways_[i] = ZeroImpulseOf(contacts_[i].sideways.dir, contacts_[i].offset);
    zeroForward_[i] = ZeroImpulseOf(contacts_[i].forward.dir, contacts_[i].offset);
  }
  Vec3 v = body_.velocity;
  Vec3 w = body_.angularVelocity;
  const float inverseMass = body_.inverseMass;
  const glm::mat3 inverseInertia = body_.inverseInertia;
  // The body's ApplyImpulse, on the locals. A zero impulse takes branches rather than an index
  // picked by its sign: the branches are foreseen, so the next contact's arithmetic need not
  // wait for this one's division to know what was added.
  auto push = [&](const Vec3& dir, const Vec3& offset, float delta, const ZeroImpulse& zero) {
    if (delta == 0.0f) {
      if (std::signbit(delta)) {
        v += zero.velocity[1];
        w += zero.angularVelocity[1];
      } else {
        v += zero.velocity[0];
        w += zero.angularVelocity[0];
      }
      return;
    }
    const Vec3 impulse = dir * delta;
    v += impulse * inverseMass;
    w += inverseInertia * glm::cross(offset, impulse);
  };
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < count; ++i) {
      Contact& c = contacts_[i];
      // Ground that stands still has no velocity to take off.
      auto contactVelocity = [&] {
        const Vec3 u = v + glm::cross(w, c.offset);
        return c.movingGround ? u - c.groundVelocity : u;
      };
      // Sideways: stop the contact sliding across the tyre.
      Grip& side = c.sideways;
      if (side.inverseMass > 0.0f) {
        float wanted = -glm::dot(contactVelocity(), side.dir) / side.inverseMass;
        float total = std::clamp(side.impulse + wanted, -side.limit, side.limit);
        push(side.dir, c.offset, total - side.impulse, zeroSideways_[i]);
        side.impulse = total;
      }
      // Forward: bring the ground speed and the tread speed together; a free wheel gives way.
      Grip& ahead = c.forward;
      if (ahead.inverseMass > 0.0f) {
        float slip = c.spin * c.radius - glm::dot(contactVelocity(), ahead.dir);
        float total =
            std::clamp(ahead.impulse + slip / ahead.inverseMass, -ahead.limit, ahead.limit);
        float delta = total - ahead.impulse;
        push(ahead.dir, c.offset, delta, zeroForward_[i]);
        if (!c.locked) c.spin -= delta * c.radius / c.inertia;
        ahead.impulse = total;
      }
    }
  }
  body_.velocity = v;
  body_.angularVelocity = w;
}

}  // namespace engine
