#include "content/levels/level_look.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/light.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec4;
using Type = WeatherSystem::WeatherType;

Color ToColor(const Vec4& v) {
  return {v.x, v.y, v.z, v.w};
}

Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
  return a + (b - a) * t;
}

// The skies of the weathers, each the level's palette pulled towards a tint: how far the zenith
// goes (the horizon 0.8 of that, so a sky keeps its gradient) and how much of the palette's
// ambient light is left under it.
struct SkyTint {
  Vec4 tint;
  float mix;
  float light;
};
// Rain: a low slate grey that still shows the palette's hue through a quarter of it.
const SkyTint kRainSky{{0.42f, 0.45f, 0.5f, 1.0f}, 0.75f, LevelLook::kRainLight};
// Clouds: a paler, lighter grey than the rain's, most of the way there.
const SkyTint kCloudSky{{0.66f, 0.69f, 0.74f, 1.0f}, 0.8f, LevelLook::kCloudLight};

// A weather of the level: its sky, made from the level's palette, and the ambient light under
// it, `light` times the palette's.
WeatherSystem::Weather LevelWeather(Type type, const std::string& name,
                                    const LevelData::Palette& palette, const SkyTint& sky) {
  WeatherSystem::Weather w;
  w.weatherType = type;
  auto material = std::make_shared<engine::SkyMaterial>();
  material->name = name;
  material->zenith = ToColor(Mix(palette.skyTop, sky.tint, sky.mix));
  material->horizon = ToColor(Mix(palette.skyHorizon, sky.tint, sky.mix * 0.8f));
  material->ground = ToColor(palette.ground * 0.8f * sky.light);
  w.skybox = material;
  w.skyGradient = ToColor(palette.ambient * sky.light);
  w.equatorGradient = ToColor(Mix(palette.ambient, palette.ground, 0.4f) * sky.light);
  w.groundGradient = ToColor(palette.ground * 0.6f * sky.light);
  return w;
}

// The rain's drops: pale blue-grey and half see-through, so they read as water over any sky;
// thrown fast through a wide cone, 400 a second, so the view is full of them without hiding
// the road.
constexpr Color kDropColour{0.7f, 0.75f, 0.85f, 0.55f};
constexpr float kDropSpeed = 18.0f;
constexpr float kDropSize = 0.06f;
constexpr float kDropLifetime = 1.0f;
constexpr float kDropCone = 60.0f;
constexpr float kDropsPerSecond = 400.0f;

}  // namespace

std::vector<WeatherSystem::Weather> LevelLook::Weathers(const LevelData::Palette& palette,
                                                        LevelData::Weather weather) {
  if (weather == LevelData::Weather::Rain)
    return {LevelWeather(Type::Rainy, "RainSky", palette, kRainSky)};
  return {LevelWeather(Type::Sunny, "SunnySky", palette, {palette.skyTop, 0.0f, 1.0f}),
          LevelWeather(Type::Cloudy, "CloudySky", palette, kCloudSky)};
}

engine::GameObject* LevelLook::BuildSun(engine::Scene& scene, const LevelData::Palette& palette) {
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = ToColor(palette.sun);
  return sun;
}

engine::GameObject* LevelLook::BuildRain(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* rain = scene.CreateObject("Rain", parent);
  auto* drops = rain->AddComponent<engine::ParticleSystem>();
  drops->startColor = kDropColour;
  drops->startSpeed = kDropSpeed;
  drops->startSize = kDropSize;
  drops->startLifetime = kDropLifetime;
  drops->coneAngle = kDropCone;
  drops->emission.rateOverTime = kDropsPerSecond;
  rain->SetActive(false);
  return rain;
}

void LevelLook::Apply(engine::RenderSettings& settings, const WeatherSystem::Weather& weather) {
  settings.skybox = weather.skybox;
  settings.ambientSkyColor = weather.skyGradient;
  settings.ambientEquatorColor = weather.equatorGradient;
  settings.ambientGroundColor = weather.groundGradient;
}

}  // namespace content
