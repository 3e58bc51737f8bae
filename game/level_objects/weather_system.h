// WeatherSystem: picks the level's weather when it starts (sky, ambient light,
// rain) and turns the scene's light slowly round, 10 degrees a second of game
// time about its own vertical.
//
// The choice is random over `weathers` and kept in the static `weatherNum`,
// shared by every instance, so MakeWeather applies the last choice again. Rain
// is switched on only for a rainy weather in the gameplay scene. An empty list
// changes nothing.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/sky_material.h"

namespace engine {
class GameObject;
}

class WeatherSystem : public engine::Component {
 public:
  // Scenes store these numbers: Rainy is 3 and Night is 2.
  enum class WeatherType { Sunny = 0, Cloudy = 1, Rainy = 3, Night = 2, ThickClouds = 4 };

  struct Weather {
    WeatherType weatherType = WeatherType::Sunny;
    engine::SkyMaterialPtr skybox;
    engine::Color skyGradient;
    engine::Color equatorGradient;
    engine::Color groundGradient;
  };

  static constexpr float kLightDegreesPerSecond = 10.0f;

  static inline int weatherNum = 0;
  static void ResetStatics() { weatherNum = 0; }

  std::vector<Weather> weathers;
  engine::GameObject* Rain = nullptr;
  engine::GameObject* Light = nullptr;

  void Start() override;
  void Update() override;

  void MakeWeather();

 private:
  engine::Ref<engine::GameObject> light_;
};
