/*
 * Keeps a map of int and float values in memory and moves it to and from one JSON file. Opening
 * takes the folder lock, looks at the backup's place, then reads the file; the outcome picks one
 * of four paths: use it, restore a missing one, replace a damaged one or leave it alone. Setters
 * only change the map and mark it dirty, and Tick or Flush later hands the whole set to WriteNow.
 * Two fields steer the writing: disk_ decides which name the replaced version is kept under, and a
 * non-empty notSaving_ stops saving for the rest of the store's life.
 */
#include "engine/core/preferences.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/folder_lock.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/safe_file.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr uintmax_t kMaxFileBytes = 4u << 20;  // a preferences file is a few kB at most
// With links not followed, a symbolic link in the file's place reads as NotRegular and ends in
// LeaveAlone, instead of being renamed over.
constexpr SafeFile::Links kNoLinks = SafeFile::Links::NoFollow;

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// The names of skipped entries, gathered into one clause each.
class Skipped {
 public:
  void Add(std::string& list, const std::string& key) { list += (list.empty() ? "" : ", ") + key; }
  std::string wrongType, outOfRange;

  // Empty when nothing was skipped, which LoadFromDisk takes as nothing to warn about. With a and
  // b of the wrong type and c out of range: "skipped entries of the wrong type: a, b; skipped
  // values out of range: c".
  std::string Text() const {
    std::string text;
    if (!wrongType.empty()) text = "skipped entries of the wrong type: " + wrongType;
    if (!outOfRange.empty())
      text +=
          (text.empty() ? "" : "; ") + std::string("skipped values out of range: ") + outOfRange;
    return text;
  }
};

// An int entry: a whole number within 32 bits. Numbers of 2^63 and above come as unsigned and
// are compared as such, so that they never wrap into the range; those below -2^63 come as
// floating point.
void ReadInt(const std::string& key, const json& v, Preferences::Values& out, Skipped& skipped) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Tested before the type, so a huge number is reported as out of range: 3000000000.5 stops here,
  // while 1.5 goes on and counts as the wrong type.
  if (v.is_number_float() && std::abs(v.get<double>()) > static_cast<double>(kMax))
    return skipped.Add(skipped.outOfRange, key);
  if (!v.is_number_integer()) return skipped.Add(skipped.wrongType, key);
  // The parser stores non-negative whole numbers as unsigned, so 2147483648 takes the first branch
  // and is refused, and -5 takes the second.
  const bool inRange = v.is_number_unsigned()
                           ? v.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                           : v.get<int64_t>() >= kMin && v.get<int64_t>() <= kMax;
  if (!inRange) return skipped.Add(skipped.outOfRange, key);
  out[key] = static_cast<int32_t>(v.get<int64_t>());
}

// A float entry: any number a 32-bit float holds (beyond, it would turn into infinity and not
// survive a save). A key already read as an int keeps that.
void ReadFloat(const std::string& key, const json& v, Preferences::Values& out, Skipped& skipped) {
  // Whole numbers are accepted too: 3 in the float section becomes 3.0f. A key the int section
  // already filled is named among the wrong types.
  if (!v.is_number() || out.count(key)) return skipped.Add(skipped.wrongType, key);
  const double number = v.get<double>();
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
    return skipped.Add(skipped.outOfRange, key);
  out[key] = static_cast<float>(number);
}

}  // namespace

Preferences::Preferences() = default;

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences());
}

std::unique_ptr<Preferences> Preferences::OpenFile(const fs::path& file,
                                                   std::unique_ptr<FolderLock> lock) {
  // Both file_ and lock_ must be set before LoadFromDisk: it reads the path at once and takes a
  // lock of its own only when lock_ is null.
  auto p = std::unique_ptr<Preferences>(new Preferences());
  p->file_ = file;
  p->lock_ = std::move(lock);
  p->LoadFromDisk();
  return p;
}

// The body runs before the members go, so the folder lock is still held during this last write.
Preferences::~Preferences() {
  Flush();
}

std::optional<Preferences::Values> Preferences::Parse(std::string_view text, std::string* problem,
                                                      std::string* otherSections) {
  std::string ignored;
  // Lets the rest of the function write through the pointer without testing it each time.
  if (!problem) problem = &ignored;
  std::optional<json> doc = JsonText::Parse(text, problem);
  if (!doc) {
    *problem = "is " + *problem;
    return std::nullopt;
  }
  if (!doc->is_object()) {
    *problem = "is not a JSON object";
    return std::nullopt;
  }
  // A missing section is fine and reads as empty; one that is present but not an object makes the
  // whole text unusable.
  for (const char* section : {"int", "float"})
    if (doc->contains(section) && !doc->at(section).is_object()) {
      *problem = std::string("has an \"") + section + "\" section that is not an object";
      return std::nullopt;
    }
  Values out;
  Skipped skipped;
  // Ints go first, because ReadFloat gives way to a key that is already in the map.
  if (doc->contains("int"))
    for (auto& [key, v] : doc->at("int").items()) ReadInt(key, v, out, skipped);
  if (doc->contains("float"))
    for (auto& [key, v] : doc->at("float").items()) ReadFloat(key, v, out, skipped);
  // Filled only for a usable text, so a caller's string stays as it was when parsing fails. With
  // nothing left over it becomes "" rather than "{}", and Serialize tests for that.
  if (otherSections) {
    doc->erase("int");
    doc->erase("float");
    *otherSections = doc->empty() ? "" : doc->dump();
  }
  *problem = skipped.Text();
  return out;
}

