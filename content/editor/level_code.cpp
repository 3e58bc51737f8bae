/*
 * Packs a level into a short base64url text and unpacks it again. Encode runs the level through
 * WriteLevel into a Writer's byte string, appends a checksum and turns the bytes into characters;
 * Decode undoes those steps in reverse, testing the checksum and the version before a Reader hands
 * ReadLevel its first field. Nothing in the bytes names a field, so WriteLevel and ReadLevel must
 * visit the same fields in the same order, and a change to one needs the matching change in the
 * other. Bad input is thrown as BadCode and becomes the result's error sentence in Decode.
 */
#include "content/editor/level_code.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>

#include "game/bike/ground_surfaces.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

// Every number but a colour is kept in hundredths: centimetres, hundredths of a degree or of a
// second, up to 30 000 either way (30 km, far past any course). Within that a float holds every
// hundredth closely enough to come back to the same step, so a decoded level encodes to the
// same code.
constexpr double kSteps = 100.0;
// In steps, so this is 30 000 units. Just under that limit neighbouring floats are 1/512 (about
// 0.002) apart, well inside half a step of 0.005, so rounding finds the same step again.
constexpr int64_t kMaxStored = 3000000;

// Group numbers as high as a level file's whole numbers go.
constexpr uint64_t kMaxGroup = 1000000;

// What one code may ask for. Far above any level a player builds (the largest shipped level has
// 341 pieces), low enough that a short code cannot make the decoder allocate much.
struct Caps {
  static constexpr uint64_t kPieces = 3000;  // and of each of their tables
  static constexpr uint64_t kCheckpoints = 100;
  static constexpr uint64_t kVolumes = 500;  // each list of reset points and zones
  static constexpr uint64_t kCoins = 3000;
  static constexpr uint64_t kCoinAreas = 200;
  static constexpr uint64_t kCoinsPerArea = 500;
  static constexpr uint64_t kHammers = 200;
  static constexpr uint64_t kAutoStunts = 200;
  static constexpr uint64_t kOrbitingProps = 200;
};

constexpr size_t kChecksumBytes = 4;
// Four characters carry three bytes, so 32 000 characters hold 24 000 bytes, the checksum among
// them.
constexpr size_t kMaxBinaryBytes = LevelCode::kMaxCodeChars / 4 * 3;

// A stunt is stored as its index here, so the order is part of the format: a new name goes at the
// end, or codes already made would change their meaning.
constexpr const char* kStunts[] = {"Flip360", "Flip180", "BunnyHop"};

// A piece's first byte.
struct PieceFlags {
  static constexpr uint8_t kKindMask = 0x03;
  static constexpr uint8_t kScenery = 0x04;
  static constexpr uint8_t kRotated = 0x08;
  static constexpr uint8_t kSurfaceShift = 4;  // two bits: 0 untagged, else GroundSurfaces + 1
  static constexpr uint8_t kSurfaceMask = 0x30;
  static constexpr uint8_t kGrouped = 0x40;  // a group number follows
  static constexpr uint8_t kUnused = 0x80;
};
static_assert(std::size(GroundSurfaces::kAll) <= 3, "a piece's surface has two bits");
// A volume's first byte.
constexpr uint8_t kVolumeRotated = 0x01;

// The table is built on the first call and kept. An entry holds what one byte value does to the
// remainder, so the loop below does one lookup a byte instead of eight shifts.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// ---- base64url ----

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes give four characters of six bits each. One byte left over gives two characters, and
// two give three, with no padding after them.
std::string ToBase64Url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Through uint8_t first: where char is signed, a byte of 0x80 or more would otherwise widen to
    // a negative number and overwrite the bits of its neighbours.
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                       uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    // The unused low bits are zero. A single byte 0xFF gives v = 0xFF0000, whose top two groups
    // are 63 and 48, so it is written "_w".
    for (size_t k = 0; k <= rest; ++k) out += kAlphabet[(v >> (18 - 6 * k)) & 63];
  }
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// ---- writing ----

bool IsTurned(const Vec3& rotation);

