/*
 * Finds the nearest solid collider on a segment by testing the shapes whose broadphase bounds the
 * segment crosses. Cast gets those objects from a walk of the tree, while Gather collects them
 * once for a box so that CastAmong can test many rays against the same list. Both end in
 * TestShape, which lowers one shared Result, so a later shape wins only by being strictly closer.
 * A gathered list holds raw pointers, copied bounds and inverse poses, so it is valid only while
 * the objects stay registered and unmoved.
 */
#include "engine/physics/ray_caster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// Every proxy whose bounds the ray crosses.
struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i)
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
    m_signs[0] = m_rayDirectionInverse[0] < 0;
    m_signs[1] = m_rayDirectionInverse[1] < 0;
    m_signs[2] = m_rayDirectionInverse[2] < 0;
    // As dir has unit length, this is the segment's length, the limit for the distances along dir
    // at which bounds are entered.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (count < kInline)
      first[count] = o;
    else
      more.push_back(o);
    ++count;
    return true;
  }
  // A ray meets a few objects: they are kept without allocating, the rare rest in `more`.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    // count keeps rising past kInline, so both limits are needed: of 20 objects, 16 come from
    // `first` and 4 from `more`.
    for (size_t i = 0; i < count && i < kInline; ++i) fn(first[i]);
    for (const btCollisionObject* o : more) fn(o);
  }
  static constexpr size_t kInline = 16;
  std::array<const btCollisionObject*, kInline> first{};
  size_t count = 0;
  std::vector<const btCollisionObject*> more;
};

// Ray p + t·d, t in [0, 1], against the box |x| <= h; the entry fraction and normal.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, float& t, btVector3& n) {
  // Slab method: [enter, leave] is the part of the segment inside every slab seen so far. With p =
  // (-3, 0, 0), d = (4, 0, 0) and h = (1, 1, 1), x gives a = 0.5 and b = 1, so t = 0.5 and n =
  // (-1, 0, 0).
  float enter = 0.0f, leave = 1.0f;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab is either outside it for its whole length or not limited by it,
    // and dividing by d[i] would blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    float a = (-h[i] - p[i]) / d[i];
    float b = (h[i] - p[i]) / d[i];
    float s = -1.0f;
    // Travelling towards negative, the ray enters through the +h face, so the normal's sign flips
    // too.
    if (a > b) {
      std::swap(a, b);
      s = 1.0f;
    }
    if (a > enter) {
      enter = a;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside: not a hit, as with Bullet's own shapes
  t = enter;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

// Takes the smaller root of |p + t·d|² = r²; b is half the usual linear term, so the factors 2 and
// 4 cancel. With p = (0, 0, -5), d = (0, 0, 10) and r = 1: a = 100, b = -50, c = 24, disc = 100
// and hit = (50 - 10) / 100 = 0.4.
bool RaySphere(const btVector3& p, const btVector3& d, float r, float& t, btVector3& n) {
  float a = d.dot(d);
  float b = p.dot(d);
  float c = p.dot(p) - r * r;
  if (c <= 0.0f) return false;  // starts inside
  float disc = b * b - a * c;
  if (disc < 0.0f || a <= 0.0f) return false;
  float hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0.0f || hit > 1.0f) return false;
  t = hit;
  n = (p + d * hit).normalized();
  return true;
}

