/*
 * Assembles a complete bike with its rider in a scene from a set of options. BuildBike makes an
 * inactive root, puts the body and controllers on it, then lets one helper after another hang
 * wheels, rider, sounds, effects and camera views below it. The helpers write pointers to what
 * they create straight into BikeControl's settings, and some also into the returned BikeBuild,
 * which is how the separate parts find each other. Order matters: the rider needs the main body,
 * the handlebar and build.root, and the layer is set once the other parts exist.
 */
#include "content/bikes/bike_builder.h"

#include "content/bikes/rider_pose.h"
#include "content/gameplay/flash_once.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/compound_shapes.h"
#include "engine/fx/light.h"
#include "engine/fx/mesh_builder.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_stunts.h"
#include "game/bike/ground_surfaces.h"
#include "game/level_objects/disable_animation.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// The position is in the parent's space, so a part follows whatever it hangs from.
GameObject* Child(engine::Scene& scene, const char* name, Transform* parent, Vec3 localPos) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform()->SetLocalPosition(localPos);
  return o;
}

// Each sound gets an object of its own at the parent's origin, so one parent can hold several
// independent sources.
engine::AudioSource* Sound(engine::Scene& scene, const char* name, Transform* parent,
                           engine::AudioClipPtr clip, bool loop, float volume) {
  auto* source = Child(scene, name, parent, Vec3(0.0f))->AddComponent<engine::AudioSource>();
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  return source;
}

// Sets shared defaults that callers then override through the returned pointer or GetComponent. A
// rate of 0 gives a system that emits nothing over time until its rate is raised.
engine::ParticleSystem* Particles(GameObject* o, engine::Color color, float rate, float speed) {
  auto* p = o->AddComponent<engine::ParticleSystem>();
  p->startColor = color;
  p->emission.rateOverTime = rate;
  p->startSpeed = speed;
  p->startLifetime = 0.8f;
  p->startSize = 0.25f;
  p->maxParticles = 200;
  return p;
}

// One ragdoll limb: a capsule hanging from its joint, with its own body (kinematic while
// riding), its collider and its look. A limb with a swing limit is jointed to its parent limb,
// so the thrown rider falls as one body rather than as loose parts.
struct LimbShape {
  // A swingLimit of 0 leaves the limb without a joint, as for the one that starts the chain.
  float length, radius, mass, swingLimit;
};

// The object's origin is the joint, and the capsule runs from there down local -Y to -length. A
// limb with a swing limit needs a parent that already carries a Rigidbody, so limbs are built from
// the pelvis outwards.
GameObject* Limb(engine::Scene& scene, BikeBuild& build, const char* name, Transform* parent,
                 Vec3 localPos, LimbShape shape, engine::Vec4 color) {
  const float length = shape.length, radius = shape.radius;
  GameObject* o = Child(scene, name, parent, localPos);
  engine::MeshBuilder look;
  // Mesh, collider and centre of mass are all moved down by half the length and must stay in step:
  // a 0.42 thigh has all three centred at -0.21.
  look.Add(engine::MeshBuilder::Capsule(radius, length, 12),
           engine::MeshBuilder::Place(Vec3(0.0f, -length * 0.5f, 0.0f)), color);
  o->AddComponent<engine::MeshRenderer>(look.Build(), engine::Material{});
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(length);
  capsule->SetCenter(Vec3(0.0f, -length * 0.5f, 0.0f));
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->SetMass(shape.mass);
  body->SetCenterOfMass(Vec3(0.0f, -length * 0.5f, 0.0f));
  body->SetIsKinematic(true);
  // Bodies are listed in build order, the Rider limb first. A finished rider has 11 of them, with
  // a total mass of 72 that is separate from the bike's own; hands and feet are plain objects
  // without a body.
  build.limbs.push_back(body);
  if (shape.swingLimit > 0.0f) {
    auto* joint = o->AddComponent<engine::CharacterJoint>();
    // Looks only at the direct parent, so a jointed limb must hang from another limb. MainBody has
    // no Rigidbody, which is why the Rider limb passes a swing limit of 0.
    joint->SetConnectedBody(parent->gameObject()->GetComponent<engine::Rigidbody>());
    joint->SetSwingLimit(shape.swingLimit);
    joint->SetTwistLimit(20.0f);
  }
  return o;
}

