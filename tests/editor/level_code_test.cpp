/*
 * Sends levels through LevelCode's Encode and Decode and compares what comes back, then gives
 * Decode damaged text and takes links apart. Compare gathers the differences that exceed the
 * code's rounding instead of stopping at the first, and Report prints the first ten. Damage that a
 * checksum would otherwise catch first is built by hand: Opening and Empties lay out the bytes and
 * Sealed adds a matching checksum. Those helpers spell out the byte layout of version 1, so they
 * have to follow any change to it.
 */
#include "content/editor/level_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/levels/level_catalogue.h"

namespace {

using content::LevelCode;
using content::LevelData;

// ---- decoded equals encoded, up to the code's steps ----

// Lengths, angles and times are kept in hundredths: half a step, with float rounding on top.
constexpr float kNumberSlack = 0.005f;
// A channel is kept in 255 steps, so it may be off by half a step: 0.1 is 25.5 steps and comes
// back as 25 or 26. The small extra covers float error at exactly such halves.
constexpr float kColourSlack = 0.5f / 255.0f + 1e-6f;

// In each method `a` is the value that was encoded and `b` the one decoded. The order matters:
// Size raises only `a` to the smallest step, and the messages read "a became b".
struct Compare {
  std::vector<std::string> differences;

  // The slack grows with the value because floats get coarser: near 30000 neighbouring floats are
  // about 0.002 apart, and the allowance there is 0.005 + 0.03.
  void Number(const std::string& where, float a, float b) {
    if (std::fabs(a - b) > kNumberSlack + std::fabs(a) * 1e-6f)
      differences.push_back(where + ": " + std::to_string(a) + " became " + std::to_string(b));
  }
  // A size below one step is kept as one step, so that it stays above zero.
  void Size(const std::string& where, float a, float b) { Number(where, std::max(a, 0.01f), b); }
  void Vector(const std::string& where, const engine::Vec3& a, const engine::Vec3& b) {
    for (int i = 0; i < 3; ++i) Number(where + "[" + std::to_string(i) + "]", a[i], b[i]);
  }
  // For sizes only: a position or an angle may round to zero, a size may not.
  void Sizes(const std::string& where, const engine::Vec3& a, const engine::Vec3& b) {
    for (int i = 0; i < 3; ++i) Size(where + "[" + std::to_string(i) + "]", a[i], b[i]);
  }
  void Colour(const std::string& where, const engine::Vec4& a, const engine::Vec4& b) {
    for (int i = 0; i < 4; ++i)
      if (std::fabs(a[i] - b[i]) > kColourSlack)
        differences.push_back(where + "[" + std::to_string(i) + "]: colour " +
                              std::to_string(a[i]) + " became " + std::to_string(b[i]));
  }
  // An exact comparison for names, numbers, enums and flags. T needs nothing but ==, so the values
  // themselves are not printed.
  template <typename T>
  void Equal(const std::string& where, const T& a, const T& b) {
    if (!(a == b)) differences.push_back(where + " differs");
  }
  // False tells the caller to skip its loop over the elements, which would otherwise read past the
  // end of the shorter list.
  bool SameCount(const std::string& where, size_t a, size_t b) {
    if (a == b) return true;
    differences.push_back(where + ": " + std::to_string(a) + " became " + std::to_string(b));
    return false;
  }
  // Angles are compared as plain numbers, so a turn of -180 that came back as 180 would count as a
  // difference even though it faces the same way.
  void Volume(const std::string& where, const LevelData::Volume& a, const LevelData::Volume& b) {
    Vector(where + "/position", a.pose.position, b.pose.position);
    Vector(where + "/rotation", a.pose.rotation, b.pose.rotation);
    Sizes(where + "/size", a.size, b.size);
  }
  void Volumes(const std::string& where, const std::vector<LevelData::Volume>& a,
               const std::vector<LevelData::Volume>& b) {
    if (!SameCount(where, a.size(), b.size())) return;
    for (size_t i = 0; i < a.size(); ++i) Volume(where + "/" + std::to_string(i), a[i], b[i]);
  }
  void Points(const std::string& where, const std::vector<engine::Vec3>& a,
              const std::vector<engine::Vec3>& b) {
    if (!SameCount(where, a.size(), b.size())) return;
    for (size_t i = 0; i < a.size(); ++i) Vector(where + "/" + std::to_string(i), a[i], b[i]);
  }

