/*
 * Turns level JSON into a LevelData, checking values as they are read. ParseFile loads the text
 * and hands it to Parse, which builds the JSON document and passes it to ReadLevel, and that calls
 * a Read function for each part. They see the document through Node, a value paired with its path,
 * so a failed check throws BadValue with the place attached, and Parse turns that into the
 * result's error. The order inside ReadLevel matters, because later checks use the coins and the
 * time read earlier.
 */
#include "content/levels/level_parser.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/safe_file.h"
#include "game/bike/ground_surfaces.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;
using nlohmann::json;

// Thrown inside the parser only; Parse turns it into the result's message.
struct BadValue : std::runtime_error {
  // Makes the part of the message after the file name, such as "/time: expected a number"; Parse
  // puts the file name in front.
  BadValue(const std::string& where, const std::string& what)
      : std::runtime_error(where + ": " + what) {}
};

// A value of the document with its JSON path, so every complaint can say where it is.
class Node {
 public:
  // Keeps a reference to the value, not a copy, so a Node must not outlive the document it was
  // made from.
  Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  // Marked noreturn because ReadKind and ReadWeather end with this call in place of a return. The
  // root's path is empty, so it is shown as "/".
  [[noreturn]] void Fail(const std::string& what) const {
    throw BadValue(path_.empty() ? "/" : path_, what);
  }

  const json& value() const { return value_; }
  // Also false when the value is not an object at all; `at` relies on the same test and then
  // reports the field as missing.
  bool has(const char* key) const { return value_.contains(key); }

  Node at(const char* key) const {
    if (!value_.contains(key)) Fail(std::string("missing \"") + key + "\"");
    return Node(value_.at(key), path_ + "/" + key);
  }

  // The index must be below the list's size: beyond it the JSON library throws its own exception,
  // which Parse does not catch.
  Node item(size_t index) const {
    return Node(value_.at(index), path_ + "/" + std::to_string(index));
  }

  // Refuses fields outside the known list, so a misspelt optional one, say "colour" on a piece, is
  // reported and does not quietly leave the default in place.
  void ExpectObject(std::initializer_list<const char*> known) const {
    if (!value_.is_object()) Fail("expected an object");
    for (const auto& [key, unused] : value_.items()) {
      bool found = false;
      for (const char* name : known) found = found || key == name;
      if (!found) Fail("unknown field \"" + key + "\"");
    }
  }

  size_t ExpectArray() const {
    if (!value_.is_array()) Fail("expected a list");
    return value_.size();
  }

  float Number() const {
    if (!value_.is_number()) Fail("expected a number");
    const double number = value_.get<double>();
    // Checked on the double, before it is narrowed to float. The limit itself is allowed: 1000000
    // passes, 1000001 fails.
    if (!std::isfinite(number) || std::fabs(number) > 1e6) Fail("number out of range");
    return static_cast<float>(number);
  }

  float Positive() const {
    // Tests the narrowed float, so a tiny value that rounds to 0, such as 1e-60, is refused too.
    const float number = Number();
    if (number <= 0.0f) Fail("must be greater than 0");
    return number;
  }

  int Integer() const {
    // Goes by how the number is written: 3 passes, but 3.0 is a floating-point value to the JSON
    // library and is refused.
    if (!value_.is_number_integer()) Fail("expected a whole number");
    const auto number = value_.get<long long>();
    if (number < -1000000 || number > 1000000) Fail("number out of range");
    return static_cast<int>(number);
  }

  std::string String() const {
    if (!value_.is_string()) Fail("expected a string");
    return value_.get<std::string>();
  }

  Vec3 Vector() const {
    if (!value_.is_array() || value_.size() != 3) Fail("expected a vector [x, y, z]");
    Vec3 v;
    // Reading through `item` gives a bad component its own index in the message, such as
    // /start/position/1.
    for (int i = 0; i < 3; ++i) v[i] = item(static_cast<size_t>(i)).Number();
    return v;
  }

  Vec3 Size() const {
    const Vec3 v = Vector();
    if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f) Fail("every size must be greater than 0");
    return v;
  }

  Vec4 Colour() const {
    if (!value_.is_array() || (value_.size() != 3 && value_.size() != 4))
      Fail("expected a colour [r, g, b] or [r, g, b, a]");
    // Alpha stays 1 when only three channels are given: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6,
    // 1).
    Vec4 c(1.0f);
    for (size_t i = 0; i < value_.size(); ++i) {
      c[static_cast<int>(i)] = item(i).Number();
      if (c[static_cast<int>(i)] < 0.0f || c[static_cast<int>(i)] > 1.0f)
        item(i).Fail("colour channels run from 0 to 1");
    }
    return c;
  }

 private:
  const json& value_;
  std::string path_;
};

