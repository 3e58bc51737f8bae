// Fuzz target: a level code comes from anyone, so the decoder must take any text without
// crashing, hanging, allocating without bound or tripping a sanitizer. A refusal carries a
// sentence for the player; a level it returns has the sizes, colours and names the level builder
// relies on, and encodes back to a code that decodes again to the same level.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/editor/level_code.h"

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

bool Colour(const engine::Vec4& c) {
  for (int i = 0; i < 4; ++i)
    if (!(c[i] >= 0.0f && c[i] <= 1.0f)) return false;
  return true;
}

void CheckVolume(const content::LevelData::Volume& volume) {
  Require(Finite(volume.pose.position) && Finite(volume.pose.rotation));
  Require(Positive(volume.size) && Finite(volume.size));
}

void CheckLevel(const content::LevelData& level) {
  Require(level.number >= 0);
  Require(level.name.size() <= content::LevelData::kMaxNameChars);
  for (char c : level.name) Require(c >= 0x20 && c <= 0x7e);
  Require(std::isfinite(level.time));
  for (const auto& piece : level.pieces) {
    Require(Positive(piece.size) && Finite(piece.pose.position) && Finite(piece.pose.rotation));
    Require(Colour(piece.color));
    Require(piece.group >= -1);
  }
  for (const auto* list :
       {&level.checkpoints, &level.resetPoints, &level.fallZones, &level.failZones})
    for (const auto& volume : *list) CheckVolume(volume);
  for (const auto& area : level.coinAreas) CheckVolume(area.volume);
  for (const auto& zone : level.autoStunts) {
    CheckVolume(zone.volume);
    Require(zone.stunt == "Flip360" || zone.stunt == "Flip180" || zone.stunt == "BunnyHop");
  }
  for (const auto& hammer : level.hammers)
    Require(hammer.length > 0.0f && hammer.period > 0.0f && Finite(hammer.pivot));
  for (const auto& prop : level.orbitingProps)
    Require(prop.radius > 0.0f && Positive(prop.size) && Colour(prop.color));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  const content::LevelCodeResult result = content::LevelCode::Decode(code);
  if (!result.level) {
    Require(!result.error.empty() && result.error.back() == '.');
    return 0;
  }
  Require(result.error.empty());
  const content::LevelData& level = *result.level;
  CheckLevel(level);
  // Whatever was read fits in a code again.
  const std::string again = content::LevelCode::Encode(level);
  Require(!again.empty());
  const content::LevelCodeResult back = content::LevelCode::Decode(again);
  Require(back.level.has_value() && *back.level == level);
  return 0;
}
