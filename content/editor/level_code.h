// LevelCode: a level as a short text a player can paste or send as a link, without a server.
//
// The text is base64url (A-Z a-z 0-9 - _, no padding) of a compact binary form:
//   version byte (kVersion), then the level, then CRC-32 of every byte before it (4 bytes,
//   little-endian). The version byte and the checksum trailer stay where they are in every
//   version, so an old game can tell a newer code from a damaged one.
// Numbers are zig-zag varints. Lengths (positions, sizes) are kept in centimetres, angles in
// hundredths of a degree, times in hundredths of a second, the other numbers (a hammer's swing
// and phase) in hundredths, colours as one byte a channel; so a decoded level equals the
// encoded one up to half of those steps (1/510 for a colour channel). Piece positions are
// written as steps from the piece before, their colours, sizes and turns once each in tables
// the pieces index. Numbers are kept within 30 000 either way (a course is a few hundred metres
// across); one beyond is kept at that limit.
//
// A code comes from anyone: the decoder refuses more than kMaxCodeChars, checks the checksum
// before anything else is read, caps every count (and never trusts one beyond what the bytes
// left could hold) and says in one sentence what is wrong. What it returns has every size above
// zero, every number within the level format's range and only names the format knows; whether
// the level can be played is for the level checks to say.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/levels/level_data.h"

namespace content {

struct LevelCodeResult {
  std::optional<LevelData> level;
  std::string error;  // a sentence for the player; empty when `level` is set
};

class LevelCode {
 public:
  static constexpr unsigned kVersion = 1;
  // The longest code made or read: the largest shipped level takes under half of it.
  static constexpr size_t kMaxCodeChars = 32000;

  // The level's code; empty when it would be longer than kMaxCodeChars (a level of thousands of
  // pieces), which no code may be.
  static std::string Encode(const LevelData& level);
  // Spaces and line breaks in a pasted code are ignored.
  static LevelCodeResult Decode(std::string_view code);

  // `pageAddress` with its fragment (if any) replaced by "#level=CODE".
  static std::string Link(const std::string& pageAddress, const std::string& code);
  // The code in a link or a fragment ("...#level=CODE", "#a=b&level=CODE", "level=CODE");
  // nullopt when there is no "level" in its fragment.
  static std::optional<std::string> CodeFromLink(std::string_view linkOrFragment);
};

}  // namespace content