bool RayCapsule(const btVector3& p, const btVector3& d, float r, float halfHeight, int up, float& t,
                btVector3& n) {
  // Starting inside is not a hit, as with the other shapes.
  btVector3 nearest(0, 0, 0);
  // The closest point of the capsule's core segment; the ray starts inside exactly when p is
  // within r of it.
  nearest[up] = std::clamp(p[up], -halfHeight, halfHeight);
  if ((p - nearest).length2() <= r * r) return false;
  // The infinite cylinder around the axis first, then the two end spheres.
  float best = 2.0f;
  btVector3 bestNormal;
  // The two axes across the capsule: up = 1 gives u = 2 and v = 0.
  int u = (up + 1) % 3, v = (up + 2) % 3;
  float a = d[u] * d[u] + d[v] * d[v];
  float b = p[u] * d[u] + p[v] * d[v];
  float c = p[u] * p[u] + p[v] * p[v] - r * r;
  // A ray parallel to the axis cannot enter through the side, so only the end spheres are left to
  // test.
  if (a > 1e-12f) {
    float disc = b * b - a * c;
    if (disc >= 0.0f) {
      float hit = (-b - std::sqrt(disc)) / a;
      float along = p[up] + d[up] * hit;
      // A crossing beyond halfHeight is on the infinite cylinder but not on the capsule. With c <=
      // 0 the ray starts within the cylinder's radius and can only enter through an end.
      if (hit >= 0.0f && hit <= 1.0f && std::fabs(along) <= halfHeight && c > 0.0f) {
        best = hit;
        bestNormal = p + d * hit;
        bestNormal[up] = 0;
        bestNormal.normalize();
      }
    }
  }
  for (float end : {-halfHeight, halfHeight}) {
    btVector3 centre(0, 0, 0);
    centre[up] = end;
    float hit;
    btVector3 normal;
    // The spheres lie wholly within the capsule, so their entry never comes before the true one
    // and taking the smallest fraction is enough.
    if (RaySphere(p - centre, d, r, hit, normal) && hit < best) {
      best = hit;
      bestNormal = normal;
    }
  }
  if (best > 1.0f) return false;
  t = best;
  n = bestNormal;
  return true;
}

bool IsUnder(const Transform* t, const Transform* ancestor) {
  return t && ancestor && t->IsChildOf(ancestor);
}

}  // namespace

bool RayCaster::AcceptsObject(const btCollisionObject* o) const {
  if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
  if (!ignore_) return true;
  // Drops only the ignored body itself; other objects below it in the hierarchy are left to
  // AcceptsCollider.
  if (o->getUserIndex() == PhysicsWorld::kBodyObject) return o->getUserPointer() != ignore_;
  return true;
}

bool RayCaster::AcceptsCollider(const Collider* c) const {
  if (!c || c->isTrigger()) return false;
  int layer = c->gameObject()->layer();
  // The range check must come first: shifting a 32-bit value by a negative count or by 32 and more
  // is undefined.
  if (layer < 0 || layer > 31 || !((layerMask_ >> layer) & 1u)) return false;
  return !ignore_ || !IsUnder(c->transform(), ignore_->transform());
}

void RayCaster::TestShape(const btCollisionObject* o, const btCollisionShape* shape,
                          const btTransform& t, const btTransform& inv, Collider* c,
                          const btVector3& from, const btVector3& to, Result& best) const {
  btVector3 p = inv * from;
  // A direction takes the rotation only. It is left unnormalised, so a hit at 0.4 in the shape's
  // frame is also 0.4 of the world segment and can be compared between shapes.
  btVector3 d = inv.getBasis() * (to - from);
  float hit = 2.0f;
  btVector3 normal;
  bool got = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      got = RayBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), hit,
                   normal);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      got = RaySphere(p, d, static_cast<const btSphereShape*>(shape)->getRadius(), hit, normal);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* cap = static_cast<const btCapsuleShape*>(shape);
      got = RayCapsule(p, d, cap->getRadius(), cap->getHalfHeight(), cap->getUpAxis(), hit, normal);
      break;
    }
    default: {
      btCollisionWorld::ClosestRayResultCallback single(from, to);
      // Starting from the best fraction so far lets Bullet discard farther hits itself.
      single.m_closestHitFraction = best.fraction;
      btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
      btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), shape, t,
                                      single);
      if (single.hasHit() && single.m_closestHitFraction < best.fraction) {
        best = {c, single.m_closestHitFraction, Vec3(0.0f)};
        btVector3 n = single.m_hitNormalWorld;
        if (n.length2() > 0) n.normalize();
        if (n.dot(to - from) > 0) n = -n;  // a one-sided triangle seen from behind
        best.normal = Vec3(n.x(), n.y(), n.z());
      }
      return;
    }
  }
  if (!got || hit >= best.fraction) return;
  btVector3 n = t.getBasis() * normal;
  best = {c, hit, Vec3(n.x(), n.y(), n.z())};
}