// Leaves unknown fields to the caller, because pieces and volumes keep their pose among their
// other fields.
LevelData::Pose ReadPose(const Node& node) {
  LevelData::Pose pose;
  pose.position = node.at("position").Vector();
  if (node.has("rotation")) pose.rotation = node.at("rotation").Vector();
  return pose;
}

// `extra` only widens what is accepted; the caller reads those fields itself. The check is written
// out here because ExpectObject takes an initializer_list, which cannot be made from the joined
// vector.
LevelData::Volume ReadVolume(const Node& node, std::initializer_list<const char*> extra = {}) {
  std::vector<const char*> known{"position", "rotation", "size"};
  known.insert(known.end(), extra.begin(), extra.end());
  if (!node.value().is_object()) node.Fail("expected an object");
  for (const auto& [key, unused] : node.value().items()) {
    bool found = false;
    for (const char* name : known) found = found || key == name;
    if (!found) node.Fail("unknown field \"" + key + "\"");
  }
  LevelData::Volume volume;
  volume.pose = ReadPose(node);
  volume.size = node.at("size").Size();
  return volume;
}

// An absent key gives an empty list, while a key holding anything but a list is an error. Parts
// that need at least one entry check that themselves, as ReadCoinArea does.
template <typename T, typename ReadOne>
std::vector<T> ReadList(const Node& root, const char* key, ReadOne readOne) {
  std::vector<T> list;
  if (!root.has(key)) return list;
  const Node node = root.at(key);
  const size_t count = node.ExpectArray();
  for (size_t i = 0; i < count; ++i) list.push_back(readOne(node.item(i)));
  return list;
}

LevelData::PieceKind ReadKind(const Node& node) {
  const std::string kind = node.String();
  if (kind == "box") return LevelData::PieceKind::Box;
  if (kind == "ramp" || kind == "wedge") return LevelData::PieceKind::Ramp;
  if (kind == "cylinder") return LevelData::PieceKind::Cylinder;
  node.Fail("unknown piece kind \"" + kind + "\" (expected box, ramp, wedge or cylinder)");
}

// A surface the bike does not know would give its wheels no sound and no dust there.
std::string ReadSurface(const Node& node) {
  std::string surface = node.String();
  if (!GroundSurfaces::Find(surface))
    node.Fail("unknown surface \"" + surface + "\" (expected " + GroundSurfaces::Names() + ")");
  return surface;
}

LevelData::Piece ReadPiece(const Node& node) {
  node.ExpectObject({"kind", "position", "rotation", "size", "color", "surface", "solid", "group"});
  LevelData::Piece piece;
  piece.kind = ReadKind(node.at("kind"));
  piece.pose = ReadPose(node);
  piece.size = node.at("size").Size();
  if (node.has("color")) piece.color = node.at("color").Colour();
  if (node.has("surface")) piece.surface = ReadSurface(node.at("surface"));
  if (node.has("solid")) {
    const Node solid = node.at("solid");
    if (!solid.value().is_boolean()) solid.Fail("expected true or false");
    piece.solid = solid.value().get<bool>();
  }
  if (node.has("group")) {
    // Integer lets negative numbers through, so the lower bound is checked separately.
    piece.group = node.at("group").Integer();
    if (piece.group < 0) node.at("group").Fail("a group is a number from 0 up");
  }
  return piece;
}

// The last checkpoint must say it is the finish, and no other may: a course whose finish was
// dropped by an edit would otherwise end at whatever gate happens to be last.
std::vector<LevelData::Volume> ReadCheckpoints(const Node& root) {
  const Node node = root.at("checkpoints");
  const size_t count = node.ExpectArray();
  if (count == 0) node.Fail("the checkpoint list is empty; a level needs at least its finish");
  std::vector<LevelData::Volume> gates;
  for (size_t i = 0; i < count; ++i) {
    const Node gate = node.item(i);
    gates.push_back(ReadVolume(gate, {"finish"}));
    if (gate.has("finish") && !gate.at("finish").value().is_boolean())
      gate.at("finish").Fail("expected true or false");
    // Non-boolean values are ruled out by now, so a missing finish and a false one count alike.
    // With 3 gates, i + 1 equals the count only at index 2: that gate must be true, and the two
    // before it must not.
    const bool finish = gate.has("finish") && gate.at("finish").value() == true;
    if (finish && i + 1 != count)
      gate.at("finish").Fail("only the last checkpoint can be the finish");
    if (!finish && i + 1 == count)
      gate.Fail("missing finish: the last checkpoint must have \"finish\": true");
  }
  return gates;
}

