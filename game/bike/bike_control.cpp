/*
 * Turns throttle, brake, steering and boost inputs into forces on two physics wheels and one rigid
 * body, then poses the visible bike to match. OnCreate checks the required parts and builds the
 * physics wheels that the later steps rely on. PhysicsStep is an ordered chain: inputs choose the
 * gear, brakes settle grip and wheel load, and wheel speed feeds the engine speed, which sets the
 * drive torque. Update handles lean, wheelie and the upright hold from the speed, steer and boost
 * state that the last physics step left. It sends only a roll correction to the rigid body; lean
 * and wheelie show on MainBody alone.
 */
#include "game/bike/bike_control.h"

#include <cmath>

#include <fmt/format.h>
#include "engine/audio/audio_source.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/bike/bike_math.h"

using engine::Vec3;

namespace {

constexpr int kFront = 0;
constexpr int kRear = 1;

// Engine speed the full throttle asks for, and the speed it falls back to past that.
constexpr float kMaxRPM = 5500.0f;
constexpr float kOverRevRPM = 5200.0f;
constexpr float kEngineBrakeTorque = 3000.0f;
constexpr float kLimiterBrakeTorque = 2000.0f;
constexpr float kAirborneDownForce = -10000.0f;
// The pull of full throttle on the flat (m/s²): the rear tyre is past its grip peak there, so
// more engine torque only spins it. A boost therefore pushes the bike itself, by this pull
// times the share by which the boost's power exceeds the engine's.
constexpr float kFullThrottlePull = 6.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

std::string BikeControl::MissingSetting() const {
  const ConnectWheel& c = bikeWheels.wheels;
  if (!GetComponent<engine::Rigidbody>()) return "a Rigidbody on the bike's object";
  if (!c.wheelFront) return "bikeWheels.wheels.wheelFront";
  if (!c.wheelBack) return "bikeWheels.wheels.wheelBack";
  if (!c.AxleFront) return "bikeWheels.wheels.AxleFront";
  if (!c.AxleBack) return "bikeWheels.wheels.AxleBack";
  if (!bikeSetting.MainBody) return "bikeSetting.MainBody";
  // Two ratios are the least that give a reverse and a first gear. The first must be negative,
  // because its sign turns the drive torque backwards and makes the limit in ReverseLatch
  // positive: -10 gives 100.
  if (bikeSetting.gears.size() < 2 || !(bikeSetting.gears[0] < 0.0f))
    return "bikeSetting.gears (at least two ratios, the first one negative)";
  return {};
}

void BikeControl::OnCreate() {
  if (std::string missing = MissingSetting(); !missing.empty()) {
    // A bike assembled without its parts cannot ride; say which part, and stay off.
    engine::Log::Error(fmt::format("BikeControl on '{}': {} is not set; the bike is switched off",
                                   gameObject()->name(), missing));
    SetEnabled(false);
    return;
  }
  // NeutralGear starts true and the automatic branches of the gear changes do not clear it, so
  // without this an automatic bike would get no motor torque from ApplyDrive.
  if (bikeSetting.automaticGear) NeutralGear = false;
  myRigidbody = GetComponent<engine::Rigidbody>();
  if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation();
  wheels[kFront] = SetWheelComponent(bikeWheels.wheels.wheelFront, bikeWheels.wheels.AxleFront,
                                     false, bikeSetting.maxSteerAngle);
  wheels[kRear] =
      SetWheelComponent(bikeWheels.wheels.wheelBack, bikeWheels.wheels.AxleBack, true, 0.0f);
  for (WheelComponent& w : wheels) {
    engine::Transform* t = w.collider->transform();
    Vec3 p = t->localPosition();
    t->SetLocalPosition(Vec3(0.0f, p.y, p.z));
  }
  for (WheelComponent& w : wheels) SetUpWheelPhysics(*w.collider);
}

// The physics wheel hangs on the bike's root, not on the visible wheel, which SpinWheel keeps
// turning. startPos is the middle of the range in which UpdateGroundContact moves the axle.
BikeControl::WheelComponent BikeControl::SetWheelComponent(engine::Transform* wheel,
                                                           engine::Transform* axle, bool drive,
                                                           float maxSteer) {
  engine::GameObject* holder =
      scene()->CreateObject(wheel->gameObject()->name() + kPhysicsWheelSuffix, transform());
  holder->transform()->SetPosition(wheel->position());
  holder->transform()->SetEulerAngles(transform()->eulerAngles());
  WheelComponent w;
  w.drive = drive;
  w.wheel = wheel;
  w.axle = axle;
  w.collider = holder->AddComponent<engine::WheelCollider>();
  w.maxSteer = maxSteer;
  w.startPos = axle->localPosition();
  w.rotation = 0.0f;
  return w;
}

void BikeControl::SetUpWheelPhysics(engine::WheelCollider& c) const {
  c.SetSuspensionDistance(bikeWheels.setting.Distance);
  engine::JointSpring spring = c.suspensionSpring();
  spring.spring = bikeSetting.springs;
  spring.damper = bikeSetting.dampers;
  c.SetSuspensionSpring(spring);
  c.SetRadius(bikeWheels.setting.Radius);
  c.SetMass(bikeWheels.setting.Weight);
  // The extremum values stay as the wheel has them; only the fall-off and stiffness are set.
  engine::WheelFrictionCurve forward = c.forwardFriction();
  forward.asymptoteValue = 0.5f;
  forward.extremumSlip = 0.4f;
  forward.asymptoteSlip = 0.8f;
  forward.stiffness = bikeSetting.stiffness;
  c.SetForwardFriction(forward);
  engine::WheelFrictionCurve sideways = c.sidewaysFriction();
  sideways.asymptoteValue = 0.75f;
  sideways.extremumSlip = 0.2f;
  sideways.asymptoteSlip = 0.5f;
  sideways.stiffness = bikeSetting.stiffness;
  c.SetSidewaysFriction(sideways);
}

// Divides the tyre stiffness by slip: 1 is normal grip, and the default slipBrake of 3 leaves a
// third of it. slip starts at 0, so ApplyBrakes must run first in the step to lift it off zero.
void BikeControl::SetRearGrip(engine::WheelCollider& c) const {
  engine::WheelFrictionCurve forward = c.forwardFriction();
  forward.stiffness = bikeSetting.stiffness / slip;
  c.SetForwardFriction(forward);
  engine::WheelFrictionCurve sideways = c.sidewaysFriction();
  sideways.stiffness = bikeSetting.stiffness / slip;
  c.SetSidewaysFriction(sideways);
}

// ---------------------------------------------------------------------------------------------
// Drive step (every physics step)

void BikeControl::PhysicsStep() {
  const float dt = engine::Time::deltaTime();
  speed = glm::length(myRigidbody->velocity()) * kSpeedUnitsPerMetrePerSecond;
  // Set afresh each step, because UpdateGroundContact overrides the centre of mass later in the
  // step while the bike is airborne.
  SetUpBody();
  ReadInputs();
  UpdateBrakeLights();
  // The gearbox must see the raw sign of accel. After the flip in ReverseLatch, a held reverse
  // would look like forward throttle and shift up.
  if (bikeSetting.automaticGear) AutomaticGearbox();
  ReverseLatch();
  // Covers a tenth of the gap each step: full throttle from rest gives 550, then 1045, closing on
  // 5500. ApplyBrakes zeroes it, so it builds up again after braking.
  wantedRPM = accel * kMaxRPM * 0.1f + wantedRPM * 0.9f;

  float rpmSum = 0.0f;
  int driven = 0;
  for (int j = 0; j < 2; ++j) {
    WheelComponent& w = wheels[j];
    SampleEngine(w, rpmSum, driven);
    SwapColliders(w);
    ApplyBrakes(w, j == kRear);
    if (j == kRear) SetRearGrip(*w.collider);
    UpdateBoost(dt);
    SpinWheel(w, dt);
    UpdateGroundContact(j, dt);
  }

  BoostPush();
  UpdateEngineSpeed(rpmSum, driven);
  const float baseTorque = BaseTorque();
  for (WheelComponent& w : wheels) {
    if (w.drive) ApplyDrive(w, baseTorque);
    // Steering narrows with speed: with a maxSteerAngle of 30, speed 60 halves the front wheel's
    // angle to 15 degrees at most, while below speed 30 it keeps its full range.
    float divisor =
        BikeMath::clamp(speed / bikeSetting.maxSteerAngle, 1.0f, bikeSetting.maxSteerAngle);
    w.collider->SetSteerAngle(steer * (w.maxSteer / divisor));
  }
  UpdateEngineSound();
}

// A bike that OnCreate switched off has no colliders, so a null one counts as not on the ground.
bool BikeControl::WheelOnGround(int index) const {
  const engine::WheelCollider* c = wheels[static_cast<size_t>(index)].collider;
  return c && c->isGrounded();
}

void BikeControl::SetUpBody() {
  if (stuntControl && !crash) {
    // The trick holds the roll itself (it turns about one axis only).
    myRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
    myRigidbody->SetCenterOfMass(bikeSetting.shiftCentre);
  } else if (crash) {
    myRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
    myRigidbody->SetCenterOfMass(Vec3(0.0f));
  } else {
    myRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
    myRigidbody->SetCenterOfMass(bikeSetting.shiftCentre);
  }
}

void BikeControl::ReadInputs() {
  if (activeControl) {
    accel = accelFwd != 0.0f ? accelFwd : accelBack;
    steer = BikeMath::approach(steer, steerAmount, 0.07f);
  } else {
    accel = 0.0f;
    steer = 0.0f;
    shift = false;
    brake = false;
  }
}

// Gear 0 is reverse and 1 is first; they swap only at low speed. The gap between the two RPM
// limits stops hunting: with the default ratios, leaving first (9) at 4000 RPM heads for about
// 2667 in second (6), well above the downshift limit of 1500.
void BikeControl::AutomaticGearbox() {
  if (currentGear == 1 && accel < 0.0f) {
    if (speed < 1.0f) ShiftDown();
  } else if (currentGear == 0 && accel > 0.0f) {
    if (speed < 5.0f) ShiftUp();
  } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
    ShiftUp();
  } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

// In reverse gear this makes a negative accel positive, so that it drives instead of braking, and
// a positive one negative, so that it brakes. Backward is set near standstill and lasts until the
// bike leaves gear 0. ReadInputs rewrites accel every step, so the flip does not alternate.
void BikeControl::ReverseLatch() {
  if (speed < 1.0f) Backward = true;
  if (currentGear == 0 && Backward) {
    if (speed < bikeSetting.gears[0] * -10.0f) accel = -accel;
  } else {
    Backward = false;
  }
}

// In neutral, or braking in the two lowest gears, the sample comes from the throttle, so the
// engine can rev while the wheel stands still.
void BikeControl::SampleEngine(const WheelComponent& w, float& rpmSum, int& driven) const {
  if (!w.drive) return;
  float sample;
  if (NeutralGear)
    sample = bikeSetting.idleRPM * 2.0f * accel;
  else if (brake && currentGear < 2)
    sample = accel * bikeSetting.idleRPM;
  else
    sample = w.collider->rpm();
  rpmSum += sample;
  ++driven;
}

void BikeControl::SwapColliders(const WheelComponent& w) const {
  w.collider->SetEnabled(!crash);
  if (auto* own = w.wheel->gameObject()->GetComponent<engine::Collider>()) own->SetEnabled(crash);
}

// Sets brake torque, grip and the drawn wheel angle from the inputs. A braked wheel is put back to
// w_rotate, the last angle stored while rolling freely, so its turn does not add up. Both wheels
// share w_rotate, and the rear, which runs second, has the last word.
void BikeControl::ApplyBrakes(WheelComponent& w, bool rear) {
  auto slipTowardsGrip = [this] {
    slip = BikeMath::lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
  };
  if (accel < 0.0f) {
    slipTowardsGrip();
    wantedRPM = 0.0f;
    w.collider->SetBrakeTorque(bikeSetting.brakePower);
    w.rotation = w_rotate;
  } else if (brake) {
    // The hand brake works on the rear wheel only; the front keeps last step's brake torque.
    if (!rear) return;
    if (accel > 0.0f)
      slip = BikeMath::lerp(slip, bikeSetting.slipBrake, accel * 0.01f);
    else
      slipTowardsGrip();
    wantedRPM = 0.0f;
    w.collider->SetBrakeTorque(bikeSetting.brakePower);
    w.rotation = w_rotate;
  } else {
    w.collider->SetBrakeTorque(accel == 0.0f ? kEngineBrakeTorque : 0.0f);
    slip = BikeMath::lerp(slip, 1.0f, 0.02f);
    w_rotate = w.rotation;
  }
}

// Runs once per wheel, so twice a step: powerShift drains at 20 per second and refills at 30, and
// a full 100 burns for about five seconds. Running empty clears shifmotor, which locks the boost
// until more than 20 is back; otherwise a held button would flicker between burning and refilling.
void BikeControl::UpdateBoost(float dt) {
  if (shift && currentGear > 1 && speed > 15.0f && shifmotor) {
    shifting = true;
    if (powerShift == 0.0f) shifmotor = false;
    powerShift = BikeMath::approach(powerShift, 0.0f, dt * 10.0f);
    BoostSoundUp(dt);
    curTorque = powerShift > 0.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
    SetExhaust(powerShift > 0.0f ? 50.0f : 0.0f, dt);
  } else {
    shifting = false;
    if (powerShift > 20.0f) shifmotor = true;
    BoostSoundFade(dt);
    powerShift = BikeMath::approach(powerShift, 100.0f, dt * 15.0f);
    curTorque = bikeSetting.bikePower;
    SetExhaust(0.0f, dt);
  }
}

void BikeControl::BoostPush() {
  // Only while the boost burns, the rear tyre is on the ground and the bike is below its top
  // speed: a boost gets the bike up to speed sooner, it does not raise the top speed, so every
  // jump is met no faster than an unboosted run-up long enough would meet it.
  if (!shifting || powerShift <= 0.0f || !WheelOnGround(kRear) || bikeSetting.bikePower <= 0.0f ||
      speed >= bikeSetting.LimitForwardSpeed || currentGear < 2)
    return;
  // With the default powers of 150 and 120, extra is 0.25, which adds 1.5 m/s² whatever the bike
  // weighs.
  const float extra = (bikeSetting.shiftPower - bikeSetting.bikePower) / bikeSetting.bikePower;
  if (extra <= 0.0f) return;
  Vec3 forward = transform()->forward();
  myRigidbody->AddForce(forward * (kFullThrottlePull * extra), engine::ForceMode::Acceleration);
}

void BikeControl::SpinWheel(WheelComponent& w, float dt) const {
  w.rotation = engine::WrapDegrees(w.rotation + dt * w.collider->rpm() * 360.0f / 60.0f);
  w.wheel->SetLocalEulerAngles(Vec3(w.rotation, 0.0f, 0.0f));
}

void BikeControl::UpdateGroundContact(int index, float dt) {
  WheelComponent& w = wheels[index];
  engine::WheelHit hit;
  const bool touching = w.collider->GetGroundHit(hit);
  // A wheelie tilts only MainBody, so the physics front wheel may still touch the road while the
  // drawn one is raised; it then counts as off the ground.
  const bool onGround = touching && (index == kRear || Wheelie == 0.0f);
  const Vec3 axlePos = w.axle->localPosition();
  const float travel = bikeWheels.setting.Distance;
  float newY;
  if (onGround) {
    SurfaceEffects(index, hit, dt);
    // d is the height of the wheel's centre over the contact point, along the bike's up. With
    // radius 0.3 and d 0.25 the axle rises 0.05, which puts the drawn tyre back on the surface.
    float d = glm::dot(w.wheel->position() - hit.point, transform()->up());
    newY = BikeMath::clamp(axlePos.y - (d - w.collider->radius()), w.startPos.y - travel,
                           w.startPos.y + travel);
    myRigidbody->SetAngularDrag(crash ? 0.0f : 10.0f);
    // Both wheels write this flag and the rear runs last, so after the step it tells the rear
    // wheel's contact.
    grounded = true;
  } else {
    grounded = false;
    SurfaceEffectOff(index);
    newY = w.startPos.y - travel;
    // With both physics wheels in the air, the pass for each wheel adds the force, so the pull is
    // 20000 N in all.
    if (!stuntControl && !wheels[kFront].collider->isGrounded() &&
        !wheels[kRear].collider->isGrounded()) {
      myRigidbody->SetCenterOfMass(Vec3(0.0f, 0.2f, 0.0f));
      myRigidbody->SetAngularDrag(1.0f);
      myRigidbody->AddForce(Vec3(0.0f, kAirborneDownForce, 0.0f), engine::ForceMode::Force);
    }
  }
  w.axle->SetLocalPosition(Vec3(axlePos.x, newY, axlePos.z));
}

void BikeControl::UpdateEngineSpeed(float rpmSum, int driven) {
  float sample = driven >= 2 ? rpmSum / static_cast<float>(driven) : rpmSum;
  motorRPM = motorRPM * 0.95f + std::fabs(sample * bikeSetting.gears[currentGear]) * 0.05f;
  if (motorRPM > kMaxRPM) motorRPM = kOverRevRPM;
}

float BikeControl::BaseTorque() const {
  const int last = static_cast<int>(efficiencyTable.size()) - 1;
  int band = static_cast<int>(motorRPM / efficiencyTableStep);
  // Each entry covers 250 RPM: 2000 RPM reads entry 8, which is 1.0, so first gear at the default
  // power gives 120 * 9 = 1080. Exactly 5500 RPM gives band 22, one past the end, hence this
  // clamp.
  if (band > last) band = last;
  if (band < 0) band = 0;
  return curTorque * bikeSetting.gears[currentGear] * efficiencyTable[band];
}

void BikeControl::ApplyDrive(WheelComponent& w, float baseTorque) const {
  engine::WheelCollider& c = *w.collider;
  // A wheel already turning faster than wantedRPM gets no drive, which limits wheelspin and lets a
  // partial throttle hold a lower speed.
  if (std::fabs(c.rpm()) > std::fabs(wantedRPM)) {
    c.SetMotorTorque(0.0f);
    return;
  }
  const float m = c.motorTorque();
  const bool forwardRoom = speed < bikeSetting.LimitForwardSpeed && currentGear > 0;
  const bool reverseRoom = speed < bikeSetting.LimitBackwardSpeed && currentGear == 0;
  if (brake || accel == 0.0f || NeutralGear) {
    c.SetMotorTorque(0.0f);
  } else if (forwardRoom || reverseRoom) {
    // Nine tenths of the previous torque carries over, so a steady baseTorque of 1080 gives 1080,
    // then 2052, and builds towards 10800.
    c.SetMotorTorque(baseTorque + m * 0.9f);
  } else {
    c.SetMotorTorque(0.0f);
    c.SetBrakeTorque(kLimiterBrakeTorque);
  }
}

// ---------------------------------------------------------------------------------------------
// Gearbox

void BikeControl::ShiftUp() {
  const float now = engine::Time::timeSinceLevelLoad();
  const int top = static_cast<int>(bikeSetting.gears.size()) - 1;
  // shiftDelay is the earliest time of the next change: one second after an upshift, a tenth of a
  // second after a downshift.
  if (now < shiftDelay || currentGear >= top) return;
  if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
  // On a manual gearbox gear 0 is two states, told apart by NeutralGear. Shifting up goes from
  // reverse to neutral to first, and ShiftDown walks the same way back.
  if (bikeSetting.automaticGear || currentGear != 0) {
    currentGear += 1;
  } else if (NeutralGear) {
    currentGear = 1;
    NeutralGear = false;
  } else {
    NeutralGear = true;
  }
  shiftDelay = now + 1.0f;
  shiftTime = 1.0f;
}

void BikeControl::ShiftDown() {
  const float now = engine::Time::timeSinceLevelLoad();
  if (now < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
  if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
  if (bikeSetting.automaticGear) {
    currentGear -= 1;
  } else if (currentGear == 0) {
    NeutralGear = false;
  } else if (currentGear >= 2) {
    currentGear -= 1;
  } else if (!NeutralGear) {
    currentGear = 0;
    NeutralGear = true;
  }
  shiftTime = 2.0f;
  shiftDelay = now + 0.1f;
}

// ---------------------------------------------------------------------------------------------
// Attitude step (every frame)

void BikeControl::Update() {
  const float dt = engine::Time::deltaTime();
  UpdateSpeedEffect();
  UpdateCrashEffects();
  ManualGearKeys();
  steer2 = engine::LerpDegrees(steer2, -(steer * bikeSetting.maxSteerAngle), dt * 10.0f);
  // Lean grows with speed: full steer at the default 30 degrees and maxTurn 1.5 heads for 45
  // degrees from speed 100 up, and for 22.5 at speed 50.
  MotorRotation = engine::LerpDegrees(
      MotorRotation, steer2 * bikeSetting.maxTurn * BikeMath::clamp(speed / 100.0f, 0.0f, 1.0f),
      dt * 5.0f);
  if (bikeSetting.bikeSteer) {
    float angle = wheels[kFront].collider->steerAngle();
    bikeSetting.bikeSteer->SetLocalRotation(SteerRotation * engine::AngleAxis(angle, engine::Up()));
  }
  if (stuntControl && !crash) {
    // The stunt turns the body; the visible body keeps its pose meanwhile.
  } else if (!crash) {
    HoldUpright(dt);
  } else {
    bikeSetting.MainBody->SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Wheelie = 0.0f;
  }
}

void BikeControl::ManualGearKeys() {
  if (engine::Input::GetKeyDown(engine::Key::PageUp)) ManualShift(1);
  if (engine::Input::GetKeyDown(engine::Key::PageDown)) ManualShift(-1);
}

void BikeControl::ManualShift(int direction) {
  if (!activeControl || bikeSetting.automaticGear) return;
  if (direction > 0)
    ShiftUp();
  else
    ShiftDown();
}

void BikeControl::HoldUpright(float dt) {
  const float worldRoll = transform()->eulerAngles().z;
  // Picks the nearer of upright and upside down: a roll of 10 is corrected to 0, one of 170 to
  // 180. An overturned bike therefore stays on its back instead of snapping upright.
  flipRotate = (worldRoll > 90.0f && worldRoll < 270.0f) ? 180.0f : 0.0f;
  Wheelie = BikeMath::clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
  // Boosting lifts the front more slowly at speed: by default 30 degrees per second at speed 50
  // and 15 at speed 100. UpdateBoost sets shifting only above speed 15, which keeps the divisor
  // away from zero.
  if (shifting)
    Wheelie += bikeSetting.speedWheelie * dt / (speed / 50.0f);
  else
    Wheelie = BikeMath::approach(Wheelie, 0.0f, bikeSetting.speedWheelie * 2.0f * dt * 1.3f);
  const float z = transform()->localEulerAngles().z;
  deltaRotation1 = engine::QuatFromEuler(Vec3(-Wheelie, 0.0f, MotorRotation + (flipRotate - z)));
  deltaRotation2 = engine::QuatFromEuler(Vec3(0.0f, 0.0f, flipRotate - z));
  myRigidbody->MoveRotation(myRigidbody->rotation() * deltaRotation2);
  bikeSetting.MainBody->SetLocalRotation(deltaRotation1);
}