void RayCaster::TestObject(const btCollisionObject* o, const btVector3& from, const btVector3& to,
                           Result& best) const {
  if (!AcceptsObject(o)) return;
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  if (o->getUserIndex() == PhysicsWorld::kBodyObject) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    const auto& colliders = static_cast<const Rigidbody*>(o->getUserPointer())->colliders();
    // Child i of the compound belongs to colliders()[i], so the body must keep both lists in the
    // same order.
    for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(colliders.size());
         ++i) {
      if (!AcceptsCollider(colliders[i])) continue;
      TestShape(o, compound->getChildShape(i), t * compound->getChildTransform(i), colliders[i],
                from, to, best);
    }
  } else if (o->getUserIndex() == PhysicsWorld::kColliderObject) {
    auto* c = static_cast<Collider*>(o->getUserPointer());
    if (AcceptsCollider(c)) TestShape(o, shape, t, c, from, to, best);
  }
}

RayCaster::Result RayCaster::Cast(const btVector3& from, const btVector3& to) const {
  Result best;
  // Just above 1, so that a hit exactly at the segment's end still passes the strict comparison.
  best.fraction = 1.0f + 1e-6f;
  Candidates candidates(from, to);
  world_.getBroadphase()->rayTest(from, to, candidates);
  candidates.ForEach([&](const btCollisionObject* o) { TestObject(o, from, to, best); });
  // Drops what fell in the slack past the end; callers read a null collider as a miss.
  if (best.fraction > 1.0f) best.collider = nullptr;
  return best;
}

RayCaster::Result RayCaster::CastAmong(const std::vector<RayCandidate>& candidates,
                                       const btVector3& from, const btVector3& to) const {
  Result best;
  best.fraction = 1.0f + 1e-6f;
  // Bounds are crossed exactly as the broadphase's own walk decides it (a ray along a face of
  // the bounds does not cross them), so that the hits are those Cast finds.
  const Candidates ray(from, to);
  btVector3 bounds[2];
  btScalar enter = 0;
  for (const RayCandidate& c : candidates) {
    bounds[0] = c.min;
    bounds[1] = c.max;
    if (!btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, enter, 0,
                    ray.m_lambda_max))
      continue;
    // A candidate without a collider is tested through TestObject, which walks a body's children
    // at their current poses. A collider with its own object uses the inverse stored by Gather,
    // which saves inverting its transform for each ray.
    if (!c.collider)
      TestObject(c.object, from, to, best);
    else if (AcceptsCollider(c.collider))
      TestShape(c.object, c.object->getCollisionShape(), c.object->getWorldTransform(), c.inverse,
                c.collider, from, to, best);
  }
  if (best.fraction > 1.0f) best.collider = nullptr;
  return best;
}

std::vector<RayCandidate> RayCaster::Gather(const btVector3& min, const btVector3& max) const {
  struct Collect : btBroadphaseAabbCallback {
    // The bounds kept are the tree's (widened for moving bodies), which Cast's walk tests too;
    // the physics world's broadphase is a btDbvtBroadphase.
    bool process(const btBroadphaseProxy* proxy) override {
      const btDbvtVolume& v = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
      RayCandidate c{static_cast<const btCollisionObject*>(proxy->m_clientObject), v.Mins(),
                     v.Maxs(), nullptr, btTransform::getIdentity()};
      if (c.object->getUserIndex() == PhysicsWorld::kColliderObject) {
        c.collider = static_cast<Collider*>(c.object->getUserPointer());
        c.inverse = c.object->getWorldTransform().inverse();
      }
      objects.push_back(c);
      return true;
    }
    std::vector<RayCandidate> objects;
  } collect;
  world_.getBroadphase()->aabbTest(min, max, collect);
  std::vector<RayCandidate> out;
  out.reserve(collect.objects.size());
  // Triggers are dropped here, so CastAmong need not check flags for lone colliders. Layers are
  // not filtered, since each later cast brings its own mask.
  for (const RayCandidate& c : collect.objects)
    if (AcceptsObject(c.object)) out.push_back(c);
  return out;
}

}  // namespace engine