// A visible axle with its wheel; the wheel's own collider carries the bike only once it has
// crashed (the physics wheels do until then).
void BuildWheel(engine::Scene& scene, const BikeTuning& t, Transform* root, const char* axleName,
                const char* wheelName, float z, Transform*& axle, Transform*& wheel) {
  // The axle holds the place on the bike and the wheel sits at its origin, so the wheel can turn
  // without turning the axle.
  GameObject* a = Child(scene, axleName, root, Vec3(0.0f, t.wheelHeight, z));
  GameObject* w = Child(scene, wheelName, a->transform(), Vec3(0.0f));
  w->AddComponent<engine::MeshRenderer>(engine::CompoundShapes::BikeWheel(t.wheelRadius),
                                        engine::Material{});
  auto* tyre = w->AddComponent<engine::SphereCollider>();
  tyre->SetRadius(t.wheelRadius);
  tyre->SetEnabled(false);
  axle = a->transform();
  wheel = w->transform();
}

// Forward is +Z, and the axles lie half the wheelbase either side of the root's origin: a
// wheelBase of 1.4 puts them at 0.7 and -0.7. BuildWheel fills the controller's transforms through
// its reference parameters.
void ConnectWheels(engine::Scene& scene, BikeControl& bike, const BikeTuning& t, Transform* r) {
  BikeControl::ConnectWheel& c = bike.bikeWheels.wheels;
  BuildWheel(scene, t, r, "AxleFront", "WheelFront", t.wheelBase * 0.5f, c.AxleFront, c.wheelFront);
  BuildWheel(scene, t, r, "AxleBack", "WheelBack", -t.wheelBase * 0.5f, c.AxleBack, c.wheelBack);
}

// The Rider limb is the pelvis; torso and legs hang from it, head and arms from the torso.
// build.root must be set before the call, because BikeAnimation is given its transform.
void BuildRider(engine::Scene& scene, BikeBuild& build, BikeControl& bike, Transform* mainBody,
                Transform* handlebar, const BikeBuildOptions& options) {
  const engine::Vec4 suit = options.look.suit;
  GameObject* player = Limb(scene, build, "Rider", mainBody, Vec3(0.0f, 0.35f, -0.25f),
                            {0.3f, 0.14f, 12.0f, 0.0f}, suit);
  player->SetTag(GameConstants::BikeRiderTag);
  Transform* pelvis = player->transform();
  // Limbs hang downwards, so the torso's origin is at its top: placed 0.55 above the pelvis with a
  // length of 0.55, its lower end comes down to the pelvis's height.
  GameObject* torso = Limb(scene, build, "Torso", pelvis, Vec3(0.0f, 0.55f, 0.1f),
                           {0.55f, 0.16f, 25.0f, 30.0f}, suit);
  GameObject* head = Limb(scene, build, "Head", torso->transform(), Vec3(0.0f, 0.3f, 0.0f),
                          {0.25f, 0.11f, 5.0f, 40.0f}, options.look.helmet);

  auto* animator = player->AddComponent<engine::Animator>();
  // side mirrors the limb across X, 1 for right and -1 for left. Each next part starts where the
  // last one ends, the forearm at -0.3 and the hand at -0.28, so changing a length means changing
  // the offset below it too.
  auto arm = [&](const char* upperName, const char* lowerName, const char* handName, float side,
                 engine::AvatarIKGoal goal) {
    GameObject* upper = Limb(scene, build, upperName, torso->transform(),
                             Vec3(side * 0.2f, 0.0f, 0.0f), {0.3f, 0.05f, 2.5f, 80.0f}, suit);
    GameObject* lower = Limb(scene, build, lowerName, upper->transform(), Vec3(0.0f, -0.3f, 0.0f),
                             {0.28f, 0.045f, 1.5f, 70.0f}, suit);
    GameObject* hand = Child(scene, handName, lower->transform(), Vec3(0.0f, -0.28f, 0.0f));
    animator->SetLimb(goal, upper->transform(), lower->transform(), hand->transform());
  };
  // Built like the arm but from the pelvis. The two 0.42 parts give the leg a reach of 0.84 from
  // hip to foot.
  auto leg = [&](const char* upperName, const char* lowerName, const char* footName, float side,
                 engine::AvatarIKGoal goal) {
    GameObject* upper = Limb(scene, build, upperName, pelvis, Vec3(side * 0.12f, -0.1f, 0.0f),
                             {0.42f, 0.07f, 7.0f, 60.0f}, suit);
    GameObject* lower = Limb(scene, build, lowerName, upper->transform(), Vec3(0.0f, -0.42f, 0.0f),
                             {0.42f, 0.055f, 4.0f, 60.0f}, suit);
    GameObject* foot = Child(scene, footName, lower->transform(), Vec3(0.0f, -0.42f, 0.0f));
    animator->SetLimb(goal, upper->transform(), lower->transform(), foot->transform());
  };
  arm("UpperArmR", "ForearmR", "HandR", 1.0f, engine::AvatarIKGoal::RightHand);
  arm("UpperArmL", "ForearmL", "HandL", -1.0f, engine::AvatarIKGoal::LeftHand);
  leg("ThighR", "ShinR", "FootR", 1.0f, engine::AvatarIKGoal::RightFoot);
  leg("ThighL", "ShinL", "FootL", -1.0f, engine::AvatarIKGoal::LeftFoot);

  auto* rider = player->AddComponent<BikeAnimation>();
  rider->myBike = build.root->transform();
  rider->player = pelvis;
  rider->ikActive = true;
  // Hangs from the pelvis rather than from the bike's sounds, so it stays with the rider when he
  // is thrown off.
  rider->crashSound = Sound(scene, "CrashSound", pelvis,
                            engine::AudioClip::NoiseBurst("rider_crash", 0.6f), false, 1.0f);
  // The grips are children of the handlebar, so the hand targets move with the steering, while the
  // foot pegs below are fixed to the main body.
  rider->IKPoints.rightHand = Child(scene, "GripR", handlebar, Vec3(0.3f, 0.0f, 0.0f))->transform();
  rider->IKPoints.leftHand = Child(scene, "GripL", handlebar, Vec3(-0.3f, 0.0f, 0.0f))->transform();
  // As built, the right hip is at (0.12, 0.25, -0.25) in the main body, about 0.47 from this peg.
  // That is well within the leg's 0.84, so the knee has to bend.
  rider->IKPoints.rightFoot =
      Child(scene, "PegR", mainBody, Vec3(0.22f, -0.2f, -0.15f))->transform();
  rider->IKPoints.leftFoot =
      Child(scene, "PegL", mainBody, Vec3(-0.22f, -0.2f, -0.15f))->transform();

  // The animation that reads what BikeAnimation tells the animator; after it on the same object.
  auto* pose = player->AddComponent<RiderPose>();
  pose->torso = torso->transform();
  pose->head = head->transform();
  pose->rightFootPeg = rider->IKPoints.rightFoot;

  bike._BikePlayer = rider;
  // The controller gets the torso here, while build.player is the pelvis; the two are not
  // interchangeable.
  bike.bikeSetting.bikerMan = torso->transform();
  build.rider = rider;
  build.animator = animator;
  build.player = pelvis;
}