LevelData::CoinArea ReadCoinArea(const Node& node) {
  LevelData::CoinArea area;
  area.volume = ReadVolume(node, {"coins"});
  area.coins = ReadList<Vec3>(node, "coins", [](const Node& n) { return n.Vector(); });
  // A missing list and an empty one both end here, since ReadList returns an empty vector for
  // either.
  if (area.coins.empty()) node.Fail("a coin area needs coins");
  return area;
}

LevelData::Hammer ReadHammer(const Node& node) {
  node.ExpectObject({"pivot", "yaw", "length", "swing", "period", "phase"});
  LevelData::Hammer hammer;
  hammer.pivot = node.at("pivot").Vector();
  if (node.has("yaw")) hammer.yaw = node.at("yaw").Number();
  if (node.has("length")) hammer.length = node.at("length").Positive();
  if (node.has("swing")) {
    hammer.swing = node.at("swing").Number();
    if (hammer.swing < 0.0f || hammer.swing > 180.0f)
      node.at("swing").Fail("swing runs from 0 to 180 degrees");
  }
  hammer.period = node.at("period").Positive();
  if (node.has("phase")) hammer.phase = node.at("phase").Number();
  return hammer;
}

// The stunt is kept as text but checked against a fixed set, so a new one has to be added to this
// comparison before a level can use it.
LevelData::AutoStunt ReadAutoStunt(const Node& node) {
  LevelData::AutoStunt zone;
  zone.volume = ReadVolume(node, {"stunt"});
  const Node stunt = node.at("stunt");
  zone.stunt = stunt.String();
  if (zone.stunt != "Flip360" && zone.stunt != "Flip180" && zone.stunt != "BunnyHop")
    stunt.Fail("unknown stunt \"" + zone.stunt + "\" (expected Flip360, Flip180 or BunnyHop)");
  return zone;
}

LevelData::OrbitingProp ReadOrbitingProp(const Node& node) {
  node.ExpectObject({"center", "radius", "size", "color"});
  LevelData::OrbitingProp prop;
  prop.center = node.at("center").Vector();
  prop.radius = node.at("radius").Positive();
  if (node.has("size")) prop.size = node.at("size").Size();
  if (node.has("color")) prop.color = node.at("color").Colour();
  return prop;
}

LevelData::Palette ReadPalette(const Node& node) {
  node.ExpectObject({"skyTop", "skyHorizon", "ground", "ambient", "sun"});
  LevelData::Palette palette;
  if (node.has("skyTop")) palette.skyTop = node.at("skyTop").Colour();
  if (node.has("skyHorizon")) palette.skyHorizon = node.at("skyHorizon").Colour();
  if (node.has("ground")) palette.ground = node.at("ground").Colour();
  if (node.has("ambient")) palette.ambient = node.at("ambient").Colour();
  if (node.has("sun")) palette.sun = node.at("sun").Colour();
  return palette;
}

LevelData::Weather ReadWeather(const Node& node) {
  const std::string weather = node.String();
  if (weather == "clear") return LevelData::Weather::Clear;
  if (weather == "rain") return LevelData::Weather::Rain;
  node.Fail("unknown weather \"" + weather + "\" (expected clear or rain)");
}

// These are times in which fewer seconds is better, so three <= two <= levelTime must hold,
// equality included. With a level time of 60, two at 45 and three at 30 pass; two at 45 and three
// at 50 fail.
StarTimes ReadStars(const Node& node, float levelTime) {
  node.ExpectObject({"three", "two"});
  StarTimes stars;
  stars.three = node.at("three").Positive();
  stars.two = node.at("two").Positive();
  if (stars.two < stars.three)
    node.at("two").Fail("two stars cannot need a faster time than three");
  if (stars.two > levelTime) node.at("two").Fail("two stars cannot need more than the level time");
  return stars;
}

void ReadRegularParts(const Node& root, LevelData& level) {
  const Node time = root.at("time");
  level.time = time.Number();
  if (level.time <= 0.0f) time.Fail("the level time must be greater than 0 seconds");
  // Needs level.time already set, because ReadStars compares the two-star time with it.
  if (root.has("stars")) level.stars = ReadStars(root.at("stars"), level.time);
  level.checkpoints = ReadCheckpoints(root);
}

void ReadFreeCoinsParts(const Node& root, LevelData& level) {
  // An empty checkpoint list is let through; only one with entries is refused.
  if (root.has("checkpoints") && !root.at("checkpoints").value().empty())
    root.at("checkpoints").Fail("the free-coins arena has no checkpoints");
  if (root.has("time")) level.time = root.at("time").Number();
  if (root.has("stars"))
    root.at("stars").Fail("the free-coins arena is never finished, so it has no stars");
  // Looks at the level's own coin list only: coins inside coinAreas do not satisfy it.
  if (level.coins.empty()) root.Fail("the free-coins arena needs \"coins\"");
}

