// The physics world, in order: the broadphase filter and the constrained dynamics world; Impl,
// which reads the contacts and turns them into trigger and collision events; set-up and
// gravity; colliders, bodies, wheels and joints joining and leaving; the fixed step (collider
// sync, wheels, poses written back); ray casts.

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/frame_phases.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/ray_caster.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

namespace {

// Collision groups: static solids meet dynamic bodies and triggers; kinematic bodies meet
// dynamic bodies and triggers; the pair filter also drops pairs with no body on either side.
constexpr int kStaticGroup = 1;
constexpr int kDynamicGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;
constexpr int kStaticMask = kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kStaticGroup | kDynamicGroup | kKinematicGroup | kTriggerGroup;
constexpr int kDynamicMask = kStaticGroup | kDynamicGroup | kKinematicGroup | kTriggerGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;

// How far apart two solid shapes may drift and still count as the same touching episode.
constexpr float kStayDistance = 0.02f;
// Rays longer than this lose precision in single-precision Bullet.
constexpr float kMaxRayLength = 100000.0f;

Rigidbody* OwnerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == PhysicsWorld::kBodyObject)
    return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == PhysicsWorld::kColliderObject)
    return static_cast<Collider*>(o->getUserPointer())->owner();
  return nullptr;
}

// The collider behind a collision object: for a body, the compound child `childIndex`.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == PhysicsWorld::kColliderObject)
    return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != PhysicsWorld::kBodyObject) return nullptr;
  auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
  const auto& cs = rb->colliders();
  if (childIndex < 0 || childIndex >= static_cast<int>(cs.size())) return nullptr;
  return cs[childIndex];
}

// Pairs of the same body never meet (a body and the triggers it carries, for one).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    Rigidbody* ra = OwnerOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    Rigidbody* rb = OwnerOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    // Two colliders without a body never meet: nothing would move them into each other.
    return ra != rb;
  }
};

// Applies the bodies' rotation freezes between the solver and the integration, so that the
// constrained velocity is the one that moves the body.
class ConstrainedWorld : public btDiscreteDynamicsWorld {
 public:
  ConstrainedWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                   btCollisionConfiguration* c, const std::vector<Rigidbody*>& bodies)
      : btDiscreteDynamicsWorld(d, b, s, c), bodies_(bodies) {}

 protected:
  void integrateTransforms(btScalar timeStep) override {
    for (Rigidbody* rb : bodies_) rb->ConstrainVelocity();
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (Rigidbody* rb : bodies_) rb->HoldFrozenAngles();
  }

 private:
  const std::vector<Rigidbody*>& bodies_;
};

bool IsUnder(const Transform* t, const Transform* ancestor) {
  return t && ancestor && t->IsChildOf(ancestor);
}

}  // namespace

struct PhysicsWorld::Impl {
  struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Touch {
    Collider* a = nullptr;  // the trigger, if there is one
    Collider* b = nullptr;
    float minDistance = 1e30f;
    std::vector<ContactPoint> contacts;  // seen from a
  };
  enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // seen from a
    Vec3 relativeVelocity{0.0f};         // b's velocity minus a's at the first contact
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  ConstrainedWorld world;
  PairFilter filter;
  // Pairs touching after the last step; entries leave when a collider leaves the world.
  std::map<PairKey, std::pair<Collider*, Collider*>> touching;
  std::vector<Event> events;