// The sources share one parent object at the root's origin, so they move with the bike.
void BuildSounds(engine::Scene& scene, BikeControl& bike, Transform* root) {
  Transform* sounds = Child(scene, "Sounds", root, Vec3(0.0f))->transform();
  BikeControl::BikeSounds& s = bike.bikeSounds;
  s.IdleEngine =
      Sound(scene, "IdleEngine", sounds, engine::AudioClip::EngineLoop("idle", 30.0f), true, 0.3f);
  s.LowEngine =
      Sound(scene, "LowEngine", sounds, engine::AudioClip::EngineLoop("low", 45.0f), true, 0.0f);
  s.HighEngine =
      Sound(scene, "HighEngine", sounds, engine::AudioClip::EngineLoop("high", 70.0f), true, 0.0f);
  s.lowCrash = Sound(scene, "LowCrash", sounds, engine::AudioClip::NoiseBurst("low_crash", 0.3f),
                     false, 1.0f);
  s.nitro = Sound(scene, "Nitro", sounds, engine::AudioClip::NoiseBurst("nitro", 1.5f, 0.5f, 7),
                  true, 0.0f);
  s.switchGear = Sound(scene, "SwitchGear", sounds,
                       engine::AudioClip::NoiseBurst("gear", 0.12f, 0.6f, 3), false, 0.8f);
  // The three engine loops run from the start, with only the idle one audible at 0.3. The other
  // two are at volume 0, so raising their volume is enough to blend them in. The remaining sources
  // keep the component's default.
  for (engine::AudioSource* engineLayer : {s.IdleEngine, s.LowEngine, s.HighEngine})
    engineLayer->playOnAwake = true;
}