  // Goes through the level field by field. A field added to LevelData needs a line here too, or
  // its loss in a code would go unnoticed.
  void Level(const LevelData& a, const LevelData& b) {
    Equal("number", a.number, b.number);
    Equal("name", a.name, b.name);
    Number("time", a.time, b.time);
    Number("stars/three", a.stars.three, b.stars.three);
    Number("stars/two", a.stars.two, b.stars.two);
    Equal("weather", a.weather, b.weather);
    Vector("start/position", a.start.position, b.start.position);
    Vector("start/rotation", a.start.rotation, b.start.rotation);
    Colour("palette/skyTop", a.palette.skyTop, b.palette.skyTop);
    Colour("palette/skyHorizon", a.palette.skyHorizon, b.palette.skyHorizon);
    Colour("palette/ground", a.palette.ground, b.palette.ground);
    Colour("palette/ambient", a.palette.ambient, b.palette.ambient);
    Colour("palette/sun", a.palette.sun, b.palette.sun);
    if (SameCount("pieces", a.pieces.size(), b.pieces.size()))
      for (size_t i = 0; i < a.pieces.size(); ++i) {
        // The path leads to the exact value in a report: the height of the fourth piece shows as
        // "pieces/3/size[1]".
        const std::string at = "pieces/" + std::to_string(i);
        const auto &p = a.pieces[i], &q = b.pieces[i];
        Equal(at + "/kind", p.kind, q.kind);
        Vector(at + "/position", p.pose.position, q.pose.position);
        Vector(at + "/rotation", p.pose.rotation, q.pose.rotation);
        Sizes(at + "/size", p.size, q.size);
        Colour(at + "/color", p.color, q.color);
        Equal(at + "/surface", p.surface, q.surface);
        Equal(at + "/solid", p.solid, q.solid);
        Equal(at + "/group", p.group, q.group);
      }
    Volumes("checkpoints", a.checkpoints, b.checkpoints);
    Volumes("resetPoints", a.resetPoints, b.resetPoints);
    Volumes("fallZones", a.fallZones, b.fallZones);
    Volumes("failZones", a.failZones, b.failZones);
    Points("coins", a.coins, b.coins);
    if (SameCount("coinAreas", a.coinAreas.size(), b.coinAreas.size()))
      for (size_t i = 0; i < a.coinAreas.size(); ++i) {
        const std::string at = "coinAreas/" + std::to_string(i);
        Volume(at, a.coinAreas[i].volume, b.coinAreas[i].volume);
        Points(at + "/coins", a.coinAreas[i].coins, b.coinAreas[i].coins);
      }
    if (SameCount("hammers", a.hammers.size(), b.hammers.size()))
      for (size_t i = 0; i < a.hammers.size(); ++i) {
        const std::string at = "hammers/" + std::to_string(i);
        const auto &h = a.hammers[i], &k = b.hammers[i];
        Vector(at + "/pivot", h.pivot, k.pivot);
        Number(at + "/yaw", h.yaw, k.yaw);
        // Length and period are held above zero like sizes, so 0.001 is expected back as 0.01;
        // yaw, swing and phase may round to zero.
        Size(at + "/length", h.length, k.length);
        Number(at + "/swing", h.swing, k.swing);
        Size(at + "/period", h.period, k.period);
        Number(at + "/phase", h.phase, k.phase);
      }
    if (SameCount("autoStunts", a.autoStunts.size(), b.autoStunts.size()))
      for (size_t i = 0; i < a.autoStunts.size(); ++i) {
        const std::string at = "autoStunts/" + std::to_string(i);
        Volume(at, a.autoStunts[i].volume, b.autoStunts[i].volume);
        Equal(at + "/stunt", a.autoStunts[i].stunt, b.autoStunts[i].stunt);
      }
    if (SameCount("orbitingProps", a.orbitingProps.size(), b.orbitingProps.size()))
      for (size_t i = 0; i < a.orbitingProps.size(); ++i) {
        const std::string at = "orbitingProps/" + std::to_string(i);
        const auto &p = a.orbitingProps[i], &q = b.orbitingProps[i];
        Vector(at + "/center", p.center, q.center);
        Size(at + "/radius", p.radius, q.radius);
        Sizes(at + "/size", p.size, q.size);
        Colour(at + "/color", p.color, q.color);
      }
  }
};

// Stops at ten lines, as one shifted value in a level of many pieces can make hundreds of
// differences.
std::string Report(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size() && i < 10; ++i) out += lines[i] + "\n";
  return out;
}

