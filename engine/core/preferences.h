// Preferences: the persistent key-value store of 32-bit ints and floats.
//
// Every read names its default, returned when the key was never written (or holds the other
// type). Writes land in memory at once. A file-backed store writes the whole set to disk through
// SafeFile (a fresh temporary file, fsync, rename, fsync of the folder), so the file on disk is
// always either the previous or the next complete version: a crash loses at most the changes of
// the last write-behind interval and never leaves a half-written file. It writes within
// `kWriteBehindSeconds` of a change (Tick), at every scene load and at quit (Flush).
//
// Each write keeps the version it replaces as "<file>.bak", renamed into place in one step, so
// the last good copy is never gone before a newer one is on disk. On opening, the store starts
// from the newest good copy: the file, or the backup when the file is missing or damaged, with
// one log line. A damaged file (not JSON, far too large, a section of the wrong type) is kept
// aside as "<file>.corrupt" while the restored copy takes its place. Entries of the wrong type
// or out of range are skipped, each named; top-level sections the store does not know are kept.
//
// The store writes only what it may: it holds its folder with an advisory lock, and when
// another running copy holds it, when the folder is moved or replaced while the game runs, when the
// file cannot be read (no permission) or when anything but a regular file is in the place of the
// file or its backup, it says so once, leaves the files alone and keeps changes in memory only.
// When the disk refuses a write the values stay in memory, the failure is logged once, and the
// store tries again at the next flush.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/folder_lock.h"

namespace engine {

class Preferences {
 public:
  static constexpr double kWriteBehindSeconds = 0.4;

  static std::unique_ptr<Preferences> InMemory();
  // Opens (or starts) the store in `file`. The folder must exist. The store takes the lock on
  // its folder, or keeps `lock` when the caller has taken it already (a process cannot take it
  // twice).
  static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file,
                                               std::unique_ptr<FolderLock> lock = nullptr);

  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;
  ~Preferences();

  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteAll();

  // Writes pending changes now. Returns false when the disk refused them.
  bool Flush();
  // Writes pending changes once they are `kWriteBehindSeconds` old (`now` in steady seconds).
  void Tick(double now);
  bool dirty() const { return dirty_; }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Why this store keeps its changes in memory only ("" when it saves them).
  const std::string& notSaving() const { return notSaving_; }
  // True while this store saves: before each save it looks that its folder is still the one
  // it locked, and when the folder was moved or replaced under it, it stops saving, once, with
  // a warning. Whatever else is saved beside the store asks this first.
  bool Saving();

  // The whole store as the JSON text it is saved as, and the parser used on load. The parser
  // never throws: a bad text gives nullopt and a reason (in `problem`, which may be null) worded
  // to follow the file's name; a usable one may still name skipped entries there. The top-level
  // sections it does not know go to `otherSections` as one JSON object's text.
  std::string Serialize() const;
  using Values = std::map<std::string, std::variant<int32_t, float>, std::less<>>;
  static std::optional<Values> Parse(std::string_view text, std::string* problem,
                                     std::string* otherSections = nullptr);

 private:
  // What the store's file holds, which decides what a write keeps of it.
  enum class Disk { Missing, Good, Damaged };

  Preferences();
  void MarkDirty();
  void LoadFromDisk();
  void TakeFolder();
  std::optional<Values> ReadBackup(std::string& note);
  void RestoreMissing();
  void Recover(const std::string& problem);
  void LeaveAlone(const std::string& problem);
  void RefuseOddBackup();
  bool WriteNow(std::string* why);
  std::filesystem::path Sibling(const char* suffix) const;

  Values values_;
  std::string others_;
  std::optional<std::filesystem::path> file_;
  std::unique_ptr<FolderLock> lock_;
  Disk disk_ = Disk::Missing;
  std::string notSaving_;
  bool dirty_ = false;
  double dirtySince_ = -1.0;
  bool writeFailureLogged_ = false;
};

// The store of the running game (the current Runtime's).
Preferences& Prefs();
// Seconds on a steady clock, for Tick.
double SteadySeconds();

}  // namespace engine
