#include "game/level_objects/weather_system.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/light.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"
#include "game/state/game_constants.h"

void WeatherSystem::Start() {
  weatherNum = engine::Random::Range(0, static_cast<int>(weathers.size()));
  auto* light = scene()->FindObjectOfType<engine::Light>();
  Light = light ? light->gameObject() : nullptr;
  light_ = Light;
  MakeWeather();
}

void WeatherSystem::MakeWeather() {
  // The index is shared by every instance, so another list may have set it out
  // of our range.
  if (weatherNum < 0 || weatherNum >= static_cast<int>(weathers.size())) return;
  const Weather& w = weathers[static_cast<size_t>(weatherNum)];
  // Cameras switched off for now (the play camera during the intro) get the sky too.
  for (engine::Skybox* sky : scene()->FindObjectsOfType<engine::Skybox>(true))
    sky->material = w.skybox;
  engine::RenderSettings& settings = engine::RenderSettings::Of(*scene());
  settings.ambientSkyColor = w.skyGradient;
  settings.ambientEquatorColor = w.equatorGradient;
  settings.ambientGroundColor = w.groundGradient;
  if (w.weatherType == WeatherType::Rainy && Rain &&
      engine::SceneManager::ActiveSceneName() == GameConstants::GamePlayScene)
    Rain->SetActive(true);
}

void WeatherSystem::Update() {
  if (light_)
    Light->transform()->Rotate({0.0f, engine::Time::deltaTime() * kLightDegreesPerSecond, 0.0f});
}
