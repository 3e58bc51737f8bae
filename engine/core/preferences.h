// Preferences: the persistent key-value store of 32-bit ints and floats.
//
// Every read names its default, returned when the key was never written (or holds the other
// type). Writes land in memory at once. A file-backed store writes the whole set to disk by
// write-to-temporary, fsync, rename (and fsync of the folder), so the file on disk is always
// either the previous or the next complete version: a crash loses at most the changes of the
// last write-behind interval and never leaves a half-written file. It writes within
// `kWriteBehindSeconds` of a change (Tick), at every scene load and at quit (Flush).
//
// Each write keeps the version it replaces as "<file>.bak". A file that does not parse is kept
// aside as "<file>.corrupt" and the store starts from that previous version (or from defaults
// when there is none), with one log line. Entries of the wrong type are skipped, each named in that
// line. When the disk refuses a write the values stay in memory, the failure is logged once, and
// the store tries again at the next flush.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  static constexpr double kWriteBehindSeconds = 0.4;

  static std::unique_ptr<Preferences> InMemory();
  // Opens (or starts) the store in `file`. The folder must exist.
  static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file);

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

  // The whole store as the JSON text it is saved as, and the parser used on load. The parser
  // never throws: a bad text gives nullopt and a reason (in `problem`, which may be null).
  std::string Serialize() const;
  using Values = std::map<std::string, std::variant<int32_t, float>, std::less<>>;
  static std::optional<Values> Parse(std::string_view text, std::string* problem);

 private:
  Preferences() = default;
  void MarkDirty();
  void LoadFromDisk();

  Values values_;
  std::optional<std::filesystem::path> file_;
  bool dirty_ = false;
  double dirtySince_ = -1.0;
  bool writeFailureLogged_ = false;
};

// The store of the running game (the current Runtime's).
Preferences& Prefs();
// Seconds on a steady clock, for Tick.
double SteadySeconds();

}  // namespace engine