class Writer {
 public:
  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  void Byte(uint8_t b) { bytes_ += static_cast<char>(b); }
  // Seven bits a byte, lowest first, with the high bit set while more follow. 300 is written as AC
  // 02: its low seven bits 0x2C with the high bit, then 300 >> 7 = 2.
  void Unsigned(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  // The sign moves to the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3. A small negative step
  // thus takes one byte; written as a plain 64-bit value it would take ten.
  void Signed(int64_t v) {
    Unsigned((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  void Number(float f) { Signed(Stored(f)); }
  // At least one step, because Reader::Size refuses zero: a size of 0.003 rounds to 0 but is
  // written as 1 and comes back as 0.01.
  void Size(float f) { Signed(std::max<int64_t>(1, Stored(f))); }
  void Vector(const Vec3& v) {
    for (int i = 0; i < 3; ++i) Number(v[i]);
  }
  void Sizes(const Vec3& v) {
    for (int i = 0; i < 3; ++i) Size(v[i]);
  }
  // Each position as the step from the one before: neighbours along a course differ little.
  void Step(const Vec3& v, std::array<int64_t, 3>& previous) {
    for (int i = 0; i < 3; ++i) {
      // Differences are taken between whole steps, not floats, so the reader's running sum lands
      // on exactly the same steps and no rounding error builds up along a list. After 10.00 m, a
      // position of 10.25 m is written as 25.
      const int64_t now = Stored(v[i]);
      Signed(now - previous[static_cast<size_t>(i)]);
      previous[static_cast<size_t>(i)] = now;
    }
  }
  void Colour(const Vec4& c) {
    for (int i = 0; i < 4; ++i) Byte(ColourByte(c[i]));
  }
  void Text(const std::string& text) {
    Unsigned(text.size());
    bytes_ += text;
  }
  // At its smallest this is a flags byte, three one-byte numbers for the position and three for
  // the size. Reader::kVolumeBytes counts on those 7 bytes and must follow a change here.
  void Volume(const LevelData::Volume& volume) {
    const bool rotated = IsTurned(volume.pose.rotation);
    Byte(rotated ? kVolumeRotated : 0);
    Vector(volume.pose.position);
    if (rotated) Vector(volume.pose.rotation);
    Sizes(volume.size);
  }
  void Volumes(const std::vector<LevelData::Volume>& volumes) {
    Unsigned(volumes.size());
    for (const auto& v : volumes) Volume(v);
  }
  void Points(const std::vector<Vec3>& points) {
    Unsigned(points.size());
    std::array<int64_t, 3> previous{};
    for (const Vec3& p : points) Step(p, previous);
  }

  static int64_t Stored(float f) {
    if (!std::isfinite(f)) return 0;
    const double v = std::round(double(f) * kSteps);
    // Clamped while still a double, since converting a value too large for int64_t is undefined.
    // 1.234 is stored as 123, and 1e9 as 3 000 000.
    return static_cast<int64_t>(std::clamp(v, double(-kMaxStored), double(kMaxStored)));
  }
  static uint8_t ColourByte(float c) {
    if (!std::isfinite(c)) return 255;
    // 0.5 becomes 127.5 and rounds to 128; that reads back as about 0.502, which gives 128 again.
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  }
  // All four channels in one number, the first in the highest byte, so a colour can be a table
  // key. Colours that round to the same bytes share an entry.
  static uint32_t PackedColour(const Vec4& c) {
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) packed = packed << 8 | ColourByte(c[i]);
    return packed;
  }

 private:
  std::string bytes_;
};

// Turned by at least one step: a turn that rounds to none is written as none.
bool IsTurned(const Vec3& rotation) {
  for (int i = 0; i < 3; ++i)
    if (Writer::Stored(rotation[i]) != 0) return true;
  return false;
}

// The tag's place in GroundSurfaces::kAll plus one, moved to its two bits: place 1 gives 0x20.
// Reordering that list would change the ground in codes already made.
uint8_t SurfaceBits(const std::string& surface) {
  for (size_t i = 0; i < std::size(GroundSurfaces::kAll); ++i)
    if (GroundSurfaces::kAll[i].tag == surface)
      return static_cast<uint8_t>((i + 1) << PieceFlags::kSurfaceShift);
  return 0;  // untagged (a name the format does not know cannot be in a level)
}

// Distinct values in the order first used, each written once; pieces give an index. A course
// repeats a few colours, slab sizes and turns over and over (railings, road slabs, a bend's
// chords), so this halves a code.
template <typename Key>
class Table {
 public:
  uint64_t Add(const Key& key) {
    // emplace leaves a key it already has alone, so the index from its first use stays. A new
    // key's index is the number of entries so far, which is its position in entries().
    const auto [it, added] = indexOf_.emplace(key, entries_.size());
    if (added) entries_.push_back(key);
    return it->second;
  }
  // at() throws for a key that was not added, so both passes of WritePieces must build their keys
  // in the same way.
  uint64_t IndexOf(const Key& key) const { return indexOf_.at(key); }
  const std::vector<Key>& entries() const { return entries_; }

 private:
  std::map<Key, uint64_t> indexOf_;
  std::vector<Key> entries_;
};

using Steps = std::array<int64_t, 3>;

// Rounding before the lookup lets values within the same step share an entry. A size is raised to
// at least one step, as in Writer::Size, because the reader takes that table with Sizes().
Steps StoredSteps(const Vec3& v, bool size) {
  Steps steps;
  for (size_t i = 0; i < 3; ++i) {
    steps[i] = Writer::Stored(v[static_cast<int>(i)]);
    if (size) steps[i] = std::max<int64_t>(1, steps[i]);
  }
  return steps;
}

// The first pass over the pieces fills the tables, which are written ahead of the pieces; the
// second writes each piece with indices into them. ReadPieces can then check and resolve an index
// as soon as it meets one.
void WritePieces(Writer& out, const std::vector<LevelData::Piece>& pieces) {
  Table<uint32_t> colours;
  Table<Steps> sizes, turns;
  for (const auto& piece : pieces) {
    colours.Add(Writer::PackedColour(piece.color));
    sizes.Add(StoredSteps(piece.size, true));
    if (IsTurned(piece.pose.rotation)) turns.Add(StoredSteps(piece.pose.rotation, false));
  }
  out.Unsigned(colours.entries().size());
  for (uint32_t c : colours.entries())
    for (int shift = 24; shift >= 0; shift -= 8) out.Byte(static_cast<uint8_t>(c >> shift));
  for (const Table<Steps>* table : {&sizes, &turns}) {
    out.Unsigned(table->entries().size());
    for (const Steps& steps : table->entries())
      for (int64_t v : steps) out.Signed(v);
  }

  out.Unsigned(pieces.size());
  std::array<int64_t, 3> previous{};
  for (const auto& piece : pieces) {
    const bool rotated = IsTurned(piece.pose.rotation);
    uint8_t flags = static_cast<uint8_t>(piece.kind) & PieceFlags::kKindMask;
    if (!piece.solid) flags |= PieceFlags::kScenery;
    if (rotated) flags |= PieceFlags::kRotated;
    if (piece.group >= 0) flags |= PieceFlags::kGrouped;
    flags |= SurfaceBits(piece.surface);
    // The flags come first because they tell the reader whether a group number and a turn index
    // follow.
    out.Byte(flags);
    if (piece.group >= 0) out.Unsigned(static_cast<uint64_t>(piece.group));
    out.Step(piece.pose.position, previous);
    out.Unsigned(sizes.IndexOf(StoredSteps(piece.size, true)));
    if (rotated) out.Unsigned(turns.IndexOf(StoredSteps(piece.pose.rotation, false)));
    out.Unsigned(colours.IndexOf(Writer::PackedColour(piece.color)));
  }
}

uint8_t StuntIndex(const std::string& stunt) {
  for (size_t i = 0; i < std::size(kStunts); ++i)
    if (stunt == kStunts[i]) return static_cast<uint8_t>(i);
  return 0;
}

// The field order is the format. Moving, adding or dropping a field makes bytes that existing
// readers would misread, so it calls for a new LevelCode::kVersion as well.
void WriteLevel(Writer& out, const LevelData& level) {
  out.Signed(level.number);
  // Cut to the longest name ReadName accepts; a longer one would have the whole code refused.
  out.Text(level.name.substr(0, LevelData::kMaxNameChars));
  out.Number(level.time);
  out.Number(level.stars.three);
  out.Number(level.stars.two);
  out.Byte(level.weather == LevelData::Weather::Rain ? 1 : 0);
  out.Vector(level.start.position);
  out.Vector(level.start.rotation);
  const LevelData::Palette& p = level.palette;
  for (const Vec4* c : {&p.skyTop, &p.skyHorizon, &p.ground, &p.ambient, &p.sun}) out.Colour(*c);
  WritePieces(out, level.pieces);
  out.Volumes(level.checkpoints);
  out.Volumes(level.resetPoints);
  out.Volumes(level.fallZones);
  out.Volumes(level.failZones);
  out.Points(level.coins);
  out.Unsigned(level.coinAreas.size());
  for (const auto& area : level.coinAreas) {
    out.Volume(area.volume);
    out.Points(area.coins);
  }
  out.Unsigned(level.hammers.size());
  for (const auto& h : level.hammers) {
    out.Vector(h.pivot);
    out.Number(h.yaw);
    out.Size(h.length);
    out.Number(h.swing);
    out.Size(h.period);
    out.Number(h.phase);
  }
  out.Unsigned(level.autoStunts.size());
  for (const auto& zone : level.autoStunts) {
    out.Volume(zone.volume);
    out.Byte(StuntIndex(zone.stunt));
  }
  out.Unsigned(level.orbitingProps.size());
  for (const auto& prop : level.orbitingProps) {
    out.Vector(prop.center);
    out.Size(prop.radius);
    out.Sizes(prop.size);
    out.Colour(prop.color);
  }
}

// ---- reading ----

// Thrown inside the decoder only: the sentence for the player.
struct BadCode : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Damaged(const std::string& why) {
  throw BadCode("This level code is damaged (" + why + ").");
}

// A cursor moving forward over bytes it does not own; Decode keeps the string alive meanwhile.
// Bytes leave the view only through Byte(), so its check for the end of the data covers the other
// reads too. section_ serves only the messages.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  size_t left() const { return bytes_.size() - at_; }
  void Section(const char* name) { section_ = name; }

  uint8_t Byte() {
    if (at_ >= bytes_.size()) Damaged("it ends too soon, in the " + section_);
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint64_t Unsigned() {
    uint64_t v = 0;
    // The shift reaches 63 on the tenth byte; if that one still asks for more, the number cannot
    // fit in 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      v |= uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    Damaged("a number runs on too long, in the " + section_);
  }
  int64_t Signed() {
    const uint64_t z = Unsigned();
    // Even values are the non-negative ones: 4 gives 2, while 3 gives 1 ^ -1 = -2.
    return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
  }
  // A stored number within the format's range.
  int64_t StoredValue(int64_t v) {
    if (v < -kMaxStored || v > kMaxStored) Damaged("a number out of range, in the " + section_);
    return v;
  }
  float Number() { return Value(StoredValue(Signed())); }
  float Size() {
    const int64_t v = StoredValue(Signed());
    if (v <= 0) Damaged("a size that is not above zero, in the " + section_);
    return Value(v);
  }
  Vec3 Vector() {
    Vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = Number();
    return v;
  }
  Vec3 Sizes() {
    Vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = Size();
    return v;
  }
  Vec3 Step(std::array<int64_t, 3>& previous) {
    Vec3 v;
    for (size_t i = 0; i < 3; ++i) {
      const int64_t step = Signed();
      // Two positions within the range are at most 6 000 000 steps apart. Testing the step before
      // adding it keeps a huge one from overflowing the sum; StoredValue then tests the position
      // itself.
      if (step < -2 * kMaxStored || step > 2 * kMaxStored)
        Damaged("a number out of range, in the " + section_);
      previous[i] = StoredValue(previous[i] + step);
      v[static_cast<int>(i)] = Value(previous[i]);
    }
    return v;
  }
  Vec4 Colour() {
    Vec4 c;
    for (int i = 0; i < 4; ++i) c[i] = Byte() / 255.0f;
    return c;
  }
  // A count of things of at least `minBytes` each: never more than the bytes left could hold,
  // so a short code cannot ask for a large allocation, and never more than a level may have.
  size_t Count(uint64_t cap, size_t minBytes, const char* what) {
    const uint64_t n = Unsigned();
    if (n > cap)
      throw BadCode("This level code asks for " + std::to_string(n) + " " + what +
                    "; a level has at most " + std::to_string(cap) + ".");
    // Dividing avoids the overflow that n * minBytes could have. With 20 bytes left and 7 a
    // volume, a count of 3 is refused. minBytes must not exceed the smallest true encoding, or
    // good codes would be turned away.
    if (n > left() / minBytes) Damaged("it ends too soon, in the " + section_);
    return static_cast<size_t>(n);
  }
  LevelData::Volume Volume() {
    const uint8_t flags = Byte();
    if (flags & ~kVolumeRotated) Damaged("unknown flags, in the " + section_);
    LevelData::Volume volume;
    volume.pose.position = Vector();
    if (flags & kVolumeRotated) volume.pose.rotation = Vector();
    volume.size = Sizes();
    return volume;
  }
  std::vector<LevelData::Volume> Volumes(uint64_t cap, const char* what) {
    Section(what);
    std::vector<LevelData::Volume> volumes(Count(cap, kVolumeBytes, what));
    for (auto& v : volumes) v = Volume();
    return volumes;
  }
  std::vector<Vec3> Points(uint64_t cap, const char* what) {
    std::vector<Vec3> points(Count(cap, 3, what));
    std::array<int64_t, 3> previous{};
    for (Vec3& p : points) p = Step(previous);
    return points;
  }

  // flags, position and size: the smallest a volume can be written in.
  static constexpr size_t kVolumeBytes = 7;

 private:
  static float Value(int64_t stored) { return static_cast<float>(double(stored) / kSteps); }

  std::string_view bytes_;
  size_t at_ = 0;
  std::string section_ = "level";
};

std::vector<LevelData::Piece> ReadPieces(Reader& in) {
  in.Section("piece colours");
  std::vector<Vec4> colours(in.Count(Caps::kPieces, 4, "piece colours"));
  for (Vec4& c : colours) c = in.Colour();
  in.Section("piece sizes");
  std::vector<Vec3> sizes(in.Count(Caps::kPieces, 3, "piece sizes"));
  for (Vec3& size : sizes) size = in.Sizes();
  in.Section("piece turns");
  std::vector<Vec3> turns(in.Count(Caps::kPieces, 3, "piece turns"));
  for (Vec3& turn : turns) turn = in.Vector();
  in.Section("pieces");
  // flags, position step, size and colour: 6 bytes at least
  std::vector<LevelData::Piece> pieces(in.Count(Caps::kPieces, 6, "pieces"));
  const auto entry = [&in](const auto& table, const char* what) {
    const uint64_t index = in.Unsigned();
    // An empty table refuses even index 0.
    if (index >= table.size()) Damaged(std::string("a piece's ") + what + " not in its table");
    return table[index];
  };
  std::array<int64_t, 3> previous{};
  for (auto& piece : pieces) {
    const uint8_t flags = in.Byte();
    if (flags & PieceFlags::kUnused) Damaged("unknown flags, in the pieces");
    const uint8_t kind = flags & PieceFlags::kKindMask;
    if (kind > static_cast<uint8_t>(LevelData::PieceKind::Cylinder))
      Damaged("an unknown kind of piece");
    piece.kind = static_cast<LevelData::PieceKind>(kind);
    piece.solid = !(flags & PieceFlags::kScenery);
    const size_t surface = (flags & PieceFlags::kSurfaceMask) >> PieceFlags::kSurfaceShift;
    // Two bits can say 3 even if the list of surfaces is shorter, and the next line indexes that
    // list with surface - 1.
    if (surface > std::size(GroundSurfaces::kAll)) Damaged("an unknown surface");
    if (surface > 0) piece.surface = std::string(GroundSurfaces::kAll[surface - 1].tag);
    if (flags & PieceFlags::kGrouped) {
      const uint64_t group = in.Unsigned();
      if (group > kMaxGroup) Damaged("a group number out of range");
      piece.group = static_cast<int>(group);
    }
    piece.pose.position = in.Step(previous);
    piece.size = entry(sizes, "size");
    if (flags & PieceFlags::kRotated) piece.pose.rotation = entry(turns, "turn");
    piece.color = entry(colours, "colour");
  }
  return pieces;
}

// The name as a level file may hold it: short and printable, so a tile can show it as it is.
std::string ReadName(Reader& in) {
  in.Section("name");
  const size_t length = in.Count(LevelData::kMaxNameChars, 1, "characters in its name");
  std::string name;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t c = in.Byte();
    if (c < 0x20 || c > 0x7e) Damaged("an unprintable character in the name");
    name += static_cast<char>(c);
  }
  return name;
}

// Reads in the order WriteLevel writes. A failure partway throws, so a half-read level does not
// leave this function.
LevelData ReadLevel(Reader& in) {
  LevelData level;
  const int64_t number = in.Signed();
  if (number < 0 || number > 1000000) Damaged("a level number out of range");
  level.number = static_cast<int>(number);
  level.name = ReadName(in);
  level.time = in.Number();
  level.stars.three = in.Number();
  level.stars.two = in.Number();
  const uint8_t weather = in.Byte();
  if (weather > 1) Damaged("an unknown weather");
  level.weather = weather == 1 ? LevelData::Weather::Rain : LevelData::Weather::Clear;
  in.Section("start");
  level.start.position = in.Vector();
  level.start.rotation = in.Vector();
  in.Section("palette");
  LevelData::Palette& p = level.palette;
  for (Vec4* c : {&p.skyTop, &p.skyHorizon, &p.ground, &p.ambient, &p.sun}) *c = in.Colour();
  level.pieces = ReadPieces(in);
  level.checkpoints = in.Volumes(Caps::kCheckpoints, "checkpoints");
  level.resetPoints = in.Volumes(Caps::kVolumes, "reset points");
  level.fallZones = in.Volumes(Caps::kVolumes, "fall zones");
  level.failZones = in.Volumes(Caps::kVolumes, "fail zones");
  in.Section("coins");
  level.coins = in.Points(Caps::kCoins, "coins");
  in.Section("coin areas");
  level.coinAreas.resize(in.Count(Caps::kCoinAreas, Reader::kVolumeBytes + 1, "coin areas"));
  for (auto& area : level.coinAreas) {
    area.volume = in.Volume();
    area.coins = in.Points(Caps::kCoinsPerArea, "coins in one area");
  }
  in.Section("hammers");
  // Eight numbers of at least one byte each, as WriteLevel writes them.
  level.hammers.resize(in.Count(Caps::kHammers, 8, "hammers"));
  for (auto& h : level.hammers) {
    h.pivot = in.Vector();
    h.yaw = in.Number();
    h.length = in.Size();
    h.swing = in.Number();
    h.period = in.Size();
    h.phase = in.Number();
  }
  in.Section("stunt zones");
  level.autoStunts.resize(in.Count(Caps::kAutoStunts, Reader::kVolumeBytes + 1, "stunt zones"));
  for (auto& zone : level.autoStunts) {
    zone.volume = in.Volume();
    const uint8_t stunt = in.Byte();
    if (stunt >= std::size(kStunts)) Damaged("an unknown stunt");
    zone.stunt = kStunts[stunt];
  }
  in.Section("orbiting props");
  // Seven numbers of at least one byte and four colour bytes.
  level.orbitingProps.resize(in.Count(Caps::kOrbitingProps, 11, "orbiting props"));
  for (auto& prop : level.orbitingProps) {
    prop.center = in.Vector();
    prop.radius = in.Size();
    prop.size = in.Sizes();
    prop.color = in.Colour();
  }
  // The last list must end where the data ends, so a code holds one level and nothing more.
  if (in.left() != 0) Damaged("it has bytes after the level");
  return level;
}

// The bytes of a code, or a sentence saying why there are none.
std::string BytesOf(std::string_view code) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  size_t chars = 0;
  bool padding = false;
  for (char c : code) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    // Padding is accepted though ToBase64Url writes none, but only at the end: after it, another
    // character of the alphabet is an error.
    if (c == '=') {
      padding = true;
      continue;
    }
    const int v = Base64Value(c);
    if (v < 0 || padding) {
      const bool printable = static_cast<unsigned char>(c) >= 0x20 && c != 0x7F &&
                             !(static_cast<unsigned char>(c) & 0x80);
      Damaged(printable ? std::string("it has a character no level code has: '") + c + "'"
                        : std::string("it has a character no level code has"));
    }
    ++chars;
    // Only the lowest `count` bits are still waiting; older ones drift up and fall off. After one
    // character 6 bits wait, after the second 12, which yields a byte and leaves 4.
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  if (chars == 0) throw BadCode("There is no level code here.");
  // A last group of one character carries six bits, too few for a byte. ToBase64Url's last group
  // has 2, 3 or 4 characters.
  if (chars % 4 == 1) Damaged("it was cut short");
  return out;
}

}  // namespace

