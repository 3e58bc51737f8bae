#include "content/gameplay/gameplay_world.h"

#include <algorithm>
#include <string>

#include "content/assets/content_sounds.h"
#include "content/bikes/bike_builder.h"
#include "content/levels/level_builder.h"
#include "content/levels/level_look.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/light.h"
#include "engine/fx/minimap_marker.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"
#include "engine/physics/physics.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/bike_table.h"
#include "game/bike/police_lights.h"
#include "game/level_objects/camera_path.h"
#include "game/level_objects/particle_simulate.h"
#include "game/level_objects/weather_system.h"
#include "game/state/saved_state.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// How far above the bike the map looks from: with its field of view, about 80 m across.
constexpr float kMapCameraHeight = 90.0f;
// Within this of a play or intro camera a surface fades out (Camera::nearFadeDistance): a coin
// 1.8 m away fills about a third of the picture, and the nearest the bike itself comes to a
// view is its side view's 3 m.
constexpr float kNearFadeMetres = 1.8f;

Color ToColor(const Vec4& v) {
  return {v.x, v.y, v.z, v.w};
}

Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
  return a + (b - a) * t;
}

// The garage's bike `index` as the gameplay scene builds it, from its row in the bike table.
BikeBuildOptions GarageBike(int index) {
  const BikeFacts& facts = BikeTable::Of(index);
  BikeBuildOptions o;
  o.name = "Bike_" + std::to_string(index);
  o.automaticGear = !facts.manualGearbox;
  o.look = facts.look;
  o.tuning = facts.tuning;
  return o;
}

// The siren sits with the bike's other sounds, so that it falls silent with them when the ride
// ends; it loops for as long as the lights run, under the engine rather than over it.
constexpr float kSirenVolume = 0.3f;

void AddPoliceLights(engine::Scene& scene, const BikeBuild& bike) {
  // Wired while the bike is inactive: the lights pick and start their first call as they come
  // to life, which is when the police bike is the one ridden.
  bike.root->SetActive(false);
  auto* lights = bike.root->AddComponent<PoliceLights>();
  engine::Transform* sounds = bike.root->transform()->Find("Sounds");
  GameObject* siren = scene.CreateObject("Siren", sounds ? sounds : bike.root->transform());
  lights->policeAudioSource = siren->AddComponent<engine::AudioSource>();
  lights->policeAudioSource->SetLoop(true);
  lights->policeAudioSource->SetVolume(kSirenVolume);
  for (const char* call : {"siren_wail", "siren_yelp"})
    if (engine::AudioClipPtr clip = ContentSounds::Load(call))
      lights->policeAudioClips.push_back(std::move(clip));
  for (float side : {-1.0f, 1.0f}) {
    GameObject* red = scene.CreateObject("RedLight", bike.mainBody);
    red->transform()->SetLocalPosition({side * 0.15f, 0.75f, -0.55f});
    auto* r = red->AddComponent<engine::Light>();
    r->color = {1.0f, 0.1f, 0.1f, 1.0f};
    r->range = 6.0f;
    lights->RedLights.push_back(r);
    GameObject* blue = scene.CreateObject("BlueLight", bike.mainBody);
    blue->transform()->SetLocalPosition({side * 0.15f, 0.75f, 0.55f});
    auto* b = blue->AddComponent<engine::Light>();
    b->color = {0.15f, 0.3f, 1.0f, 1.0f};
    b->range = 6.0f;
    lights->BlueLights.push_back(b);
  }
}

}  // namespace

const LevelData* GameplayWorld::PlayedLevel() const {
  if (ownLevel_) return ownLevel_;
  return catalogue_.Find(std::min(played_, LevelData::kFreeCoinsLevel));
}

GameplayWorld::Result GameplayWorld::Build(GameObject* gamePlay) {
  Result result;
  BuildLook(result);
  BuildBikes(result);
  BuildLevels(result);
  BuildCameras(result, gamePlay);
  BuildCutScene(result);
  BuildWeather(result, PlayedLevel());
  return result;
}