TEST(LevelCode, EveryShippedLevelComesBackUpToTheCodesSteps) {
  const content::LevelCatalogue shipped = content::LevelCatalogue::LoadShipped();
  // Keeps the loop from passing over an empty or partly loaded catalogue; the number has to change
  // when a level is added or removed.
  ASSERT_EQ(shipped.AvailableNumbers().size(), 17u);
  for (int number : shipped.AvailableNumbers()) {
    SCOPED_TRACE("level " + std::to_string(number));
    const LevelData& level = *shipped.Find(number);
    const std::string code = LevelCode::Encode(level);
    ASSERT_FALSE(code.empty());
    // Safe in a link's fragment and in a chat message as it stands.
    EXPECT_EQ(
        code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    // With the limit of 32000 characters, a shipped level must stay under 16000, which leaves room
    // for larger ones made by players.
    EXPECT_LT(code.size(), LevelCode::kMaxCodeChars / 2);
    const content::LevelCodeResult back = LevelCode::Decode(code);
    // Has to stop the test here, since the level is dereferenced below.
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_TRUE(back.error.empty());
    Compare compare;
    compare.Level(level, *back.level);
    EXPECT_TRUE(compare.differences.empty()) << Report(compare.differences);
    // What a code holds is already on the steps: a second trip changes nothing.
    EXPECT_EQ(LevelCode::Encode(*back.level), code);
  }
}

// Fills a level with values that lie between the steps or right at half of one, with at least one
// entry in several of the lists.
TEST(LevelCode, RoundsOddValuesOntoItsSteps) {
  LevelData level;
  level.number = 100;
  level.name = "Loop the loop!";
  level.time = 61.237f;
  level.pieces.push_back({});
  level.pieces[0].kind = LevelData::PieceKind::Cylinder;
  // -12345.678 goes to -12345.68 and 0.004 to 0, while 29999.99 tests the accuracy of a large
  // coordinate.
  level.pieces[0].pose.position = {-12345.678f, 0.004f, 29999.99f};
  // -179.996 rounds to -180. 12.345 is half a step from both 12.34 and 12.35, and the slack
  // accepts either.
  level.pieces[0].pose.rotation = {0.0f, -179.996f, 12.345f};
  level.pieces[0].size = {0.001f, 0.015f, 250.0f};  // a sliver stays a sliver, not nothing
  // 0.1, 0.3 and 0.5 all fall on half a colour step (25.5, 76.5 and 127.5 of 255), the largest
  // error allowed.
  level.pieces[0].color = {0.1f, 0.2f, 0.3f, 0.5f};
  level.pieces[0].surface = "Grass";
  level.pieces[0].solid = false;
  level.pieces[0].group = 7;
  // The copy has the same colour, size and turn, values a code holds in tables that the pieces
  // point into, so two pieces refer to the same entries.
  level.pieces.push_back(level.pieces[0]);
  // A negative group has to survive as well as the 7 of the first piece.
  level.pieces[1].group = -1;
  level.checkpoints.push_back({{{0.0f, 1.0f, 2.0f}, {0.0f, 90.0f, 0.0f}}, {8.0f, 4.0f, 1.0f}});
  level.hammers.push_back({{1.0f, 2.0f, 3.0f}, 30.0f, 4.5f, 60.0f, 2.25f, 0.333f});
  level.autoStunts.push_back({{{{0.0f, 2.0f, 30.0f}, {}}, {4.0f, 4.0f, 4.0f}}, "BunnyHop"});
  level.orbitingProps.push_back({{0.0f, 3.0f, 0.0f}, 4.0f, {1.0f, 2.0f, 3.0f}, {1, 0, 0, 1}});
  level.coinAreas.push_back(
      {{{{5.0f, 1.0f, 6.0f}, {}}, {6.0f, 4.0f, 6.0f}}, {{5.0f, 1.0f, 6.0f}, {-5.0f, 1.0f, -6.0f}}});
  level.weather = LevelData::Weather::Rain;
  const content::LevelCodeResult back = LevelCode::Decode(LevelCode::Encode(level));
  ASSERT_TRUE(back.level) << back.error;
  Compare compare;
  compare.Level(level, *back.level);
  EXPECT_TRUE(compare.differences.empty()) << Report(compare.differences);
  // Compare would let 0.006 pass as well; this pins the sliver of 0.001 to exactly one step.
  EXPECT_FLOAT_EQ(back.level->pieces[0].size.x, 0.01f);
}

// A level may be within the limit on pieces and still make too long a code; Encode must then give
// nothing rather than a code Decode would refuse.
TEST(LevelCode, RefusesToMakeACodePastItsLength) {
  LevelData level;
  level.pieces.resize(2900);  // under the count a code may hold, over the length
  for (size_t i = 0; i < level.pieces.size(); ++i) {
    // The values vary so that the tables of colours and turns save little. The colours repeat only
    // after 256 * 13 = 3328 pieces, so all 2900 differ, and the turns repeat only after 7 * 360 =
    // 2520.
    level.pieces[i].pose.position = {float(i) * 7.31f, float(i % 17) * 3.1f, -float(i) * 5.7f};
    level.pieces[i].pose.rotation = {float(i % 7), float(i % 360), 0.5f};
    level.pieces[i].color = {float(i % 256) / 255.0f, 0.5f, float(i % 13) / 13.0f, 1.0f};
  }
  EXPECT_EQ(LevelCode::Encode(level), "");
}

// ---- damaged and hostile codes ----

// The code's framing, rebuilt independently of the game: bytes to base64url, CRC-32 bit by bit.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  // Read as unsigned: a signed char of 0xFF would widen to 32 set bits and spoil the upper part of
  // the sum.
  for (unsigned char b : bytes) {
    crc ^= b;
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is mixed in only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Base64Url(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (unsigned char b : bytes) {
    // Old bits may run off the top, as only the lowest `count` bits are still waiting. That is
    // never more than 12: up to 4 left over and 8 new.
    bits = bits << 8 | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += alphabet[(bits >> count) & 63];
    }
  }
  // The last 2 or 4 bits are filled up with zeros on the right and no '=' follows: the single byte
  // 0xFF becomes "_w".
  if (count > 0) out += alphabet[(bits << (6 - count)) & 63];
  return out;
}

// A code of `bytes` with a correct checksum: damage the checksum cannot see.
std::string Sealed(const std::string& bytes) {
  // The checksum covers the raw bytes, before they become text, and follows them with its lowest
  // byte first: 0x12345678 is added as 78 56 34 12.
  std::string all = bytes;
  const uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) all += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return Base64Url(all);
}