// Everything here is built in its resting state: the light dark, the exhaust flames at rate 0, the
// other effects inactive. The pointers stored in the controller are what lets it switch them on.
void BuildEffects(engine::Scene& scene, BikeBuild& build, BikeControl& bike, Transform* root,
                  bool withSurfaceEffects) {
  GameObject* brakeLight = Child(scene, "BrakeLight", root, Vec3(0.0f, 0.5f, -0.8f));
  auto* light = brakeLight->AddComponent<engine::Light>();
  light->color = engine::Color(1.0f, 0.05f, 0.05f);
  light->intensity = 0.0f;
  light->range = 3.0f;
  bike.bikeLights.brakeLights = {light};

  for (int i = 0; i < 2; ++i) {
    GameObject* pipe = Child(scene, i == 0 ? "ExhaustR" : "ExhaustL", root,
                             Vec3(i == 0 ? 0.15f : -0.15f, 0.2f, -0.85f));
    // Half a turn about Y points the pipe, and the flame with it, backwards.
    pipe->transform()->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    auto* flame = Particles(pipe, engine::Color(0.3f, 0.6f, 1.0f), 0.0f, 3.0f);
    (i == 0 ? bike.bikeParticles.shiftParticle1 : bike.bikeParticles.shiftParticle2) = flame;
  }

  // Each effect is deactivated on its own object, not just through the root, so that switching the
  // root on at the end of BuildBike does not set it off.
  auto inactiveEffect = [&](const char* name, engine::Color color, float rate) {
    GameObject* o = Child(scene, name, root, Vec3(0.0f, 0.5f, 0.0f));
    Particles(o, color, rate, 4.0f);
    o->SetActive(false);
    return o;
  };
  // A crash throws a short burst of flame and leaves the wreck smoking until the rider is back.
  GameObject* explosion = inactiveEffect("Explosion", {1.0f, 0.5f, 0.1f}, 300.0f);
  // Cannot be null, because inactiveEffect has just added the component.
  auto* flame = explosion->GetComponent<engine::ParticleSystem>();
  flame->startSize = 0.6f;
  flame->startSpeed = 6.0f;
  flame->coneAngle = 80.0f;
  // A pitch of -90 turns the emitter's forward axis straight up; the smoke below is turned the
  // same way.
  explosion->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  // Half a second at 300 particles a second makes about 150, under the 200 set in Particles.
  // Beyond about 0.67 s the flash would reach that cap, since the particles live 0.8 s.
  explosion->AddComponent<FlashOnce>()->seconds = 0.5f;
  explosion->AddComponent<DisableAnimation>();
  bike.bikeParticles.explosionParticle = explosion;
  GameObject* smoke = inactiveEffect("Smoke", {0.22f, 0.22f, 0.24f, 0.8f}, 35.0f);
  auto* puffs = smoke->GetComponent<engine::ParticleSystem>();
  puffs->startSize = 1.4f;
  puffs->startSpeed = 1.5f;
  // At 35 a second living 2.5 s each, about 88 puffs exist at once; raising either figure much
  // further meets the cap of 200.
  puffs->startLifetime = 2.5f;
  puffs->coneAngle = 20.0f;
  smoke->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  bike.bikeParticles.smokeParticle = smoke;
  bike.SpeedEffect = inactiveEffect("SpeedLines", {1.0f, 1.0f, 1.0f, 0.4f}, 40.0f);
  build.speedLines = bike.SpeedEffect;
  // When this is off, the controller's prefab and build.surfaceTemplate keep their initial values,
  // yet the ground list below is still filled with its sounds and colours.
  if (withSurfaceEffects) {
    GameObject* dust = inactiveEffect("WheelDustTemplate", {0.6f, 0.55f, 0.45f, 0.8f}, 30.0f);
    bike.bikeParticles.brakeParticlePrefab = dust;
    build.surfaceTemplate = dust;
  }

  // One entry per kind of ground the levels are built of, so every ridden piece has its sound
  // and dust.
  bike.bikeSetting.hitGround.clear();
  for (const GroundSurface& ground : GroundSurfaces::kAll) {
    BikeControl::HitGround h;
    // Set before the clips, whose names are made from it: a tag "sand" gives "sand_skid" and
    // "sand_roll". Both clips use the ground's one seed.
    h.tag = std::string(ground.tag);
    h.grounded = ground.continuous;
    h.brakeColor = ground.dust;
    h.brakeSound = engine::AudioClip::NoiseBurst(h.tag + "_skid", 0.8f, 0.5f, ground.soundSeed);
    h.groundSound = engine::AudioClip::NoiseBurst(h.tag + "_roll", 1.0f, 0.2f, ground.soundSeed);
    bike.bikeSetting.hitGround.push_back(std::move(h));
  }
}

