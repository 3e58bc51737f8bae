// GameplayWorld: the 3D side of the gameplay scene: light, sky materials and weather from the
// played level's palette, every level that loaded (only the played one is switched on by
// Gameplay), the four garage bikes (inactive, in garage order, bike 3 with police lights), the
// bike camera, the top-down minimap camera that the follow camera carries, the finish
// particles and the intro cut-scene's camera flight. A level the player made is built alone, in
// the place of its number, with no shipped level beside it.
#pragma once

#include <vector>

#include "content/levels/level_catalogue.h"
#include "engine/fx/sky_material.h"
#include "game/level_play/level_record.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
}  // namespace engine

class BikeCamera;

namespace content {
class LevelBuilder;
}

namespace content {

class GameplayWorld {
 public:
  struct Result {
    std::vector<LevelRecord> levels;  // indexed by level number; gaps are empty records
    engine::GameObject* freeCoins = nullptr;
    std::vector<engine::GameObject*> bikes;
    std::vector<engine::SkyMaterialPtr> skies;
    engine::GameObject* mainCamera = nullptr;
    BikeCamera* bikeCamera = nullptr;
    engine::GameObject* minimapCamera = nullptr;
    engine::GameObject* cutScene = nullptr;
    engine::GameObject* sun = nullptr;
  };

  GameplayWorld(engine::Scene& scene, const LevelCatalogue& catalogue, int playedLevel,
                const LevelData* ownLevel = nullptr)
      : scene_(scene), catalogue_(catalogue), played_(playedLevel), ownLevel_(ownLevel) {}

  Result Build(engine::GameObject* gamePlay);

 private:
  const LevelData* PlayedLevel() const;
  void BuildLook(Result& result);
  void BuildSkies(Result& result, const LevelData::Palette& palette) const;
  void BuildWeather(const Result& result, const LevelData* level);
  void BuildBikes(Result& result);
  void BuildLevels(Result& result);
  void BuildOwnLevel(Result& result, LevelBuilder& builder);
  void AddFinishParticles(const LevelRecord& level);
  void BuildCameras(Result& result, engine::GameObject* gamePlay);
  void BuildCutScene(Result& result);

  engine::Scene& scene_;
  const LevelCatalogue& catalogue_;
  int played_;
  const LevelData* ownLevel_;
};

}  // namespace content
