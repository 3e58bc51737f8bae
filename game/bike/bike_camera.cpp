#include "game/bike/bike_camera.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/fx/camera.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/bike/bike_animation.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_math.h"
#include "game/bike/bike_placement.h"
#include "game/bike/police_lights.h"
#include "game/bike/reset_check_point.h"
#include "game/level/level_in_play.h"
#include "game/state/game_constants.h"
#include "game/state/saved_state.h"

using engine::Vec3;

namespace {

constexpr float kEnjoyAboveSpeed = 30.0f;
constexpr float kNosButtonAboveSpeed = 50.0f;

}  // namespace

engine::GameObject* BikeCamera::SelectedBike() const {
  // Even the fallback index 0 would lie outside an empty list, so this check has to come before
  // the lookup.
  if (motorBikes.empty()) return nullptr;
  return motorBikes[SavedState::SavedBikeIndex(static_cast<int>(motorBikes.size()))];
}

void BikeCamera::Start() {
  if (GameConstants::sceneTransition) {
    if (engine::GameObject* bike = SelectedBike()) target = bike->transform();
  }
}

void BikeCamera::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!target) {
    if (engine::GameObject* bike = SelectedBike()) target = bike->transform();
    return;
  }
  bikeScript = target->gameObject()->GetComponent<BikeControl>();
  myRigidbody = target->gameObject()->GetComponent<engine::Rigidbody>();
  if (!bikeScript) return;
  ReadKeys();
  if (restTime != 0.0f) restTime = BikeMath::approach(restTime, 0.0f, dt);
  WatchForStuck(dt);
  if (shouldCall) ShowBikeUI();
  UpdateFieldOfView();
  if (!bikeScript->stuntControl) viewHeading_ = target->eulerAngles().y;
  if (bikeScript->crash)
    CrashView();
  else if (Switch == 0)
    FollowView(dt);
  else if (Switch >= 1)
    FixedView(engine::Time::unscaledDeltaTime());
}

// C, E and G belong to the view, lights and reset buttons; R has no button.
void BikeCamera::ReadKeys() {
  if (engine::Input::GetKeyDown(engine::Key::R))
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex());
}

void BikeCamera::WatchForStuck(float dt) {
  stuckFor_ = Stuck() ? stuckFor_ + dt : 0.0f;
  WatchForPinned(dt);
}

bool BikeCamera::Stuck() const {
  if (bikeScript->crash || !bikeScript->enabled()) return false;
  const bool onItsBack = (target->rotation() * engine::Up()).y < 0.0f;
  const bool offItsWheels = !bikeScript->WheelOnGround(0) && !bikeScript->WheelOnGround(1) &&
                            bikeScript->speed < kStuckBelowSpeed;
  return onItsBack || offItsWheels;
}

// On its wheels against a railing the bike is neither on its back nor off its wheels, but the
// rider's throttle gets it nowhere: the time counts from where the throttle began to push, and
// starts again wherever the bike gets to past kPinnedWithinMetres, or when it is let go.
void BikeCamera::WatchForPinned(float dt) {
  const bool pushing = !bikeScript->crash && bikeScript->enabled() && bikeScript->activeControl &&
                       bikeScript->accelFwd > 0.0f;
  const Vec3 at = target->position();
  if (!pushing || glm::length(at - pinnedAt_) > kPinnedWithinMetres) {
    pinnedAt_ = at;
    pinnedFor_ = 0.0f;
    return;
  }
  pinnedFor_ += dt;
}

void BikeCamera::UpdateFieldOfView() {
  // Speed 0 gives 60 degrees, 150 gives 75, and 300 or more stays at 90.
  if (auto* camera = GetComponent<engine::Camera>())
    camera->fieldOfView = BikeMath::clamp(bikeScript->speed / 10.0f + 60.0f, 60.0f, 90.0f);
}

void BikeCamera::CrashView() {
  // The flag drops again after kVoiceOverGap, so a long crash plays another line and clears the
  // inputs once more. A riding line still in its gap delays both.
  if (!isPlayingVoiceOver) {
    isPlayingVoiceOver = true;
    PlayCrashedVoiceOvers();
    StartSequence(voiceoverPlayed(), "voiceoverPlayed");
  }
  if (BikerMan) transform()->LookAt(BikerMan->position(), engine::Up());
}