void GameplayWorld::BuildLook(Result& result) {
  const LevelData* level = PlayedLevel();
  const LevelData::Palette palette = level ? level->palette : LevelData::Palette{};
  result.sun = LevelLook::BuildSun(scene_, palette);
  BuildSkies(result, palette);
  // Lit as its weather will light it from the start (the weather system picks among the same).
  engine::RenderSettings& look = engine::RenderSettings::Of(scene_);
  LevelLook::Apply(
      look,
      LevelLook::Weathers(palette, level ? level->weather : LevelData::Weather::Clear).front());
  look.skybox = result.skies.front();
}

// Ten skies around the level's own: the same colours from a clear noon to a warm late
// afternoon, so the random pick at the start never clashes with the course.
void GameplayWorld::BuildSkies(Result& result, const LevelData::Palette& palette) const {
  const Vec4 warmTop{0.3f, 0.35f, 0.65f, 1.0f};
  const Vec4 warmHorizon{1.0f, 0.78f, 0.55f, 1.0f};
  for (int i = 0; i < LevelRecord::kSkyChoices; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(LevelRecord::kSkyChoices - 1) * 0.6f;
    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->name = "Sky_" + std::to_string(i);
    sky->zenith = ToColor(Mix(palette.skyTop, warmTop, t));
    sky->horizon = ToColor(Mix(palette.skyHorizon, warmHorizon, t));
    sky->ground = ToColor(palette.ground * 0.8f);
    result.skies.push_back(sky);
  }
}

// The level's weathers, each with a sky of its own that the weather system gives the cameras.
void GameplayWorld::BuildWeather(const Result& result, const LevelData* level) {
  GameObject* object = scene_.CreateObject("WeatherSystem");
  auto* weather = object->AddComponent<WeatherSystem>();
  weather->weathers = level ? LevelLook::Weathers(level->palette, level->weather)
                            : LevelLook::Weathers(LevelData::Palette{}, LevelData::Weather::Clear);
  weather->Light = result.sun;
  // The rain follows the play camera so it always falls in view.
  GameObject* rain = LevelLook::BuildRain(scene_, result.mainCamera->transform());
  rain->transform()->SetLocalPosition({0.0f, 12.0f, 6.0f});
  rain->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  weather->Rain = rain;
}

void GameplayWorld::BuildBikes(Result& result) {
  const LevelData* level = PlayedLevel();
  for (int i = 0; i < BikeTable::kCount; ++i) {
    BikeBuildOptions options = GarageBike(i);
    // Regular levels put the bike on their start; the arena has no level record, so its bike
    // waits where the arena starts.
    if (level) {
      options.position = level->start.position;
      options.yaw = level->start.rotation.y;
    }
    BikeBuild bike = BuildBike(scene_, options);
    if (BikeTable::Of(i).policeLights) AddPoliceLights(scene_, bike);
    bike.root->AddComponent<engine::MinimapMarker>()->color = {0.2f, 0.6f, 1.0f, 1.0f};
    bike.root->SetActive(false);
    result.bikes.push_back(bike.root);
  }
}

void GameplayWorld::BuildLevels(Result& result) {
  GameObject* ridden =
      result.bikes[static_cast<size_t>(SavedState::SavedBikeIndex(BikeTable::kCount))];
  LevelBuilder builder(scene_, ridden->transform());
  if (ownLevel_) return BuildOwnLevel(result, builder);
  result.levels.resize(LevelData::kRegularLevelCount);
  for (int number : catalogue_.AvailableNumbers()) {
    BuiltLevel built = builder.Build(*catalogue_.Find(number));
    if (number < LevelData::kRegularLevelCount) {
      result.levels[static_cast<size_t>(number)] = built.record;
      AddFinishParticles(built.record);
    } else {
      result.freeCoins = built.root;
    }
  }
}

void GameplayWorld::BuildOwnLevel(Result& result, LevelBuilder& builder) {
  const BuiltLevel built = builder.Build(*ownLevel_);
  result.levels.resize(static_cast<size_t>(ownLevel_->number) + 1);
  result.levels[static_cast<size_t>(ownLevel_->number)] = built.record;
  // The checks keep a gateless level out of the store; one from elsewhere gets no confetti.
  if (built.record.checkPoints && built.record.checkPoints->transform()->childCount() > 0)
    AddFinishParticles(built.record);
}