std::string Preferences::Serialize() const {
  // The unknown sections form the base and the two known ones are set over them, so a load
  // followed by a save carries the unknown ones along.
  json doc = others_.empty() ? json::object() : json::parse(others_);
  doc["int"] = json::object();
  doc["float"] = json::object();
  for (auto& [key, v] : values_) {
    if (std::holds_alternative<int32_t>(v))
      doc["int"][key] = std::get<int32_t>(v);
    else
      doc["float"][key] = std::get<float>(v);
  }
  return doc.dump(1) + "\n";
}

fs::path Preferences::Sibling(const char* suffix) const {
  fs::path sibling = *file_;
  sibling += suffix;
  return sibling;
}

// The order matters. TakeFolder and RefuseOddBackup may set notSaving_, which the restoring paths
// test before they write. After that, a text that does not parse or a file over the limit counts
// as damaged and may be replaced, while an unreadable, failed or non-regular one is left alone.
void Preferences::LoadFromDisk() {
  TakeFolder();
  RefuseOddBackup();
  SafeFile::ReadResult main = SafeFile::Read(*file_, kMaxFileBytes, kNoLinks);
  std::string problem = main.problem;
  std::optional<Values> loaded;
  if (main.ok()) loaded = Parse(main.text, &problem, &others_);
  if (loaded) {
    values_ = std::move(*loaded);
    disk_ = Disk::Good;
    if (!problem.empty()) Log::Warning("preferences " + file_->string() + ": " + problem);
  } else if (main.status == SafeFile::Status::Missing) {
    RestoreMissing();
  } else if (main.ok() || main.status == SafeFile::Status::TooLarge) {
    Recover(problem);
  } else {
    LeaveAlone(problem);
  }
}

void Preferences::TakeFolder() {
  const fs::path folder = FolderOf(*file_);
  if (!lock_) lock_ = std::make_unique<FolderLock>(folder);
  // Returns before the sweep below: the temporaries in the folder may belong to a write the other
  // copy has under way.
  if (lock_->state() == FolderLock::State::HeldElsewhere) {
    notSaving_ = "progress in " + folder.string() +
                 " is held by another running copy of the game: this one will not save";
    Log::Warning(notSaving_);
    return;
  }
  if (lock_->state() == FolderLock::State::Unavailable)
    Log::Warning("preferences: " + folder.string() + " could not be locked (" + lock_->problem() +
                 "): another running copy could overwrite this one's progress");
  // The folder is this copy's: whatever a killed write left there (of the store, of a ride)
  // is swept, however large.
  SafeFile::RemoveStaleTemporaries(folder);
}

std::optional<Preferences::Values> Preferences::ReadBackup(std::string& note) {
  const fs::path backup = Sibling(".bak");
  SafeFile::ReadResult read = SafeFile::Read(backup, kMaxFileBytes, kNoLinks);
  note = read.problem;
  if (!read.ok()) return std::nullopt;
  // Parsed into a local first, so others_ changes only together with a usable backup.
  std::string others;
  std::optional<Values> values = Parse(read.text, &note, &others);
  if (values) others_ = std::move(others);
  return values;
}

void Preferences::RestoreMissing() {
  std::string note;
  std::optional<Values> previous = ReadBackup(note);
  if (!previous) return;  // a first start, or nothing usable left: defaults
  values_ = std::move(*previous);
  std::string message = "preferences " + file_->string() +
                        " is missing; restored the previous save from " +
                        Sibling(".bak").filename().string();
  // Marked before the attempt, so if the write fails or is not allowed the values stay pending;
  // WriteNow clears the mark when it succeeds.
  MarkDirty();
  std::string why;
  // disk_ is still Missing here, so WriteNow keeps no replaced version and the backup just read
  // stays in place.
  if (notSaving_.empty() && !WriteNow(&why)) {
    message += " (not written back: " + why + ")";
    writeFailureLogged_ = true;
  }
  Log::Warning(message);
}

