/*
 * Turns a level into JSON text in two passes. The first builds an ordered tree from the level,
 * with small helpers for numbers, vectors, poses and list items; the second walks the top-level
 * keys of that tree and lays out the lines itself. Keys come out in the order they are inserted,
 * so the order of statements in the tree builders is the order in the text. Many fields are left
 * out when they hold their default, which keeps simple levels short. The level is only read, and
 * no state is kept between calls.
 */
#include "content/editor/level_writer.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;
using Json = nlohmann::ordered_json;

// The float as the decimal with the fewest places that reads back to it, so 0.3f is written
// "0.3" rather than the double it widens to. The parser reads a double and narrows it, so the
// double written is the one nearest that decimal, checked to narrow to the same float; a float
// no short decimal gives (or a huge or tiny one) is written exactly.
Json Number(float value) {
  if (value == 0.0f) return 0;  // also turns -0 into 0
  constexpr int kMostPlaces = 8;
  double scale = 1.0;
  for (int places = 0; places <= kMostPlaces; ++places, scale *= 10.0) {
    // For 0.3f, zero places gives 0, which does not match; one place gives 3, then 3 / 10 = 0.3,
    // which narrows back to 0.3f and is returned.
    const double scaled = std::round(static_cast<double>(value) * scale);
    if (std::fabs(scaled) > 1e15) break;  // past the integers a double holds exactly
    // Both operands are exact here, so the one division rounds to the double nearest the decimal.
    // Multiplying by 0.1 instead would turn 3 into 0.30000000000000004.
    const double decimal = scaled / scale;
    if (static_cast<float>(decimal) != value) continue;
    // An integer prints as 4 where a double would print as 4.0. The 1e15 limit above also keeps
    // this cast in range.
    if (places == 0) return static_cast<long long>(scaled);
    return decimal;
  }
  // A value such as 1e-9f ends here: even at eight places it rounds to 0, which does not match.
  return static_cast<double>(value);
}

