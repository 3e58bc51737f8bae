/*
 * Keeps player levels as files in the data folder, or in process-wide maps when there is none;
 * UsesMemory picks the branch on each call. Add, Save, Rename, Duplicate and Import reach Store,
 * which first checks that the text parses back, then writes the level and settles its finish mark.
 * File writes pass MayWrite first and end in Written, which calls the hook. Reads from disk go
 * through ReadLevelFile, which drops a bad file instead of failing the whole list. Delete moves a
 * level aside and pushes its number on a list that UndoDelete works back through.
 */
#include "content/editor/player_level_store.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "content/editor/level_checks.h"
#include "content/editor/level_code.h"
#include "content/editor/level_writer.h"
#include "content/levels/level_parser.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/safe_file.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// IsShareable looks only at whether the mark file is there; this text is not read back.
constexpr const char* kFinishedMark = "finished\n";

// ---- the levels of a run without a data folder ----

struct Kept {
  LevelData level;
  bool shareable = false;
};

struct Memory {
  std::map<int, Kept> live;
  std::map<int, Kept> deleted;
};

Memory& InMemory() {
  static Memory memory;
  return memory;
}

// The numbers deleted in this run, the last one last.
std::vector<int>& Deleted() {
  static std::vector<int> numbers;
  return numbers;
}

std::function<void()>& AfterWrite() {
  static std::function<void()> afterWrite;
  return afterWrite;
}

bool UsesMemory() {
  return engine::Paths::DataDir().empty();
}

// ---- the data folder ----

fs::path LevelsFolder() {
  return engine::Paths::DataDir() / "levels";
}

fs::path DeletedFolder() {
  return LevelsFolder() / "deleted";
}

fs::path LevelFile(const fs::path& folder, int number) {
  return folder / ("level_" + std::to_string(number) + ".json");
}

fs::path MarkFile(const fs::path& folder, int number) {
  return folder / ("level_" + std::to_string(number) + ".finished");
}

// The number in "level_<n>.json" when n is a player level's; nullopt for any other name.
std::optional<int> NumberInName(const std::string& name) {
  constexpr std::string_view kPrefix = "level_", kSuffix = ".json";
  // The name must be longer than prefix and suffix together, so at least one character lies
  // between them and reading *first below is valid.
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  int number = 0;
  const auto [end, ec] = std::from_chars(first, last, number);
  // Requiring end == last rejects "level_12x.json". A leading zero is refused so that each number
  // has exactly one file name, the one LevelFile builds.
  if (ec != std::errc() || end != last || *first == '0' || !LevelData::IsPlayerNumber(number))
    return std::nullopt;
  return number;
}

std::set<int> NumbersIn(const fs::path& folder) {
  std::set<int> numbers;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and the
  // numbers found so far are returned, none if the folder could not be opened.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (std::optional<int> n = NumberInName(it->path().filename().string())) numbers.insert(*n);
  return numbers;
}

// Any status but Missing counts as there, so a file that cannot be read properly still occupies
// its place and is not taken for a free one.
bool Exists(const fs::path& file) {
  return engine::SafeFile::Inspect(file, nullptr) != engine::SafeFile::Status::Missing;
}

// The level in `file`, which should be level `number`; a file that is there but will not do is
// logged, named with what is wrong and where.
std::optional<LevelData> ReadLevelFile(const fs::path& file, int number) {
  const std::string name = file.filename().string();
  // The game's own files are never links: one in a level's place is not followed.
  engine::SafeFile::ReadResult read =
      engine::SafeFile::Read(file, LevelParser::kMaxFileBytes, engine::SafeFile::Links::NoFollow);
  if (read.status == engine::SafeFile::Status::Missing) return std::nullopt;
  if (!read.ok()) {
    engine::Log::Warning("levels/" + name + " " + read.problem + "; left out");
    return std::nullopt;
  }
  LevelParseResult parsed = LevelParser::Parse(read.text, name);
  if (!parsed.ok()) {
    engine::Log::Warning("levels/" + parsed.error + "; left out");
    return std::nullopt;
  }
  // Records and marks go by number, so a file copied under another name must not pass as that
  // other level.
  if (parsed.level->number != number) {
    engine::Log::Warning("levels/" + name + ": /level: holds level " +
                         std::to_string(parsed.level->number) + ", not " + std::to_string(number) +
                         "; left out");
    return std::nullopt;
  }
  return parsed.level;
}