void Preferences::Recover(const std::string& problem) {
  std::string message = "preferences " + file_->string() + " " + problem;
  // Set before WriteNow, which then keeps the bad file as ".corrupt"; with Good it would rename
  // the bad file over the backup.
  disk_ = Disk::Damaged;
  std::string note;
  std::optional<Values> previous = ReadBackup(note);
  if (previous) values_ = std::move(*previous);
  // Done even without a backup: an empty set then takes the damaged file's place.
  MarkDirty();
  std::string why;
  if (!notSaving_.empty()) {
    message += "; left in place";
  } else if (WriteNow(&why)) {
    message += "; kept aside as " + Sibling(".corrupt").filename().string();
  } else {
    // Left in place, the bad file is kept aside at the next successful save.
    message += "; could not be kept aside (" + why + ")";
    writeFailureLogged_ = true;
  }
  message += previous ? ", restored the previous save from " + Sibling(".bak").filename().string()
                      : ", starting from defaults";
  Log::Warning(message);
}

void Preferences::LeaveAlone(const std::string& problem) {
  // Whatever it is, it is not the game's to replace: a file it may not read could be good.
  std::string message = "preferences " + file_->string() + " " + problem +
                        ": left where it is, and progress will not be saved";
  std::string note;
  if (std::optional<Values> previous = ReadBackup(note)) {
    values_ = std::move(*previous);
    message += "; starting from the previous save in " + Sibling(".bak").filename().string();
  }
  // An earlier reason wins, such as the folder being held by another copy. Either way notSaving_
  // is now set, so Flush never reaches the disk.
  if (notSaving_.empty()) notSaving_ = message;
  Log::Warning(message);
}

// WriteNow would rename the replaced version onto ".bak", so anything but a regular file there
// stops saving altogether. A missing backup is normal and passes.
void Preferences::RefuseOddBackup() {
  std::string problem;
  if (SafeFile::Inspect(Sibling(".bak"), &problem) != SafeFile::Status::NotRegular) return;
  const std::string message = "preferences backup " + Sibling(".bak").string() + " " + problem +
                              ": left alone, and progress will not be saved";
  if (notSaving_.empty()) notSaving_ = message;
  Log::Warning(message);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  // A key holds one type at a time: after SetFloat("a", 1), GetInt("a", 7) returns 7, though
  // HasKey("a") is true.
  if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
  return std::get<int32_t>(it->second);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
  values_[std::string(key)] = value;
  MarkDirty();
}

void Preferences::SetFloat(std::string_view key, float value) {
  values_[std::string(key)] = value;
  MarkDirty();
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// Clears the ints and floats only; sections kept in others_ are still written at the next save.
void Preferences::DeleteAll() {
  values_.clear();
  MarkDirty();
}

void Preferences::MarkDirty() {
  // Only the first change since the last save sets the time, so a steady stream of changes cannot
  // put the write off.
  if (!dirty_) dirtySince_ = SteadySeconds();
  dirty_ = true;
}

// Callers must have checked that saving is allowed. On failure disk_ and dirty_ stay as they were,
// so a later attempt keeps the same version under the same name.
bool Preferences::WriteNow(std::string* why) {
  // A good file becomes the backup; a damaged one is kept aside, and the backup stays the last
  // good copy until this write is on disk.
  const fs::path keep = Sibling(disk_ == Disk::Good ? ".bak" : ".corrupt");
  if (!SafeFile::WriteAtomically(*file_, Serialize(), why,
                                 disk_ == Disk::Missing ? nullptr : &keep))
    return false;
  disk_ = Disk::Good;
  dirty_ = false;
  return true;
}

bool Preferences::Flush() {
  // An in-memory store has nowhere to write, so its changes count as saved.
  if (!dirty_ || !file_) {
    dirty_ = false;
    return true;
  }
  if (!Saving()) {
    dirtySince_ = SteadySeconds();  // said once, when it stopped saving
    return false;
  }
  std::string why;
  if (!WriteNow(&why)) {
    if (!writeFailureLogged_)
      Log::Error("preferences could not be saved to " + file_->string() + ": " + why +
                 " (kept in memory, will retry)");
    writeFailureLogged_ = true;
    dirtySince_ = SteadySeconds();  // retry after another interval, not every frame
    return false;
  }
  writeFailureLogged_ = false;
  return true;
}

// Setting notSaving_ makes the later calls return at the first test, which is why the warning
// comes once. A store without a file has no folder to lose and gets true.
bool Preferences::Saving() {
  if (!notSaving_.empty()) return false;
  if (!file_ || !lock_ || lock_->StillAt(FolderOf(*file_))) return true;
  notSaving_ = "data folder " + FolderOf(*file_).string() +
               " was moved or replaced while the game ran: progress made from now on will not "
               "be saved";
  Log::Warning(notSaving_);
  return false;
}

void Preferences::Tick(double now) {
  // With a first change at 10.0 and another at 10.3, a tick at 10.2 waits and one at 10.5 writes
  // both.
  if (dirty_ && now - dirtySince_ >= kWriteBehindSeconds) Flush();
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Preferences& Prefs() {
  return Runtime::Current()->prefs();
}

}  // namespace engine