Json Vector(const Vec3& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

Json Colour(const Vec4& c) {
  Json colour = Json::array({Number(c.x), Number(c.y), Number(c.z)});
  // Three numbers mean a fourth component of 1; any other value is written as a fourth number.
  if (c.w != 1.0f) colour.push_back(Number(c.w));
  return colour;
}

void AddPose(Json& object, const LevelData::Pose& pose) {
  object["position"] = Vector(pose.position);
  if (pose.rotation != Vec3(0.0f)) object["rotation"] = Vector(pose.rotation);
}

Json VolumeJson(const LevelData::Volume& volume) {
  Json object = Json::object();
  AddPose(object, volume.pose);
  object["size"] = Vector(volume.size);
  return object;
}

const char* KindName(LevelData::PieceKind kind) {
  switch (kind) {
    case LevelData::PieceKind::Box:
      return "box";
    case LevelData::PieceKind::Ramp:
      return "ramp";
    case LevelData::PieceKind::Cylinder:
      return "cylinder";
  }
  // Reached only by a value outside the three enumerators.
  return "box";
}

Json PieceJson(const LevelData::Piece& piece) {
  // A default-made piece supplies the values to compare with, so changing a default in LevelData
  // also changes which fields are left out here.
  const LevelData::Piece plain;
  Json object = Json::object();
  object["kind"] = KindName(piece.kind);
  AddPose(object, piece.pose);
  object["size"] = Vector(piece.size);
  if (piece.color != plain.color) object["color"] = Colour(piece.color);
  if (!piece.surface.empty()) object["surface"] = piece.surface;
  if (!piece.solid) object["solid"] = false;
  // Group 0 is a real group and is written; a negative number means the piece stands alone.
  if (piece.group >= 0) object["group"] = piece.group;
  return object;
}

Json HammerJson(const LevelData::Hammer& hammer) {
  const LevelData::Hammer plain;
  Json object = Json::object();
  object["pivot"] = Vector(hammer.pivot);
  if (hammer.yaw != plain.yaw) object["yaw"] = Number(hammer.yaw);
  if (hammer.length != plain.length) object["length"] = Number(hammer.length);
  if (hammer.swing != plain.swing) object["swing"] = Number(hammer.swing);
  object["period"] = Number(hammer.period);
  if (hammer.phase != plain.phase) object["phase"] = Number(hammer.phase);
  return object;
}

Json OrbitingPropJson(const LevelData::OrbitingProp& prop) {
  const LevelData::OrbitingProp plain;
  Json object = Json::object();
  object["center"] = Vector(prop.center);
  object["radius"] = Number(prop.radius);
  if (prop.size != plain.size) object["size"] = Vector(prop.size);
  if (prop.color != plain.color) object["color"] = Colour(prop.color);
  return object;
}

Json PaletteJson(const LevelData::Palette& palette) {
  const LevelData::Palette plain;
  Json object = Json::object();
  if (palette.skyTop != plain.skyTop) object["skyTop"] = Colour(palette.skyTop);
  if (palette.skyHorizon != plain.skyHorizon) object["skyHorizon"] = Colour(palette.skyHorizon);
  if (palette.ground != plain.ground) object["ground"] = Colour(palette.ground);
  if (palette.ambient != plain.ambient) object["ambient"] = Colour(palette.ambient);
  if (palette.sun != plain.sun) object["sun"] = Colour(palette.sun);
  return object;
}

template <typename T, typename ToJson>
void AddList(Json& root, const char* key, const std::vector<T>& list, ToJson toJson) {
  // An empty list leaves no key at all, rather than an empty array.
  if (list.empty()) return;
  Json array = Json::array();
  for (const T& item : list) array.push_back(toJson(item));
  root[key] = std::move(array);
}

Json LevelJson(const LevelData& level) {
  Json root = Json::object();
  root["level"] = level.number;
  if (!level.name.empty()) root["name"] = level.name;
  // A regular level has its time written even when it is 0; another level only when it is not.
  if (level.IsRegular() || level.time != 0.0f) root["time"] = Number(level.time);
  // One nonzero limit writes both, so 30 and 0 give a "three" of 30 and a "two" of 0.
  if (level.stars.three != 0.0f || level.stars.two != 0.0f)
    root["stars"] = {{"three", Number(level.stars.three)}, {"two", Number(level.stars.two)}};
  Json start = Json::object();
  AddPose(start, level.start);
  root["start"] = std::move(start);
  const Json palette = PaletteJson(level.palette);
  if (!palette.empty()) root["palette"] = palette;
  if (level.weather == LevelData::Weather::Rain) root["weather"] = "rain";
  AddList(root, "pieces", level.pieces, PieceJson);
  // Not done through AddList because the finish depends on place in the list: of three gates, the
  // third gets the mark. The check for empty also guards back(), which needs an element.
  if (!level.checkpoints.empty()) {
    Json gates = Json::array();
    for (const LevelData::Volume& gate : level.checkpoints) gates.push_back(VolumeJson(gate));
    gates.back()["finish"] = true;
    root["checkpoints"] = std::move(gates);
  }
  AddList(root, "resetPoints", level.resetPoints, VolumeJson);
  AddList(root, "coins", level.coins, Vector);
  AddList(root, "coinAreas", level.coinAreas, [](const LevelData::CoinArea& area) {
    Json object = VolumeJson(area.volume);
    Json coins = Json::array();
    for (const Vec3& coin : area.coins) coins.push_back(Vector(coin));
    object["coins"] = std::move(coins);
    return object;
  });
  AddList(root, "fallZones", level.fallZones, VolumeJson);
  AddList(root, "failZones", level.failZones, VolumeJson);
  AddList(root, "hammers", level.hammers, HammerJson);
  AddList(root, "autoStunts", level.autoStunts, [](const LevelData::AutoStunt& zone) {
    Json object = VolumeJson(zone.volume);
    object["stunt"] = zone.stunt;
    return object;
  });
  AddList(root, "orbitingProps", level.orbitingProps, OrbitingPropJson);
  return root;
}

}  // namespace

// One item of a list per line: a file a person can read and a diff that shows what moved.
std::string LevelWriter::ToJson(const LevelData& level) {
  // Kept in a named variable because items() refers to the tree, which must outlive the loop.
  const Json root = LevelJson(level);
  std::string text = "{";
  bool firstKey = true;
  for (const auto& [key, value] : root.items()) {
    text += firstKey ? "\n  " : ",\n  ";
    firstKey = false;
    text += Json(key).dump() + ": ";
    // Lists of objects or of arrays, such as coins, get a line per item; everything else stays on
    // its key's line. The empty test must come before front().
    if (!value.is_array() || value.empty() || !value.front().is_structured()) {
      // Indent -1 keeps the value on one line. The replace handler swaps invalid UTF-8, say in a
      // name, for a replacement character, where the default handler would throw.
      text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      continue;
    }
    text += "[";
    for (size_t i = 0; i < value.size(); ++i)
      text += (i == 0 ? "\n    " : ",\n    ") +
              value[i].dump(-1, ' ', false, Json::error_handler_t::replace);
    text += "\n  ]";
  }
  text += "\n}\n";
  return text;
}

}  // namespace content