std::string LevelCode::Encode(const LevelData& level) {
  Writer out;
  out.Byte(static_cast<uint8_t>(kVersion));
  WriteLevel(out, level);
  // Counted with the checksum still to come: 24 000 bytes give exactly kMaxCodeChars characters.
  if (out.bytes().size() + kChecksumBytes > kMaxBinaryBytes) return {};
  const uint32_t crc = Crc32(out.bytes());
  for (int i = 0; i < 4; ++i) out.Byte(static_cast<uint8_t>(crc >> (8 * i)));
  return ToBase64Url(out.bytes());
}

// A BadCode thrown at any depth ends up here, leaving a result with an error and no level. Other
// exceptions, such as running out of memory, pass through to the caller.
LevelCodeResult LevelCode::Decode(std::string_view code) {
  LevelCodeResult result;
  try {
    if (code.size() > kMaxCodeChars)
      throw BadCode("This level code is too long (" + std::to_string(code.size()) +
                    " characters; a code has at most " + std::to_string(kMaxCodeChars) + ").");
    const std::string bytes = BytesOf(code);
    // Without a version byte and a checksum the subtraction below would wrap, or body[0] would not
    // exist.
    if (bytes.size() < 1 + kChecksumBytes) Damaged("it is too short to hold a level");
    const std::string_view body(bytes.data(), bytes.size() - kChecksumBytes);
    uint32_t stored = 0;
    for (size_t i = 0; i < 4; ++i) stored |= uint32_t(uint8_t(bytes[body.size() + i])) << (8 * i);
    // Tested before the version, so a damaged version byte is reported as damage and not as a
    // newer game.
    if (Crc32(body) != stored) Damaged("checksum mismatch");
    const unsigned version = static_cast<uint8_t>(body[0]);
    if (version > kVersion)
      throw BadCode(
          "This level code was made by a newer version of the game; update the game to open "
          "it.");
    if (version != kVersion) Damaged("unknown version " + std::to_string(version));
    Reader in(body.substr(1));
    result.level = ReadLevel(in);
  } catch (const BadCode& bad) {
    result.level.reset();
    result.error = bad.what();
  }
  return result;
}

std::string LevelCode::Link(const std::string& pageAddress, const std::string& code) {
  return pageAddress.substr(0, pageAddress.find('#')) + "#level=" + code;
}

std::optional<std::string> LevelCode::CodeFromLink(std::string_view linkOrFragment) {
  // Text with a '#' is searched after the first one. Text without it counts only if it starts with
  // "level=", so a link with no fragment gives nullopt.
  std::string_view fragment = linkOrFragment;
  if (const size_t hash = fragment.find('#'); hash != std::string_view::npos)
    fragment.remove_prefix(hash + 1);
  else if (fragment.rfind("level=", 0) != 0)
    return std::nullopt;
  constexpr std::string_view kKey = "level=";
  // Takes the parts between '&' in turn; the first that starts with the key wins. In
  // "a=b&level=XYZ" the first part ends at 3, four characters are dropped, and the second part
  // gives "XYZ".
  while (!fragment.empty()) {
    const size_t end = fragment.find('&');
    const std::string_view part = fragment.substr(0, end);
    if (part.rfind(kKey, 0) == 0) return std::string(part.substr(kKey.size()));
    if (end == std::string_view::npos) break;
    fragment.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace content