// The views are children of the root and so ride along with the bike. Their order in
// cameraSwitchView is side, then front.
void BuildCameraViews(engine::Scene& scene, BikeControl& bike, Transform* root) {
  GameObject* side = Child(scene, "CameraSide", root, Vec3(3.0f, 1.0f, 0.5f));
  // From 3 to the side and 0.5 ahead, a yaw of -100 crosses the bike's centre line at z of about
  // -0.03, and the pitch of 10 brings the line of sight down to about 0.46 there. Moving the
  // camera means working out both angles again.
  side->transform()->SetLocalEulerAngles(Vec3(10.0f, -100.0f, 0.0f));
  GameObject* front = Child(scene, "CameraFront", root, Vec3(0.0f, 1.3f, 4.0f));
  // Over a distance of 4 the pitch of 12 drops the line of sight by 0.85, from 1.3 to about 0.45,
  // close to the height the side view looks at.
  front->transform()->SetLocalEulerAngles(Vec3(12.0f, 180.0f, 0.0f));
  bike.bikeSetting.cameraSwitchView = {side->transform(), front->transform()};
}

// Walks the whole tree below the object, but reaches only children that exist at the time of the
// call; anything added later needs its layer set separately.
void PutOnLayer(GameObject* object, int layer) {
  object->SetLayer(layer);
  for (Transform* child : object->transform()->children()) PutOnLayer(child->gameObject(), layer);
}

}  // namespace

// The result holds raw pointers to objects and components made through the scene, so it is usable
// only while those exist.
BikeBuild BuildBike(engine::Scene& scene, const BikeBuildOptions& options) {
  const BikeTuning& t = options.tuning;
  BikeBuild build;
  GameObject* root = scene.CreateObject(options.name);
  // Filled while inactive so that no component starts before the bike is complete.
  root->SetActive(false);
  root->SetTag(GameConstants::PlayerTag);
  root->transform()->SetPosition(options.position);
  root->transform()->SetEulerAngles(Vec3(0.0f, options.yaw, 0.0f));
  build.root = root;

  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(t.mass);
  body->SetDrag(t.drag);
  body->SetAngularDrag(t.angularDrag);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize(t.bodySize);
  box->SetCenter(t.bodyCenter);
  build.body = body;

  auto* bike = root->AddComponent<BikeControl>();
  // After the controller (BikeStunts asserts it), so that a trick's step comes after the drive
  // step that it overrides.
  root->AddComponent<BikeStunts>();
  bike->activeControl = options.activeControl;
  bike->bikeSetting.automaticGear = options.automaticGear;
  // The same tuning radius sizes the physics wheel, the drawn wheel and the tyre collider, so the
  // bike keeps its wheel size when one takes over from the other.
  bike->bikeWheels.setting.Radius = t.wheelRadius;
  bike->bikeWheels.setting.Weight = t.wheelWeight;
  bike->bikeSetting.stiffness = t.stiffness;
  bike->bikeWheels.setting.Distance = t.suspensionTravel;
  bike->bikeSetting.springs = t.springs;
  bike->bikeSetting.dampers = t.dampers;
  bike->bikeSetting.shiftPower = t.shiftPower;
  build.control = bike;

  Transform* r = root->transform();
  ConnectWheels(scene, *bike, t, r);
  // Frame, handlebar and rider hang from this object, while wheels, sounds, effects and cameras
  // hang from the root. Leaning MainBody therefore tilts the bike's look without moving the wheels
  // or turning the physics body.
  GameObject* mainBody = Child(scene, "MainBody", r, Vec3(0.0f));
  GameObject* handlebar = Child(scene, "Handlebar", mainBody->transform(), Vec3(0, 0.45f, 0.5f));
  bike->bikeSetting.MainBody = mainBody->transform();
  bike->bikeSetting.bikeSteer = handlebar->transform();
  build.mainBody = mainBody->transform();
  build.handlebar = handlebar->transform();
  // The frame's look has its origin between the axles, at their height.
  GameObject* frame = Child(scene, "Frame", mainBody->transform(), Vec3(0.0f, t.wheelHeight, 0.0f));
  frame->AddComponent<engine::MeshRenderer>(engine::CompoundShapes::BikeFrame(options.look.paint),
                                            engine::Material{});
  root->AddComponent<engine::BlobShadow>();
  BuildRider(scene, build, *bike, mainBody->transform(), handlebar->transform(), options);
  BuildSounds(scene, *bike, r);
  BuildEffects(scene, build, *bike, r, options.withSurfaceEffects);
  BuildCameraViews(scene, *bike, r);
  // Comes after the last builder, so that limbs, tyres and effects are all on the bike's layer
  // before anything becomes active.
  PutOnLayer(root, kBikeLayer);
  root->SetActive(true);
  return build;
}

}  // namespace content
