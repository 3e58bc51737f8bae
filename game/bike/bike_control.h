// BikeControl: the controller on the root object of a bike.
//
// It turns the rider's inputs (written by the on-screen controls through BikeCamera) into wheel
// torques, brake torques, a steering angle and body motion, runs the gearbox, keeps the physics
// body upright, and owns the bike's engine sounds, brake lights and particle effects; a crash,
// whoever declares it, bursts into flame and smokes until the rider is back, and sounds the
// level's hit, as does a landing that slams the body down.
//
// The bike is one rigid body carried by two physics wheels that it makes for itself when it is
// created, on child objects in the bike's middle plane; the visible wheels and axles only follow
// them. Every physics step runs the drive step (speed, inputs, gearbox, brakes, grip, boost,
// wheel spin, suspension, engine speed and torque, engine sound); every frame runs the attitude
// step (lean, wheelie, handlebar, upright hold). In the air there is no steering of the body:
// the centre of mass goes up, angular drag goes down and an extra downward force pulls the bike
// back to the ground, so jumps come down quickly and nose-first rotations stay physical.
//
// A bike whose scene leaves out a required part (body, wheels, axles, visible body, gear ratios)
// logs an error naming the part and switches itself off instead of riding on missing pieces.
//
// Units: metres, seconds, degrees, kilograms, newtons, newton-metres, RPM. `speed` is the body's
// velocity in metres per second times `kSpeedUnitsPerMetrePerSecond` (2.7), and every speed
// threshold of the bike is in that unit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
class WheelCollider;
class AudioSource;
class Light;
class ParticleSystem;
struct WheelHit;
}  // namespace engine

class BikeAnimation;
class ResetCheckPoint;

class BikeControl : public engine::Component {
 public:
  struct ConnectWheel {
    engine::Transform* wheelFront = nullptr;
    engine::Transform* wheelBack = nullptr;
    engine::Transform* AxleFront = nullptr;
    engine::Transform* AxleBack = nullptr;
  };

  struct WheelSetting {
    float Radius = 0.3f;     // physics-wheel radius
    float Weight = 1000.0f;  // physics-wheel mass (it sets the wheel's spin inertia)
    float Distance = 0.2f;   // suspension travel; half the visible axle's travel range
  };

  struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
  };

  struct BikeLights {
    std::vector<engine::Light*> brakeLights;
  };

  struct BikeSounds {
    engine::AudioSource* IdleEngine = nullptr;
    engine::AudioSource* LowEngine = nullptr;
    engine::AudioSource* HighEngine = nullptr;
    engine::AudioSource* lowCrash = nullptr;
    engine::AudioSource* nitro = nullptr;
    engine::AudioSource* switchGear = nullptr;
  };

  struct BikeParticles {
    engine::GameObject* explosionParticle = nullptr;
    engine::GameObject* smokeParticle = nullptr;
    // Template of the per-wheel surface effect; empty turns surface effects off.
    engine::GameObject* brakeParticlePrefab = nullptr;
    engine::ParticleSystem* shiftParticle1 = nullptr;
    engine::ParticleSystem* shiftParticle2 = nullptr;
  };

  // One kind of ground, found by the tag of the colliders it is made of.
  struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // shows a continuous effect while ridden
    engine::AudioClipPtr brakeSound;
    engine::AudioClipPtr groundSound;
    engine::Color brakeColor = engine::Color::White();
  };

  struct BikeSetting {
    bool showNormalGizmos = false;  // RR_KEPT
    std::vector<HitGround> hitGround;
    engine::Transform* bikerMan = nullptr;
    std::vector<engine::Transform*> cameraSwitchView;
    engine::Transform* MainBody = nullptr;
    engine::Transform* bikeSteer = nullptr;  // may be empty
    float maxWheelie = 40.0f;
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;
    float springs = 35000.0f;
    float dampers = 4000.0f;
    float bikePower = 120.0f;
    float shiftPower = 150.0f;
    float brakePower = 8000.0f;
    engine::Vec3 shiftCentre{0.0f, -0.6f, 0.0f};
    float maxSteerAngle = 30.0f;
    float maxTurn = 1.5f;
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;
    bool automaticGear = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
  };

  struct WheelComponent {
    engine::Transform* wheel = nullptr;
    engine::Transform* axle = nullptr;
    engine::WheelCollider* collider = nullptr;
    engine::Vec3 startPos{0.0f};
    float rotation = 0.0f;
    float maxSteer = 0.0f;
    bool drive = false;
  };

  // Appended to a visible wheel's name for the object that carries its physics wheel.
  static constexpr const char* kPhysicsWheelSuffix = " PhysicsWheel";

  BikeAnimation* _BikePlayer = nullptr;
  engine::Ref<ResetCheckPoint> currentResetCheckPoint;
  engine::GameObject* SpeedEffect = nullptr;
  bool activeControl = false;
  BikeWheels bikeWheels;
  BikeLights bikeLights;
  BikeSounds bikeSounds;
  BikeParticles bikeParticles;
  BikeSetting bikeSetting;
  bool grounded = true;
  bool crash = false;
  // A stunt has the body (BikeStunts): while it does, the roll is not frozen, the upright hold
  // is off and the extra airborne pull is held back, so the trick turns the bike freely and has
  // the air time to finish. A copy of BikeStunts' trick under way, written only by it.
  bool stuntControl = false;
  float steer = 0.0f;
  bool brake = false;
  bool Backward = false;
  float steer2 = 0.0f;
  float curTorque = 100.0f;
  float powerShift = 100.0f;
  bool shift = false;
  // The bike's unit of speed, as `speed` and every speed threshold count it.
  static constexpr float kSpeedUnitsPerMetrePerSecond = 2.7f;
  float speed = 0.0f;
  int currentGear = 0;
  bool NeutralGear = true;
  float motorRPM = 0.0f;
  float accelFwd = 0.0f;
  float accelBack = 0.0f;
  float steerAmount = 0.0f;

  void ShiftUp();
  void ShiftDown();
  // The rider's own gear change on a manual gearbox (a key or a HUD button): up for a positive
  // `direction`, down otherwise; nothing on an automatic gearbox or while not in control.
  void ManualShift(int direction);
  void CrashBike();
  void ExplodeBike();
  void TurnOnSounds();
  void TurnOffSounds();
  void TurnOnSmoke();
  void TurnOffSmoke();

  // Read-outs of the internal drive state, for the rider, the HUD and tests.
  float throttle() const { return accel; }
  float rearSlip() const { return slip; }
  bool boostAvailable() const { return shifmotor; }
  bool boosting() const { return shifting; }
  float wheelieAngle() const { return Wheelie; }
  float leanAngle() const { return MotorRotation; }
  float engineRPMWanted() const { return wantedRPM; }
  float enginePitch() const { return Pitch; }
  float gearSoundTimer() const { return shiftTime; }
  float rollHold() const { return flipRotate; }
  const WheelComponent& wheel(int index) const { return wheels[index]; }
  engine::GameObject* surfaceEffect(int index) const { return Particle[index]; }
  engine::Rigidbody* body() const { return myRigidbody; }
  // Whether the physics wheel `index` (0 front, 1 rear) touched the ground in the last step.
  bool WheelOnGround(int index) const;

  void OnCreate() override;
  void PhysicsStep() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  static constexpr std::array<float, 22> kEfficiencyTable{
      0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

  // The first required part that the scene did not set, or empty when the bike is complete.
  std::string MissingSetting() const;
  WheelComponent SetWheelComponent(engine::Transform* wheel, engine::Transform* axle, bool drive,
                                   float maxSteer);
  void SetUpWheelPhysics(engine::WheelCollider& collider) const;
  void SetRearGrip(engine::WheelCollider& collider) const;

  // Drive step pieces, in the order they run.
  void SetUpBody();
  void ReadInputs();
  void UpdateBrakeLights();
  void AutomaticGearbox();
  void ReverseLatch();
  void SampleEngine(const WheelComponent& w, float& rpmSum, int& driven) const;
  void SwapColliders(const WheelComponent& w) const;
  void ApplyBrakes(WheelComponent& w, bool rear);
  void UpdateBoost(float dt);
  void BoostPush();
  void SpinWheel(WheelComponent& w, float dt) const;
  void UpdateGroundContact(int index, float dt);
  void UpdateEngineSpeed(float rpmSum, int driven);
  float BaseTorque() const;
  void ApplyDrive(WheelComponent& w, float baseTorque) const;
  void UpdateEngineSound();

  // Effects.
  void BoostSoundUp(float dt);
  void BoostSoundFade(float dt);
  void SetExhaust(float target, float dt);
  void SurfaceEffects(int index, const engine::WheelHit& hit, float dt);
  void SurfaceEffectOff(int index);
  engine::GameObject* MakeSurfaceEffect(int index);
  void UpdateSpeedEffect();
  void UpdateCrashEffects();
  void PlayHitSound() const;

  // Attitude step pieces.
  void ManualGearKeys();
  void HoldUpright(float dt);

  engine::Sequence levelfailed();

  std::array<engine::GameObject*, 4> Particle{};
  bool crashShown_ = false;  // the crash the effects last showed
  engine::Quat SteerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float MotorRotation = 0.0f;
  float slip = 0.0f;
  float accel = 0.0f;
  bool shifmotor = false;
  float flipRotate = 0.0f;
  std::array<float, 22> efficiencyTable = kEfficiencyTable;
  float efficiencyTableStep = 250.0f;
  float shiftDelay = 0.0f;
  float Pitch = 0.0f;
  float PitchDelay = 0.0f;
  float shiftTime = 0.0f;
  float wantedRPM = 0.0f;
  float w_rotate = 0.0f;
  engine::Rigidbody* myRigidbody = nullptr;
  bool shifting = false;
  float Wheelie = 0.0f;
  engine::Quat deltaRotation1{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat deltaRotation2{1.0f, 0.0f, 0.0f, 0.0f};
  std::array<WheelComponent, 2> wheels{};
};
