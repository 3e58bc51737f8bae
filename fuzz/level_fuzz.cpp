// Fuzz target: the level parser must take any bytes without crashing, hanging or tripping a
// sanitizer, and whatever it accepts must hold what the level builder relies on: a message
// only on refusal, a regular level with a countdown and checkpoints, and sizes above zero.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/levels/level_parser.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Finite(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Positive(const engine::Vec3& v) {
  return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}

void CheckVolume(const content::LevelData::Volume& volume) {
  Require(Finite(volume.pose.position) && Finite(volume.pose.rotation));
  Require(Positive(volume.size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const content::LevelParseResult result = content::LevelParser::Parse(text, "level_3.json");
  if (!result.ok()) {
    Require(!result.error.empty());
    return 0;
  }
  Require(result.error.empty());
  const content::LevelData& level = *result.level;
  Require(level.number >= 0 && level.number <= content::LevelData::kFreeCoinsLevel);
  // The free-coins arena runs no countdown, so only a regular level needs a time.
  if (level.IsRegular()) Require(level.time > 0.0f && !level.checkpoints.empty());
  for (const auto& piece : level.pieces)
    Require(Positive(piece.size) && Finite(piece.pose.position));
  for (const auto& gate : level.checkpoints) CheckVolume(gate);
  for (const auto& area : level.coinAreas) {
    CheckVolume(area.volume);
    Require(!area.coins.empty());
  }
  for (const auto& hammer : level.hammers)
    Require(hammer.swing >= 0.0f && hammer.swing <= 180.0f && hammer.period > 0.0f);
  return 0;
}