  explicit Impl(const std::vector<Rigidbody*>& bodies)
      : world(&dispatcher, &broadphase, &solver, &config, bodies) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&Impl::AfterInternalStep, this);
  }

  static void AfterInternalStep(btDynamicsWorld* w, btScalar) {
    FramePhases::Scope timed(FramePhase::Contacts);
    static_cast<Impl*>(w->getWorldUserInfo())->ReadContacts();
  }

  static Vec3 PointVelocity(const Collider* c, const Vec3& p) {
    Rigidbody* rb = c->owner();
    return rb ? rb->StepStartPointVelocity(p) : Vec3(0.0f);
  }

  void ReadContacts() {
    std::map<PairKey, Touch> now;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j) AddPoint(now, *m, m->getContactPoint(j));
    }
    std::map<PairKey, std::pair<Collider*, Collider*>> still;
    for (auto& [key, t] : now) {
      bool trigger = t.a->isTrigger() || t.b->isTrigger();
      bool was = touching.count(key) > 0;
      bool touches = t.minDistance <= 0.0f || (!trigger && was && t.minDistance <= kStayDistance);
      if (!touches) continue;
      still[key] = {t.a, t.b};
      if (was) continue;
      Event e{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t.a, t.b, {}, {}};
      if (!trigger) {
        e.contacts = std::move(t.contacts);
        Vec3 p = e.contacts.empty() ? Vec3(0.0f) : e.contacts.front().point;
        e.relativeVelocity = PointVelocity(t.b, p) - PointVelocity(t.a, p);
      }
      events.push_back(std::move(e));
    }
    for (auto& [key, pair] : touching) {
      if (still.count(key)) continue;
      auto [a, b] = pair;
      if (a->isTrigger() || b->isTrigger())
        events.push_back({EventKind::TriggerExit, a, b, {}, {}});
    }
    touching = std::move(still);
  }

  void AddPoint(std::map<PairKey, Touch>& now, const btPersistentManifold& m,
                const btManifoldPoint& pt) {
    Collider* c0 = ColliderOf(m.getBody0(), pt.m_index0);
    Collider* c1 = ColliderOf(m.getBody1(), pt.m_index1);
    if (!c0 || !c1 || c0 == c1) return;
    bool swap = c1->isTrigger() && !c0->isTrigger();
    if (!c0->isTrigger() && !c1->isTrigger()) swap = c1->serial() < c0->serial();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    Touch& t = now[PairKey{a->serial(), b->serial()}];
    t.a = a;
    t.b = b;
    float d = pt.getDistance();
    t.minDistance = std::min(t.minDistance, d);
    if (d > kStayDistance) return;
    // Bullet's normal points from body 1 to body 0.
    Vec3 normal = ToVec3(pt.m_normalWorldOnB);
    if (swap) normal = -normal;
    Vec3 point = ToVec3(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
    t.contacts.push_back({point, normal, d, a, b});
  }

  static void Deliver(GameObject* target, const std::function<void(Component*)>& call) {
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers)
      if (Component* c = r.get()) call(c);
  }

  // The collider's own object, then its body's object if that is another one.
  static void DeliverToSide(Collider* self, const std::function<void(Component*)>& call) {
    GameObject* own = self->gameObject();
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    Deliver(own, call);
    if (bodyObject && bodyObject != own) Deliver(bodyObject, call);
  }

  static Collision CollisionFor(Collider* self, Collider* other, const Event& e, bool selfIsA) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    c.contacts = e.contacts;
    if (!selfIsA) {
      for (ContactPoint& p : c.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
    }
    (void)self;
    return c;
  }

  static bool InWorld(const Ref<Collider>& c) { return c && c->world() != nullptr; }
  // Once one side has heard of a contact the other side hears of it too, even if the first
  // side's callback took its collider out of the world (a pick-up deactivating itself).
  static bool Alive(const Event& e) { return e.a && e.b; }

  static void Dispatch(const Event& e) {
    // An earlier callback may have removed either collider: then the pair is over.
    if (!InWorld(e.a) || !InWorld(e.b)) return;
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    switch (e.kind) {
      case EventKind::TriggerEnter:
        DeliverToSide(a, [b](Component* c) { c->OnTriggerEnter(b); });
        if (Alive(e)) DeliverToSide(b, [a](Component* c) { c->OnTriggerEnter(a); });
        break;
      case EventKind::TriggerExit:
        DeliverToSide(a, [b](Component* c) { c->OnTriggerExit(b); });
        if (Alive(e)) DeliverToSide(b, [a](Component* c) { c->OnTriggerExit(a); });
        break;
      case EventKind::CollisionEnter: {
        Collision forA = CollisionFor(a, b, e, true);
        DeliverToSide(a, [&forA](Component* c) { c->OnCollisionEnter(forA); });
        if (!Alive(e)) break;
        Collision forB = CollisionFor(b, a, e, false);
        DeliverToSide(b, [&forB](Component* c) { c->OnCollisionEnter(forB); });
        break;
      }
    }
  }

  void DropPairsOf(const Collider* c) {
    for (auto it = touching.begin(); it != touching.end();) {
      if (it->first.a == c->serial() || it->first.b == c->serial())
        it = touching.erase(it);
      else
        ++it;
    }
  }
};

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : impl_(std::make_unique<Impl>(bodies_)) {
  impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  // Normally everything has left already: the scene destroys its objects before its systems.
  while (!wheels_.empty()) RemoveWheel(wheels_.back());
  while (!joints_.empty()) {
    joints_.back()->Release();
    RemoveJoint(joints_.back());
  }
  while (!colliders_.empty()) RemoveCollider(colliders_.back());
  while (!bodies_.empty()) RemoveBody(bodies_.back());
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
  return impl_->world;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (Rigidbody* rb : bodies_) rb->UpdateMassProperties();
}

int PhysicsWorld::GroupOf(const Rigidbody* body) const {
  return body->isKinematic() ? kKinematicGroup : kDynamicGroup;
}