// Whether this copy of the game may write in the data folder: not while another copy holds it.
bool MayWrite(std::string* why) {
  if (!engine::Runtime::Current()) {
    if (why) *why = "the game's saved data is not open";
    return false;
  }
  if (!engine::Prefs().Saving()) {
    if (why) *why = engine::Prefs().notSaving();
    return false;
  }
  // The folder is this copy's: temporaries a killed write left in it go (once a run).
  static fs::path swept;
  // The sweep comes after the Saving check, because a copy that may not write must leave the
  // temporaries of the one that may. Remembering the folder limits it to once per folder in a row.
  if (swept != LevelsFolder()) {
    swept = LevelsFolder();
    engine::SafeFile::RemoveStaleTemporaries(LevelsFolder());
  }
  return true;
}

void Written() {
  // The hook may be unset, and calling an empty std::function would throw. The in-memory branches
  // do not come here.
  if (AfterWrite()) AfterWrite()();
}

bool WriteFile(const fs::path& file, std::string_view text, std::string* why) {
  std::error_code ec;
  // The error is not looked at here: if the folder could not be made, the write below fails and
  // gives the reason.
  fs::create_directories(file.parent_path(), ec);
  std::string problem;
  if (!engine::SafeFile::WriteAtomically(file, text, &problem)) {
    if (why) *why = file.filename().string() + " could not be written: " + problem;
    return false;
  }
  return true;
}

// Moves a level's files between the levels folder and the deleted ones.
bool MoveLevel(const fs::path& from, const fs::path& to, int number, std::string* why) {
  std::error_code ec;
  fs::create_directories(to, ec);
  // The level file goes first and alone decides the result; if it cannot be moved, the mark stays
  // where it is too.
  fs::rename(LevelFile(from, number), LevelFile(to, number), ec);
  if (ec) {
    if (why)
      *why = LevelFile(from, number).filename().string() + " could not be moved: " + ec.message();
    return false;
  }
  if (Exists(MarkFile(from, number))) fs::rename(MarkFile(from, number), MarkFile(to, number), ec);
  return true;
}

// ---- both ----

std::set<int> NumbersTaken() {
  // Deleted numbers count as taken. On disk the numbers come from file names alone, so a file that
  // no longer parses still keeps its number from being given to a new level.
  if (UsesMemory()) {
    std::set<int> numbers;
    for (const auto& [n, unused] : InMemory().live) numbers.insert(n);
    for (const auto& [n, unused] : InMemory().deleted) numbers.insert(n);
    return numbers;
  }
  std::set<int> numbers = NumbersIn(LevelsFolder());
  numbers.merge(NumbersIn(DeletedFolder()));
  return numbers;
}

// Tells only that something is stored under the number, not that it loads; Save therefore calls
// Load as well.
bool IsStored(int number) {
  if (UsesMemory()) return InMemory().live.count(number) != 0;
  return LevelData::IsPlayerNumber(number) && Exists(LevelFile(LevelsFolder(), number));
}

bool IsShareable(int number) {
  if (UsesMemory()) {
    auto it = InMemory().live.find(number);
    return it != InMemory().live.end() && it->second.shareable;
  }
  return Exists(MarkFile(LevelsFolder(), number));
}

// The file text of `level`, or nullopt with the reason when the parser would not read it back:
// a stored level always loads. `label` starts the reason.
std::optional<std::string> FileText(const LevelData& level, std::string* why,
                                    const std::string& label) {
  std::string text = LevelWriter::ToJson(level);
  LevelParseResult back = LevelParser::Parse(text, label);
  if (!back.ok()) {
    if (why) *why = back.error;
    return std::nullopt;
  }
  return text;
}