void BikeCamera::FollowView(float dt) {
  // Over the top of a flip the bike's yaw reads half a turn round; the view keeps its heading
  // while a trick turns the bike and swings round only to where it rides on.
  const float wanted =
      bikeScript->stuntControl ? transform()->eulerAngles().y : target->eulerAngles().y;
  float heading =
      BikeMath::smoothAngle(transform()->eulerAngles().y, wanted, yVelocity, smooth, dt);
  transform()->SetEulerAngles(Vec3(Angle, heading, 0.0f));
  Vec3 dir = transform()->rotation() * Vec3(0.0f, 0.0f, -1.0f);
  Vec3 pivot = target->position() + Vec3(0.0f, height, 0.0f);
  Vec3 position = pivot + dir * AdjustLineOfSight(pivot, dir);
  if (!HoldAboveFall(position, pivot, dt)) transform()->SetPosition(position);
}

// A bike that drops off the course is watched from the edge: the view sinks only a little
// below where the bike last rode, and slowly, and looks down after it instead of following it
// into the haze. A bike that lands lower down (a drop in the course) gets the view back with a
// short ease rather than a jump. True when it placed the camera.
bool BikeCamera::HoldAboveFall(Vec3 wanted, Vec3 pivot, float dt) {
  if (bikeScript->grounded)
    rideHeight_ = wanted.y;
  else
    rideHeight_ -= kFallSinkSpeed * dt;
  const float lowest = rideHeight_ - kFallFollowDepth;
  if (wanted.y < lowest) {
    fallLag_ = lowest - wanted.y;
    transform()->SetPosition(Vec3(wanted.x, lowest, wanted.z));
    transform()->LookAt(pivot, engine::Up());
    return true;
  }
  if (fallLag_ <= 0.01f) return false;
  fallLag_ *= std::exp(-kFallRecoverRate * dt);
  transform()->SetPosition(wanted + Vec3(0.0f, fallLag_, 0.0f));
  return true;
}

// `dt` is real time: the turn into a fixed view is the camera's own easing, which must not
// crawl in the stunt view's slow motion or stop behind the objective dialog.
void BikeCamera::FixedView(float dt) {
  if (Switch > static_cast<int>(cameraSwitchView.size())) return;
  engine::Transform* view = cameraSwitchView[Switch - 1];
  if (!view) return;
  Vec3 position;
  engine::Quat to;
  FixedViewPose(*view, position, to);
  transform()->SetPosition(position);
  engine::Quat from = transform()->rotation();
  if (glm::dot(from, to) < 0.0f) to = -to;
  float t = BikeMath::clamp(dt * 5.0f, 0.0f, 1.0f);
  transform()->SetRotation(glm::normalize(from * (1.0f - t) + to * t));
}

// The fixed views ride along with the bike's heading but not with its pitch, roll or tumbling:
// through a trick they keep the heading the bike had when it began, so a flip or a 180 turns
// the bike in the picture, never the world, and the horizon stays level.
void BikeCamera::FixedViewPose(const engine::Transform& view, Vec3& position,
                               engine::Quat& rotation) {
  if (view.parent() != target) {
    position = view.position();
    rotation = engine::WithoutRoll(view.rotation());
    return;
  }
  const engine::Quat heading = engine::QuatFromEuler(Vec3(0.0f, viewHeading_, 0.0f));
  position = target->position() + heading * view.localPosition();
  rotation = engine::WithoutRoll(heading * view.localRotation());
}

float BikeCamera::AdjustLineOfSight(Vec3 from, Vec3 direction) const {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, direction, distance, lineOfSightMask, &hit))
    return hit.distance;
  return distance;
}

// --------------------------------------------------------------------------------------------
// Controls

void BikeCamera::BikeAccelForward(float amount) {
  if (bikeScript) bikeScript->accelFwd = amount;
}

void BikeCamera::BikeAccelBack(float amount) {
  if (bikeScript) bikeScript->accelBack = amount;
}

void BikeCamera::BikeSteer(float amount) {
  if (bikeScript) bikeScript->steerAmount = amount;
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
  if (bikeScript) bikeScript->brake = HBrakeing;
}

void BikeCamera::BikeShift(bool Shifting) {
  if (!bikeScript) return;
  bikeScript->shift = Shifting;
  if (bikeScript->speed > kEnjoyAboveSpeed) PlayEnjoyingVoiceOvers();
}

// --------------------------------------------------------------------------------------------
// Views

void BikeCamera::CameraSwitch() {
  Switch += 1;
  // With two fixed views the cycle runs 0, 1, 2, 0; with none it stays at 0.
  if (static_cast<int>(cameraSwitchView.size()) < Switch) Switch = 0;
}

void BikeCamera::TurnOnEngine() {
  if (auto* rider = scene()->FindObjectOfType<BikeAnimation>()) rider->ikActive = false;
  // Stepping on from 0 lands on the first fixed view, or on the follow view if the bike has none.
  Switch = 0;
  CameraSwitch();
}

