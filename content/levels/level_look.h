// LevelLook: how a level looks under its palette and its weather: the sun, the skies and the
// ambient light of each weather it may have, and the rain that falls on a rainy one.
//
// The gameplay scene and the editor both dress their scenes from here, so the level a maker
// builds looks as it will when it is ridden: a rainy level under a low grey sky, its light
// dimmed, the rain falling in front of the view.
#pragma once

#include <vector>

#include "content/levels/level_data.h"
#include "game/level_objects/weather_system.h"

namespace engine {
class GameObject;
class RenderSettings;
class Scene;
class Transform;
}  // namespace engine

namespace content {

class LevelLook {
 public:
  // A rainy level rains under a low grey sky with its ambient light at `kRainLight`; a clear one
  // is sunny under its own palette or, now and then, cloudy under a paler, greyer version of
  // it. The first of the list is the level's usual look (what the editor shows).
  static std::vector<WeatherSystem::Weather> Weathers(const LevelData::Palette& palette,
                                                      LevelData::Weather weather);
  // The level's sun: a directional light in the palette's colour, high in the south-west.
  static engine::GameObject* BuildSun(engine::Scene& scene, const LevelData::Palette& palette);
  // The rain: drops thrown downwards from the object's place, off until a rainy weather turns
  // it on. Its parent decides where it falls.
  static engine::GameObject* BuildRain(engine::Scene& scene, engine::Transform* parent);
  // `weather`'s sky as the scene's own and its ambient light.
  static void Apply(engine::RenderSettings& settings, const WeatherSystem::Weather& weather);
  static bool Rains(const WeatherSystem::Weather& weather) {
    return weather.weatherType == WeatherSystem::WeatherType::Rainy;
  }

  // Under rain the ambient light is this much of the palette's: dim enough to read as a wet
  // day, bright enough that the road and its edges stay clear.
  static constexpr float kRainLight = 0.7f;
  // A cloudy day is a little dimmer than a sunny one, less than a rainy one.
  static constexpr float kCloudLight = 0.85f;
};

}  // namespace content
