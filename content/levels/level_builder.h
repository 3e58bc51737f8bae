// LevelBuilder: turns a checked LevelData into the scene objects of one level.
//
// A regular level becomes one root object (the record's `levelObject`, left inactive for
// Gameplay to switch on) holding the course pieces, the start marker, the checkpoints in order
// under "CheckPoints" (the finish tagged "LastCheckPoint"), reset points, coins, coin areas,
// zones, hammers and orbiting props. The free-coins arena becomes one root too, meant as
// Gameplay's `coinsObj.CoinObject`.
#pragma once

#include "content/levels/level_data.h"
#include "game/level_play/level_record.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
}  // namespace engine

namespace content {

struct BuiltLevel {
  LevelRecord record;
  engine::GameObject* root = nullptr;
};

class LevelBuilder {
 public:
  static constexpr const char* kCoinTag = "Coin";

  // `orbitTarget` is the transform the orbiting props circle (the ridden bike); may be null.
  LevelBuilder(engine::Scene& scene, engine::Transform* orbitTarget)
      : scene_(scene), orbitTarget_(orbitTarget) {}

  BuiltLevel Build(const LevelData& level);

 private:
  engine::GameObject* Child(const char* name, engine::Transform* parent) const;
  void AddPieces(const LevelData& level, engine::Transform* parent);
  engine::GameObject* AddPiece(const LevelData::Piece& piece, engine::Transform* parent);
  engine::GameObject* AddCheckpoints(const LevelData& level, engine::Transform* parent);
  void AddGatePosts(engine::GameObject* gate, const engine::Vec3& size, bool finish);
  void AddResetPoints(const LevelData& level, engine::Transform* parent);
  void AddCoin(const engine::Vec3& position, engine::Transform* parent);
  void AddCoins(const LevelData& level, engine::Transform* parent);
  void AddZones(const LevelData& level, engine::Transform* parent);
  void AddHammer(const LevelData::Hammer& hammer, engine::Transform* parent);
  void AddAutoStunts(const LevelData& level, engine::Transform* parent);
  void AddOrbitingProps(const LevelData& level, engine::Transform* parent);
  engine::GameObject* AddVolume(const char* name, const LevelData::Volume& volume,
                                engine::Transform* parent);

  engine::Scene& scene_;
  engine::Transform* orbitTarget_;
};

}  // namespace content