// `shareable` has three states: true sets the finish mark, false takes it away, and nullopt leaves
// it as it is, which is what a rename needs.
bool Store(const LevelData& level, std::optional<bool> shareable, std::string* why) {
  // The parse check runs before the branch, so a run in memory refuses the same levels as one with
  // files. The empty folder makes the label just the file name.
  std::optional<std::string> text =
      FileText(level, why, LevelFile({}, level.number).filename().string());
  if (!text) return false;
  if (UsesMemory()) {
    // Creates the entry for a new number, with shareable false, or reuses the one to be replaced.
    Kept& kept = InMemory().live[level.number];
    kept.level = level;
    if (shareable) kept.shareable = *shareable;
    return true;
  }
  if (!MayWrite(why)) return false;
  if (!WriteFile(LevelFile(LevelsFolder(), level.number), *text, why)) return false;
  if (shareable) {
    const fs::path mark = MarkFile(LevelsFolder(), level.number);
    std::error_code ec;
    if (*shareable && !WriteFile(mark, kFinishedMark, why)) return false;
    if (!*shareable) fs::remove(mark, ec);
  }
  // Called once, after both the level and its mark are settled, so the hook does not run between
  // the two.
  Written();
  return true;
}

void LogNotSaved(const std::string& what, const std::string& why) {
  engine::Log::Warning(what + " not saved: " + why);
}

// Names count from 1: the level numbered kFirstPlayerLevel + 2 becomes "MY LEVEL 3".
std::string DefaultName(int number) {
  return "MY LEVEL " + std::to_string(number - LevelData::kFirstPlayerLevel + 1);
}

std::string CopyName(const std::string& name) {
  constexpr std::string_view kCopy = " COPY";
  // The name is cut to leave room for the five characters of " COPY", so the result stays within
  // kMaxNameChars. A name of full length loses its last five characters, while a short one such as
  // "HILL" is kept whole as "HILL COPY".
  return name.substr(0, LevelData::kMaxNameChars - kCopy.size()) + std::string(kCopy);
}

bool IsGoodName(const std::string& name) {
  if (name.empty() || name.size() > LevelData::kMaxNameChars) return false;
  // Only printable ASCII passes. Bytes above 0x7f fail whether char is signed (negative, so below
  // 0x20) or unsigned (above 0x7e).
  for (char c : name)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

int AddLevel(LevelData level, bool shareable, std::string* why) {
  // The search takes the lowest gap: with the first and third numbers taken, the new level gets
  // the second. A level deleted earlier still fills its number, so deleting does not make room.
  const std::set<int> taken = NumbersTaken();
  int number = LevelData::kFirstPlayerLevel;
  while (number <= LevelData::kLastPlayerLevel && taken.count(number)) ++number;
  if (number > LevelData::kLastPlayerLevel) {
    if (why)
      *why = "there is room for " + std::to_string(LevelData::kPlayerLevelCount) +
             " levels, and every number is taken (by a level or one deleted)";
    return -1;
  }
  // The number must be set before the default name is made from it and before Store, which picks
  // the file by level.number.
  level.number = number;
  if (level.name.empty()) level.name = DefaultName(number);
  if (!Store(level, shareable, why)) return -1;
  return number;
}

// Anything but the name: what decides whether the maker's finish still counts.
bool SameCourse(LevelData a, LevelData b) {
  // Both levels are copies, so clearing the names leaves the caller's untouched. The number still
  // takes part in the comparison, so callers must make the two equal first.
  a.name.clear();
  b.name.clear();
  return a == b;
}

// The number of a stored level with the same course as `level` (and its name, when it has one),
// or -1.
int StoredCopyOf(const LevelData& level) {
  for (const PlayerLevelEntry& entry : PlayerLevelStore::List()) {
    std::optional<LevelData> stored = PlayerLevelStore::Load(entry.number);
    // An unnamed level matches on its course alone; a named one must match in name too, so the
    // same course sent under another name is added as a separate level.
    if (!stored || (!level.name.empty() && stored->name != level.name)) continue;
    // The incoming level carries a placeholder number, which would otherwise make the comparison
    // fail.
    stored->number = level.number;
    if (SameCourse(*stored, level)) return entry.number;
  }
  return -1;
}

}  // namespace