// Version 1, level 0, no time or stars, clear, a start at the origin, a palette, no colours.
std::string Opening(uint8_t version = 1, const std::string& name = "") {
  std::string b;
  b += static_cast<char>(version);
  b += '\0';  // number
  // The length is written as a single byte, which is enough for the names used here, 40 characters
  // at the longest.
  b += static_cast<char>(name.size()) + name;
  b += std::string(3, '\0');  // time, three, two
  b += '\0';                  // weather
  b += std::string(6, '\0');  // start
  // Five colours of four channels, one byte each; any byte is a valid channel, so the letter does
  // not matter.
  b += std::string(20, 'x');  // palette
  return b;
}

// A list begins with its count, so a zero byte is a whole empty list. After Opening a complete
// level needs 13: the piece colours, sizes, turns and pieces, then nine more.
std::string Empties(int lists) {
  return std::string(static_cast<size_t>(lists), '\0');
}

// Text damage is made by cutting or changing a real code; damage to the content is sealed with a
// right checksum, or the checksum mismatch would hide it. In the hand-built bytes a size of 1 cm
// is written as 2.
TEST(LevelCode, EachDamageGetsItsOwnSentence) {
  const std::string good = LevelCode::Encode(*content::LevelCatalogue::LoadShipped().Find(1));
  std::string flipped = good;
  // Puts in a different letter whatever stood there: 'A' turns into 'B' and anything else into
  // 'A'.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  // no piece colours, sizes, turns or pieces, and the nine lists after them empty
  const std::string empty = Opening() + Empties(4) + Empties(9);
  // one colour, one size of 0 by 1 by 1 cm, no turns, one piece, then the nine lists
  const std::string zeroSize =
      Opening() + '\1' + "xxxx" + '\1' + '\0' + '\2' + '\2' + '\0' + '\1' + Empties(6) + Empties(9);
  // one colour and one size, and a piece with a size not in the table
  const std::string strayIndex = Opening() + '\1' + "xxxx" + '\1' + '\2' + '\2' + '\2' + '\0' +
                                 '\1' + Empties(4) + '\5' + Empties(1) + Empties(9);
  // Counts hold seven bits a byte, lowest first: d0 0f is 80 + 15 * 128 = 2000, within the limit
  // of 3000 but more than the 100 bytes after it can hold. Cutting four characters removes three
  // whole bytes, so only the checksum notices; 41 characters leave six bits over, too few for a
  // byte. "AAAA" is three bytes, fewer than the checksum alone.
  const struct {
    const char* name;
    std::string code;
    std::string says;
  } cases[] = {
      {"nothing", "", "There is no level code here."},
      {"only spaces", "  \n ", "There is no level code here."},
      {"too long", std::string(LevelCode::kMaxCodeChars + 1, 'A'),
       "This level code is too long (32001 characters; a code has at most 32000)."},
      {"a character from outside", good.substr(0, 10) + "#" + good.substr(10),
       "This level code is damaged (it has a character no level code has: '#')."},
      {"one character changed", flipped, "This level code is damaged (checksum mismatch)."},
      {"the end cut off", good.substr(0, good.size() - 4),
       "This level code is damaged (checksum mismatch)."},
      {"cut to one character of a byte", good.substr(0, 4 * 10 + 1),
       "This level code is damaged (it was cut short)."},
      {"a few bytes", "AAAA", "This level code is damaged (it is too short to hold a level)."},
      {"from a newer game", Sealed(Opening(2) + Empties(13)),
       "This level code was made by a newer version of the game; update the game to open it."},
      {"version zero", Sealed(Opening(0) + Empties(13)),
       "This level code is damaged (unknown version 0)."},
      {"a billion pieces", Sealed(Opening() + Empties(3) + "\x80\x94\xeb\xdc\x03"),
       "This level code asks for 1000000000 pieces; a level has at most 3000."},
      {"more pieces than bytes",
       Sealed(Opening() + Empties(3) + "\xd0\x0f" + std::string(100, '\0')),
       "This level code is damaged (it ends too soon, in the pieces)."},
      {"a varint that never ends", Sealed(Opening() + std::string(12, '\xff')),
       "This level code is damaged (a number runs on too long, in the piece colours)."},
      {"a size of zero", Sealed(zeroSize),
       "This level code is damaged (a size that is not above zero, in the piece sizes)."},
      {"a piece's size not in the table", Sealed(strayIndex),
       "This level code is damaged (a piece's size not in its table)."},
      {"a name too long to show", Sealed(Opening(1, std::string(40, 'x')) + Empties(13)),
       "This level code asks for 40 characters in its name; a level has at most 32."},
      {"a line break in the name", Sealed(Opening(1, "two\nlines") + Empties(13)),
       "This level code is damaged (an unprintable character in the name)."},
      {"a byte after the level", Sealed(empty + '\0'),
       "This level code is damaged (it has bytes after the level)."},
  };
  // The whole sentence is compared, so a case also fails when another check refuses the code
  // first.
  for (const auto& c : cases) {
    const content::LevelCodeResult result = LevelCode::Decode(c.code);
    EXPECT_FALSE(result.level) << c.name;
    EXPECT_EQ(result.error, c.says) << c.name;
  }
  // The smallest well-formed code is a level: the checks, not the code, say it cannot be played.
  EXPECT_TRUE(LevelCode::Decode(Sealed(empty)).level);
}