int PhysicsWorld::MaskOf(const Rigidbody* body) const {
  return body->isKinematic() ? kKinematicMask : kDynamicMask;
}

Rigidbody* PhysicsWorld::BodyAbove(const Transform* t) const {
  for (; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->world() == this) return rb;
    }
  }
  return nullptr;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->world_) return;
  c->world_ = this;
  c->serial_ = ++nextSerial_;
  colliders_.push_back(c);
  Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->world_ != this) return;
  Detach(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  impl_->DropPairsOf(c);
  c->world_ = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider* c) {
  if (c->world_ != this) return;
  Detach(c);
  Attach(c);
}

void PhysicsWorld::Attach(Collider* c) {
  c->owner_ = BodyAbove(c->transform());
  c->syncedStamp_ = c->transform()->PoseStamp();
  c->shapeScale_ = c->transform()->lossyScale();
  c->shape_ = c->BuildShape(c->shapeScale_, c->owner_ && !c->isTrigger());
  if (!c->shape_) return;
  c->shape_->setUserPointer(c);
  if (c->owner_ && !c->isTrigger()) {
    c->inCompound_ = true;
    c->owner_->AttachCollider(c);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c->shape_.get());
  object->setUserPointer(c);
  object->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  c->WorldFrame(c->syncedPosition_, c->syncedRotation_);
  object->setWorldTransform(ToBt(c->syncedPosition_, c->syncedRotation_));
  // Static objects sleep: Bullet then leaves their bounds alone until we move them. A trigger
  // carried by a body stays awake, or Bullet would skip it against sleeping statics.
  object->setActivationState(c->owner_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  bool trigger = c->isTrigger();
  impl_->world.addCollisionObject(object.get(), trigger ? kTriggerGroup : kStaticGroup,
                                  trigger ? kTriggerMask : kStaticMask);
  c->object_ = std::move(object);
}

void PhysicsWorld::Detach(Collider* c) {
  if (c->inCompound_ && c->owner_) c->owner_->DetachCollider(c);
  c->inCompound_ = false;
  if (c->object_) {
    impl_->world.removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  c->owner_ = nullptr;
  c->shape_.reset();
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  if (body->world_) return;
  body->world_ = this;
  bodies_.push_back(body);
  ++bodiesStamp_;
  body->CreateBody();
  // Colliders below it now belong to it (they were static or part of a body further up).
  std::vector<Collider*> all = colliders_;
  for (Collider* c : all)
    if (IsUnder(c->transform(), body->transform()) && BodyAbove(c->transform()) != c->owner_)
      RebuildCollider(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  if (body->world_ != this) return;
  // Bullet's joints point at the body: they leave first and take hold again when it is back.
  ReleaseJoints(body);
  std::vector<Collider*> owned;
  for (Collider* c : colliders_)
    if (c->owner_ == body) owned.push_back(c);
  for (Collider* c : owned) {
    c->inCompound_ = false;  // the compound goes with the body
    if (c->object_) {
      impl_->world.removeCollisionObject(c->object_.get());
      c->object_.reset();
    }
  }
  body->DestroyBody();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
  ++bodiesStamp_;
  body->world_ = nullptr;
  for (Collider* c : owned) {
    c->owner_ = nullptr;
    c->shape_.reset();
    Attach(c);
  }
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), wheel) == wheels_.end()) wheels_.push_back(wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), wheel), wheels_.end());
}

void PhysicsWorld::AddJoint(CharacterJoint* joint) {
  if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}

void PhysicsWorld::RemoveJoint(CharacterJoint* joint) {
  joints_.erase(std::remove(joints_.begin(), joints_.end(), joint), joints_.end());
}

void PhysicsWorld::ReleaseJoints(const Rigidbody* body) {
  for (CharacterJoint* joint : joints_)
    if (joint->Joins(body)) joint->Release();
}

// ---- stepping ----

void PhysicsWorld::SyncColliderObjects() {
  for (Collider* c : colliders_) {
    // Most colliders are the level's, never moved: their pose is worked out only on a change.
    const uint64_t stamp = c->transform()->PoseStamp();
    if (stamp == c->syncedStamp_) continue;
    c->syncedStamp_ = stamp;
    if (c->transform()->lossyScale() != c->shapeScale_) {
      RebuildCollider(c);
      continue;
    }
    if (!c->object_) continue;
    Vec3 p;
    Quat q;
    c->WorldFrame(p, q);
    if (p == c->syncedPosition_ && q == c->syncedRotation_) continue;
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
    c->object_->setWorldTransform(ToBt(p, q));
    impl_->world.updateSingleAabb(c->object_.get());
  }
}