std::vector<PlayerLevelEntry> PlayerLevelStore::List() {
  std::vector<PlayerLevelEntry> entries;
  if (UsesMemory()) {
    for (const auto& [n, kept] : InMemory().live)
      entries.push_back({n, kept.level.name, kept.shareable});
    return entries;
  }
  // The set yields numbers in ascending order, as the map does above. A file that does not load is
  // logged and skipped, so the list can be shorter than the set.
  for (int n : NumbersIn(LevelsFolder()))
    if (std::optional<LevelData> level = ReadLevelFile(LevelFile(LevelsFolder(), n), n))
      entries.push_back({n, level->name, IsShareable(n)});
  return entries;
}

std::optional<LevelData> PlayerLevelStore::Load(int number) {
  if (!LevelData::IsPlayerNumber(number)) return std::nullopt;
  if (UsesMemory()) {
    auto it = InMemory().live.find(number);
    if (it == InMemory().live.end()) return std::nullopt;
    return it->second.level;
  }
  return ReadLevelFile(LevelFile(LevelsFolder(), number), number);
}

int PlayerLevelStore::Add(LevelData level, bool shareable) {
  std::string why;
  const int number = AddLevel(std::move(level), shareable, &why);
  if (number < 0) LogNotSaved("new player level", why);
  return number;
}

bool PlayerLevelStore::Save(const LevelData& level) {
  const std::string what = "player level " + std::to_string(level.number);
  // The old level is needed for the comparison below, so a stored file that no longer parses is
  // refused here just like a missing one.
  std::optional<LevelData> stored = IsStored(level.number) ? Load(level.number) : std::nullopt;
  if (!stored) {
    LogNotSaved(what, "there is no such level to replace (a new one is added)");
    return false;
  }
  std::string why;
  // Left unset when only the name differs, so Store keeps the finish mark; a changed course sets
  // it to false, which removes the mark.
  std::optional<bool> shareable;
  if (!SameCourse(*stored, level)) shareable = false;
  if (Store(level, shareable, &why)) return true;
  LogNotSaved(what, why);
  return false;
}

bool PlayerLevelStore::MarkShareable(int number) {
  if (!IsStored(number)) return false;
  if (UsesMemory()) {
    // The IsStored check above guarantees the entry, so at() does not throw.
    InMemory().live.at(number).shareable = true;
    return true;
  }
  std::string why;
  if (MayWrite(&why) && WriteFile(MarkFile(LevelsFolder(), number), kFinishedMark, &why)) {
    Written();
    return true;
  }
  LogNotSaved("player level " + std::to_string(number) + "'s finish", why);
  return false;
}

int PlayerLevelStore::Duplicate(int number) {
  std::optional<LevelData> level = Load(number);
  if (!level) return -1;
  // Load returned a separate copy, so renaming it does not touch the original. Add then replaces
  // its number.
  level->name = CopyName(level->name);
  return Add(std::move(*level), false);
}

bool PlayerLevelStore::Rename(int number, const std::string& name) {
  if (!IsGoodName(name)) return false;
  std::optional<LevelData> level = Load(number);
  if (!level) return false;
  level->name = name;
  std::string why;
  // nullopt keeps the finish mark as it was, because a new name does not change the course.
  if (Store(*level, std::nullopt, &why)) return true;
  LogNotSaved("player level " + std::to_string(number) + "'s name", why);
  return false;
}

bool PlayerLevelStore::Delete(int number) {
  if (!IsStored(number)) return false;
  if (UsesMemory()) {
    Memory& memory = InMemory();
    memory.deleted[number] = std::move(memory.live.at(number));
    memory.live.erase(number);
  } else {
    std::string why;
    if (!MayWrite(&why) || !MoveLevel(LevelsFolder(), DeletedFolder(), number, &why)) {
      engine::Log::Warning("player level " + std::to_string(number) + " not deleted: " + why);
      return false;
    }
    Written();
  }
  // Reached only after the move succeeded, so a failed delete leaves nothing for UndoDelete to
  // bring back.
  Deleted().push_back(number);
  return true;
}