// Player levels are numbered apart from the shipped ones so their best times and ghosts, kept by
// number, never mix.
int ReadNumber(const Node& node) {
  const int number = node.Integer();
  if ((number < 0 || number > LevelData::kFreeCoinsLevel) && !LevelData::IsPlayerNumber(number))
    node.Fail("level numbers run from 0 to " + std::to_string(LevelData::kFreeCoinsLevel) +
              ", or " + std::to_string(LevelData::kFirstPlayerLevel) + " to " +
              std::to_string(LevelData::kLastPlayerLevel) + " for a player's level");
  return number;
}

// A name is shown on a tile and a level code carries it: short, one line, nothing unprintable.
std::string ReadName(const Node& node) {
  // The size counts bytes, which equals characters here because the loop below refuses all but
  // printable ASCII. A byte of a UTF-8 sequence fails whether char is signed (negative, so below
  // 0x20) or unsigned (above 0x7e).
  std::string name = node.String();
  if (name.empty() || name.size() > LevelData::kMaxNameChars)
    node.Fail("a name has 1 to " + std::to_string(LevelData::kMaxNameChars) + " characters");
  for (const char c : name)
    if (c < 0x20 || c > 0x7e) node.Fail("a name may hold only printable characters");
  return name;
}

LevelData ReadLevel(const json& document) {
  const Node root(document, "");
  // Runs before any value is read, so an unknown top-level field is reported ahead of other
  // problems. A new field must be added to this list as well as read below.
  root.ExpectObject({"level", "name", "time", "start", "pieces", "checkpoints", "resetPoints",
                     "coins", "coinAreas", "fallZones", "failZones", "hammers", "autoStunts",
                     "orbitingProps", "palette", "weather", "stars"});
  LevelData level;
  level.number = ReadNumber(root.at("level"));
  if (root.has("name")) level.name = ReadName(root.at("name"));
  level.start = ReadPose(root.at("start"));
  level.pieces = ReadList<LevelData::Piece>(root, "pieces", ReadPiece);
  level.resetPoints =
      ReadList<LevelData::Volume>(root, "resetPoints", [](const Node& n) { return ReadVolume(n); });
  level.coins = ReadList<Vec3>(root, "coins", [](const Node& n) { return n.Vector(); });
  level.coinAreas = ReadList<LevelData::CoinArea>(root, "coinAreas", ReadCoinArea);
  level.fallZones =
      ReadList<LevelData::Volume>(root, "fallZones", [](const Node& n) { return ReadVolume(n); });
  level.failZones =
      ReadList<LevelData::Volume>(root, "failZones", [](const Node& n) { return ReadVolume(n); });
  level.hammers = ReadList<LevelData::Hammer>(root, "hammers", ReadHammer);
  level.autoStunts = ReadList<LevelData::AutoStunt>(root, "autoStunts", ReadAutoStunt);
  level.orbitingProps = ReadList<LevelData::OrbitingProp>(root, "orbitingProps", ReadOrbitingProp);
  if (root.has("palette")) level.palette = ReadPalette(root.at("palette"));
  if (root.has("weather")) level.weather = ReadWeather(root.at("weather"));
  // Kept after the lists: ReadFreeCoinsParts checks level.coins, which would still be empty if it
  // ran before they were read.
  if (level.IsRegular())
    ReadRegularParts(root, level);
  else
    ReadFreeCoinsParts(root, level);
  return level;
}

}  // namespace

LevelParseResult LevelParser::Parse(const std::string& text, const std::string& fileName) {
  LevelParseResult result;
  std::string problem;
  std::optional<json> document = engine::JsonText::Parse(text, &problem);
  if (!document) {
    result.error = fileName + ": " + problem;
    return result;
  }
  try {
    // Assigned only once ReadLevel has returned, so a BadValue thrown halfway leaves the level
    // unset and ok() false.
    result.level = ReadLevel(*document);
  } catch (const BadValue& bad) {
    result.error = fileName + ": " + bad.what();
  }
  return result;
}

LevelParseResult LevelParser::ParseFile(const std::filesystem::path& path) {
  // A FIFO or a device named like a level would otherwise hold up every level's start.
  engine::SafeFile::ReadResult file = engine::SafeFile::Read(path, kMaxFileBytes);
  // Joined with a space, not a colon, because the problem reads on from the file name as one
  // sentence.
  if (!file.ok()) return {std::nullopt, path.filename().string() + " " + file.problem};
  return Parse(file.text, path.filename().string());
}

}  // namespace content