// Confetti that bursts from the finish gate when it is passed.
void GameplayWorld::AddFinishParticles(const LevelRecord& level) {
  engine::Transform* gates = level.checkPoints->transform();
  engine::Transform* finish = gates->GetChild(gates->childCount() - 1);
  GameObject* object = scene_.CreateObject("FinishParticles", finish);
  object->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
  object->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* burst = object->AddComponent<engine::ParticleSystem>();
  burst->playOnAwake = false;
  burst->startColor = {1.0f, 0.85f, 0.2f, 1.0f};
  burst->startSpeed = 9.0f;
  burst->startSize = 0.3f;
  burst->startLifetime = 2.0f;
  burst->coneAngle = 45.0f;
  burst->gravityModifier = 0.4f;
  burst->emission.rateOverTime = 120.0f;
  object->AddComponent<ParticleSimulate>();
}

void GameplayWorld::BuildCameras(Result& result, GameObject* gamePlay) {
  GameObject* cam = scene_.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* lens = cam->AddComponent<engine::Camera>();
  lens->fieldOfView = 60.0f;
  lens->nearFadeDistance = kNearFadeMetres;
  // The weather system gives it the weather's sky.
  cam->AddComponent<engine::Skybox>();
  auto* bikeCamera = cam->AddComponent<BikeCamera>();
  bikeCamera->motorBikes = result.bikes;
  bikeCamera->gamePlay = gamePlay;
  // Whatever solid stands between the bike and the camera pulls the camera in front of it; the
  // bike and its rider never do.
  bikeCamera->lineOfSightMask =
      engine::Physics::kAllLayers & ~engine::Physics::LayerMask({kBikeLayer});
  GameObject* ridden =
      result.bikes[static_cast<size_t>(SavedState::SavedBikeIndex(BikeTable::kCount))];
  bikeCamera->target = ridden->transform();
  // The ridden bike's own fixed views (C cycles them) and its rider, whom a crash view watches.
  bikeCamera->StartCam();
  const Vec3 behind = ridden->transform()->position() + Vec3(0.0f, 2.0f, -5.0f);
  cam->transform()->SetPosition(behind);
  cam->transform()->LookAt(ridden->transform()->position());
  result.mainCamera = cam;
  result.bikeCamera = bikeCamera;

  // The follow camera hangs just above the bike looking down at it (a hair behind, so its
  // heading follows the bike's); the map camera it carries sits far up its back axis, which
  // points at the sky, so the map is a wide view straight down that turns with the ride.
  GameObject* follow = scene_.CreateObject("MinimapFollow");
  auto* followCamera = follow->AddComponent<engine::FollowCamera>();
  followCamera->distance = 0.1f;
  followCamera->height = LevelRecord::kFollowCameraHeight;
  // Its height snaps: eased, it fell below a bike rising off a big ramp, looked up at it, and
  // the map camera on its back axis went under the course, so the map shrank to a metre of
  // plain colour for the length of the jump.
  followCamera->heightDamping = 0.0f;
  GameObject* top = scene_.CreateObject("MinimapCamera", follow->transform());
  top->transform()->SetLocalPosition({0.0f, 0.0f, -kMapCameraHeight});
  auto* topCamera = top->AddComponent<engine::Camera>();
  topCamera->fieldOfView = 50.0f;
  topCamera->depth = -1.0f;
  result.minimapCamera = top;
}

// A slow flight along the course towards the start, ending behind the bike.
void GameplayWorld::BuildCutScene(Result& result) {
  GameObject* object = scene_.CreateObject("CutScene");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = 55.0f;
  camera->depth = 1.0f;
  camera->nearFadeDistance = kNearFadeMetres;
  object->AddComponent<engine::Skybox>();
  auto* path = object->AddComponent<CameraPath>();
  const LevelData* level = PlayedLevel();
  const Vec3 start = level ? level->start.position : Vec3(0.0f);
  const float yaw = level ? level->start.rotation.y : 0.0f;
  path->keys = {{0.0f, start + Vec3(-30.0f, 25.0f, 80.0f), {25.0f, yaw + 160.0f, 0.0f}},
                {3.0f, start + Vec3(12.0f, 10.0f, 25.0f), {18.0f, yaw + 200.0f, 0.0f}},
                {5.0f, start + Vec3(0.0f, 2.2f, -5.5f), {12.0f, yaw, 0.0f}}};
  result.cutScene = object;
}

}  // namespace content