bool PlayerLevelStore::UndoDelete() {
  if (Deleted().empty()) return false;
  // The number is only read here and popped at the end, so after a failure the next call tries the
  // same level again.
  const int number = Deleted().back();
  if (UsesMemory()) {
    Memory& memory = InMemory();
    auto it = memory.deleted.find(number);
    if (it == memory.deleted.end() || memory.live.count(number)) return false;
    memory.live[number] = std::move(it->second);
    memory.deleted.erase(it);
  } else {
    std::string why;
    // A live file under the number must stop the move, since a rename could replace it. That case
    // sets no reason, which is why the log line allows for an empty one.
    if (!MayWrite(&why) || Exists(LevelFile(LevelsFolder(), number)) ||
        !MoveLevel(DeletedFolder(), LevelsFolder(), number, &why)) {
      engine::Log::Warning("player level " + std::to_string(number) + " not brought back" +
                           (why.empty() ? std::string() : ": " + why));
      return false;
    }
    Written();
  }
  Deleted().pop_back();
  return true;
}

// Works in stages, each returning early with its own sentence: take the code out of a link, decode
// it, check that it parses as a player level, run the level checks, look for a stored copy, and
// only then add it. Nothing is stored before the last stage.
int PlayerLevelStore::Import(std::string_view codeOrLink, std::string& error, bool* alreadyStored) {
  error.clear();
  if (alreadyStored) *alreadyStored = false;
  std::string code(codeOrLink);
  // A '#' anywhere or a leading "level=" marks the input as a link or the tail of one; other text
  // goes to the decoder unchanged.
  if (codeOrLink.find('#') != std::string_view::npos || codeOrLink.rfind("level=", 0) == 0) {
    std::optional<std::string> inLink = LevelCode::CodeFromLink(codeOrLink);
    if (!inLink) {
      error = "This link holds no level (it has no \"#level=\" part).";
      return -1;
    }
    code = *inLink;
  }
  LevelCodeResult decoded = LevelCode::Decode(code);
  if (!decoded.level) {
    error = decoded.error;
    return -1;
  }
  LevelData level = std::move(*decoded.level);
  // Checked as the player level it becomes, whatever number it had where it was made.
  level.number = LevelData::kFirstPlayerLevel;
  std::string why;
  if (!FileText(level, &why, "code")) {
    // Cuts the reason after its first ": ", which takes off the "code" label: "code: /level: bad"
    // would be shown as "/level: bad".
    error = "This level cannot be played (" + why.substr(why.find(": ") + 2) + ").";
    return -1;
  }
  if (const std::vector<LevelProblem> problems = LevelChecks::Run(level); !problems.empty()) {
    error = "This level cannot be played: " + problems.front().message;
    // Only the first problem is spelled out. Two problems add "(and 1 more problem)", three add
    // "(and 2 more problems)".
    if (problems.size() > 1)
      error += " (and " + std::to_string(problems.size() - 1) + " more problem" +
               (problems.size() > 2 ? "s" : "") + ")";
    error += ".";
    return -1;
  }
  // Looked up before adding, and returned as a success with the existing number, so opening a link
  // again uses up no further number.
  if (const int stored = StoredCopyOf(level); stored >= 0) {
    if (alreadyStored) *alreadyStored = true;
    return stored;
  }
  // Stored with the finish mark, so an imported level counts as shareable without being ridden
  // here first. A later Save that changes its course removes the mark.
  const int number = AddLevel(std::move(level), true, &why);
  if (number < 0) error = "The level could not be saved: " + why + ".";
  return number;
}

// Replaces the hook set before; an empty function turns the calls off.
void PlayerLevelStore::SetAfterWrite(std::function<void()> afterWrite) {
  AfterWrite() = std::move(afterWrite);
}

void PlayerLevelStore::ForgetInMemory() {
  // Clears live and deleted levels together with the undo list, whose numbers would otherwise
  // point at entries that are gone. Files and the hook are left alone.
  InMemory() = {};
  Deleted().clear();
}

}  // namespace content