void PhysicsWorld::UpdateWheels(float dt) {
  constexpr int kFrictionPasses = 8;
  for (WheelCollider* w : wheels_) w->ProbeGround(*this);
  std::vector<WheelCollider*>& group = wheelGroup_;
  std::vector<Rigidbody*>& done = wheelBodiesDone_;
  done.clear();
  for (WheelCollider* w : wheels_) {
    Rigidbody* body = w->groundedBody();
    if (!body) {
      w->SpinFree(dt);
      continue;
    }
    if (std::find(done.begin(), done.end(), body) != done.end()) continue;
    done.push_back(body);
    group.clear();
    for (WheelCollider* other : wheels_)
      if (other->groundedBody() == body) group.push_back(other);
    // The wheels of one body are solved together: what one tyre does moves the other.
    tyres_.Begin(group.front()->MountBodyState(dt));
    int sharing = static_cast<int>(group.size());
    for (WheelCollider* g : group) g->PrepareContact(dt, sharing, tyres_);
    tyres_.Solve(kFrictionPasses);
    for (WheelCollider* g : group) g->FinishContact(dt, tyres_);
  }
}

void PhysicsWorld::WriteBackPoses() {
  // Parents first: writing a parent's pose moves its children, so a body below another one
  // (a ragdoll's limbs) must write its own pose after its parent has.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody* rb : bodies_) {
    int depth = 0;
    for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    order.emplace_back(depth, rb);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : order) rb->AfterStep();
}

void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0.0f) return;
  {
    FramePhases::Scope timed(FramePhase::BodySync);
    SyncColliderObjects();
    for (Rigidbody* rb : bodies_) rb->BeforeStep(dt);
    // After the bodies have taken their Transforms' poses: a joint's rest pose is read from
    // them.
    for (CharacterJoint* joint : joints_) joint->TryHold(*this);
  }
  {
    FramePhases::Scope timed(FramePhase::Wheels);
    UpdateWheels(dt);
  }
  {
    FramePhases::Scope timed(FramePhase::BulletStep);
    impl_->world.stepSimulation(dt, 0);
  }
  {
    FramePhases::Scope timed(FramePhase::BodySync);
    WriteBackPoses();
  }

  // Callbacks may add, remove or move anything: work from the list taken after the step.
  FramePhases::Scope timed(FramePhase::Contacts);
  std::vector<Impl::Event> events = std::move(impl_->events);
  impl_->events.clear();
  for (const Impl::Event& e : events) Impl::Dispatch(e);
}

}  // namespace engine

namespace engine {

namespace {

// The ray as RayCaster takes it, or false for one that hits nothing.
bool RaySegment(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& dir,
                float& distance, btVector3& from, btVector3& to) {
  float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance >= 0.0f) || !std::isfinite(length)) return false;
  distance = std::min(maxDistance, kMaxRayLength);
  dir = direction / length;
  from = ToBt(origin);
  to = ToBt(origin + dir * distance);
  return true;
}

bool FillHit(const RayCaster::Result& r, const Vec3& origin, const Vec3& dir, float distance,
             RaycastHit* hit) {
  if (!r.collider) return false;
  if (hit) {
    float fraction = std::clamp(r.fraction, 0.0f, 1.0f);
    hit->point = origin + dir * (fraction * distance);
    hit->normal = glm::length(r.normal) > 0.0f ? glm::normalize(r.normal) : Vec3(0, 1, 0);
    hit->distance = fraction * distance;
    hit->collider = r.collider;
  }
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit* hit, const Rigidbody* ignore) const {
  Vec3 dir;
  float distance;
  btVector3 from, to;
  if (!RaySegment(origin, direction, maxDistance, dir, distance, from, to)) return false;
  RayCaster::Result r = RayCaster(impl_->world, layerMask, ignore).Cast(from, to);
  return FillHit(r, origin, dir, distance, hit);
}

std::vector<RayCandidate> PhysicsWorld::RayCandidatesIn(const Vec3& min, const Vec3& max) const {
  return RayCaster(impl_->world, kAllLayers, nullptr).Gather(ToBt(min), ToBt(max));
}

bool PhysicsWorld::RaycastAmong(const std::vector<RayCandidate>& candidates, const Vec3& origin,
                                const Vec3& direction, float maxDistance, uint32_t layerMask,
                                RaycastHit* hit) const {
  Vec3 dir;
  float distance;
  btVector3 from, to;
  if (!RaySegment(origin, direction, maxDistance, dir, distance, from, to)) return false;
  RayCaster::Result r = RayCaster(impl_->world, layerMask, nullptr).CastAmong(candidates, from, to);
  return FillHit(r, origin, dir, distance, hit);
}

}  // namespace engine