TEST(LevelCode, PastedCodesMayBeBrokenOverLines) {
  const std::string code = LevelCode::Encode(*content::LevelCatalogue::LoadShipped().Find(2));
  std::string pasted = "  ";
  // Each line ends in a carriage return and a line feed, the last one too, and spaces come before
  // the first; Decode has to skip them all.
  for (size_t i = 0; i < code.size(); i += 60) pasted += code.substr(i, 60) + "\r\n";
  const content::LevelCodeResult result = LevelCode::Decode(pasted);
  ASSERT_TRUE(result.level) << result.error;
  EXPECT_EQ(result.level->number, 2);
}

TEST(LevelCode, LinksCarryTheCodeInTheirFragment) {
  EXPECT_EQ(LevelCode::Link("https://example.org/play/", "AbC-_"),
            "https://example.org/play/#level=AbC-_");
  // The old fragment is replaced as a whole, "x=1" included, rather than a second one being added.
  EXPECT_EQ(LevelCode::Link("https://example.org/play/#level=old&x=1", "New"),
            "https://example.org/play/#level=New");
  // The key must be exactly "level", so "mylevel" gives nothing, and other parameters may stand
  // around it. A "level" in the query gives way to the one after '#'. Text without '#' counts when
  // it starts with the key, but a bare code is not taken for a link.
  const struct {
    const char* link;
    std::optional<std::string> code;
  } cases[] = {
      {"https://example.org/play/#level=AbC-_", "AbC-_"},
      {"https://example.org/play/?level=no#level=Yes", "Yes"},
      {"#level=AbC", "AbC"},
      {"level=AbC", "AbC"},
      {"#x=1&level=AbC&y=2", "AbC"},
      {"https://example.org/play/#x=1", std::nullopt},
      {"https://example.org/play/", std::nullopt},
      {"AbC-_", std::nullopt},
      {"#mylevel=AbC", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelCode::CodeFromLink(c.link), c.code) << c.link;
  // A real code, far longer than those in the table, has to come through Link and CodeFromLink in
  // a form Decode still accepts.
  const std::string code = LevelCode::Encode(*content::LevelCatalogue::LoadShipped().Find(3));
  const std::optional<std::string> back =
      LevelCode::CodeFromLink(LevelCode::Link("http://localhost:8000/index.html", code));
  ASSERT_TRUE(back);
  EXPECT_TRUE(LevelCode::Decode(*back).level);
}

}  // namespace