void BikeCamera::ResetTarget() {
  // Stepping on from -1 always lands on 0, the follow view.
  Switch = -1;
  CameraSwitch();
  shouldCall = true;
  if (auto* rider = scene()->FindObjectOfType<BikeAnimation>()) rider->ikActive = true;
}

void BikeCamera::StartCam() {
  if (!target) return;
  bikeScript = target->gameObject()->GetComponent<BikeControl>();
  myRigidbody = target->gameObject()->GetComponent<engine::Rigidbody>();
  if (!bikeScript) return;
  cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
  BikerMan = bikeScript->bikeSetting.bikerMan;
}

void BikeCamera::ShowBikeUI() {
  if (!bikeScript) return;
  if (BikeUI.NosButton) BikeUI.NosButton->SetActive(bikeScript->speed > kNosButtonAboveSpeed);
  // powerShift is a percentage, so 40 draws the bar at 0.4 of its width.
  if (BikeUI.barShiftGUI)
    BikeUI.barShiftGUI->transform()->SetLocalScale(Vec3(bikeScript->powerShift / 100.0f, 1, 1));
}

void BikeCamera::StuntCam() {
  StartSequence(stunt(), "stunt");
}

engine::Sequence BikeCamera::stunt() {
  engine::Time::SetTimeScale(kStuntTimeScale);
  // The view from before the stunt is put back afterwards, which overrides a camera switch made
  // during the wait.
  int remembered = Switch;
  Switch = 1;
  co_await engine::Wait(kStuntGameSeconds);
  Switch = remembered;
  engine::Time::SetTimeScale(1.0f);
}

void BikeCamera::DisableThisCamera() {
  gameObject()->SetActive(false);
}

void BikeCamera::PoliceLightSwitch() {
  if (!target) return;
  auto* lights = target->gameObject()->GetComponent<PoliceLights>();
  if (!lights) return;
  // The value alternates between 0 and 1: from 0 it becomes 1 and the light goes on, from 1 it
  // returns to 0 and the light goes off.
  int v = PLValue;
  PLValue = v + 1 > 1 ? 0 : v + 1;
  if (v == 0) lights->activeLight = true;
  if (PLValue == 0) lights->activeLight = false;
}

// --------------------------------------------------------------------------------------------
// Putting the bike back

bool BikeCamera::resetReady() const {
  return restTime == 0.0f && target && bikeScript && !bikeScript->crash;
}

void BikeCamera::RestBike() {
  // A crashed bike's crash decides what follows (a revive offer or the failure), not a reset.
  if (!resetReady()) return;
  LevelInPlay* gameplay = gamePlay ? gamePlay->GetComponent<LevelInPlay>() : nullptr;
  if (!gameplay) return;
  PutBack(gameplay->resetPosition, gameplay->resetHeading);
}

// A revive is owed to the player once the offer is taken, so the reset's cooldown does not
// hold it back: the bike would be left falling with the offer gone.
void BikeCamera::ReviveBikePosition() {
  if (!target || !bikeScript) return;
  ResetCheckPoint* point = bikeScript->currentResetCheckPoint.get();
  if (!point) return;
  PutBack(point->transform()->position(), point->transform()->eulerAngles().y);
}

void BikeCamera::PutBack(Vec3 spot, float heading) {
  BikePlacement::PutOnCourse(*bikeScript, spot, heading);
  restTime = kResetCooldown;
  stuckFor_ = 0.0f;
  pinnedFor_ = 0.0f;
  pinnedAt_ = target->position();
  // The view is behind the bike at once rather than swinging round from the fall.
  yVelocity = 0.0f;
  transform()->SetEulerAngles(Vec3(Angle, heading, 0.0f));
}

// --------------------------------------------------------------------------------------------
// Voice-overs

void BikeCamera::PlayRandom(const std::vector<engine::AudioSource*>& sources) {
  if (sources.empty()) return;
  engine::AudioSource* pick = sources[engine::Random::Range(0, static_cast<int>(sources.size()))];
  if (pick) pick->Play();
}

void BikeCamera::PlayEnjoyingVoiceOvers() {
  PlayRandom(VoiceOversDriv.EnjoyingRide);
  // The flag is set even if the list was empty, so the crash line is held back for the gap either
  // way.
  isPlayingVoiceOver = true;
  StartSequence(voiceoverPlayed(), "voiceoverPlayed");
}

void BikeCamera::PlayCrashedVoiceOvers() {
  bikeScript->accelFwd = 0.0f;
  bikeScript->accelBack = 0.0f;
  BikeShift(false);
  bikeScript->steerAmount = 0.0f;
  PlayRandom(VoiceOversDriv.Crashed);
}

engine::Sequence BikeCamera::voiceoverPlayed() {
  co_await engine::Wait(kVoiceOverGap);
  isPlayingVoiceOver = false;
}
