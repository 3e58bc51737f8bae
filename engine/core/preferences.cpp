#include "engine/core/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr uintmax_t kMaxFileBytes = 4u << 20;  // a preferences file is a few kB at most

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Replaces `target` atomically with `data`; on failure the old file is untouched.
bool AtomicReplace(const fs::path& target, const std::string& data, std::string* why) {
  fs::path tmp = target;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  if (!ok) *why = std::strerror(errno);
  ::close(fd);
  // The version being replaced stays as "<file>.bak": should the file later be damaged by
  // something other than the game (a disk fault, a hand edit), the last good save survives.
  // A hard link keeps the file itself in place the whole time.
  if (ok) {
    fs::path backup = target;
    backup += ".bak";
    ::unlink(backup.c_str());
    ::link(target.c_str(), backup.c_str());
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    *why = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences());
}

std::unique_ptr<Preferences> Preferences::OpenFile(const fs::path& file) {
  auto p = std::unique_ptr<Preferences>(new Preferences());
  p->file_ = file;
  p->LoadFromDisk();
  return p;
}

Preferences::~Preferences() {
  Flush();
}

std::optional<Preferences::Values> Preferences::Parse(std::string_view text, std::string* problem) {
  std::string ignored;
  if (!problem) problem = &ignored;
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    *problem = "not a JSON object";
    return std::nullopt;
  }
  Values out;
  std::string skipped;
  auto skip = [&](const std::string& key) { skipped += (skipped.empty() ? "" : ", ") + key; };
  if (auto ints = doc.find("int"); ints != doc.end() && ints->is_object()) {
    for (auto& [key, v] : ints->items()) {
      if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          v.get<int64_t>() <= std::numeric_limits<int32_t>::max())
        out[key] = static_cast<int32_t>(v.get<int64_t>());
      else
        skip(key);
    }
  }
  if (auto floats = doc.find("float"); floats != doc.end() && floats->is_object()) {
    for (auto& [key, v] : floats->items()) {
      // Beyond the float range a value would turn into infinity and not survive a save.
      if (v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max() &&
          !out.count(key))
        out[key] = static_cast<float>(v.get<double>());
      else
        skip(key);
    }
  }
  problem->clear();
  if (!skipped.empty()) *problem = "skipped entries of the wrong type: " + skipped;
  return out;
}

std::string Preferences::Serialize() const {
  json doc = {{"int", json::object()}, {"float", json::object()}};
  for (auto& [key, v] : values_) {
    if (std::holds_alternative<int32_t>(v))
      doc["int"][key] = std::get<int32_t>(v);
    else
      doc["float"][key] = std::get<float>(v);
  }
  return doc.dump(1) + "\n";
}

namespace {

// Reads and parses one preferences file; nullopt and the reason when it is unusable.
std::optional<Preferences::Values> ReadValues(const fs::path& file, std::string& problem) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    problem = "could not be read: " + ec.message();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    problem = "is larger than any preferences file the game writes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (!in && !in.eof()) {
    problem = "could not be read";
    return std::nullopt;
  }
  return Preferences::Parse(ss.str(), &problem);
}

}  // namespace

void Preferences::LoadFromDisk() {
  std::error_code ec;
  if (!fs::exists(*file_, ec)) return;
  std::string problem;
  if (std::optional<Values> parsed = ReadValues(*file_, problem)) {
    values_ = std::move(*parsed);
    if (!problem.empty()) Log::Warning("preferences " + file_->string() + ": " + problem);
    return;
  }
  std::string message = "preferences " + file_->string() + " " + problem;
  fs::path aside = *file_;
  aside += ".corrupt";
  fs::rename(*file_, aside, ec);
  if (ec) {
    // Left in place, the bad file would be overwritten by the next save: keep it in memory
    // only and say so, rather than claim it is safe.
    message += "; could not be kept aside (" + ec.message() + ")";
  } else {
    message += "; kept aside as " + aside.filename().string();
  }
  fs::path backup = *file_;
  backup += ".bak";
  std::string backupProblem;
  std::optional<Values> previous;
  if (fs::exists(backup, ec)) previous = ReadValues(backup, backupProblem);
  if (previous) {
    values_ = std::move(*previous);
    message += ", restored the previous save from " + backup.filename().string();
    // The restored values go back into the file at the next flush.
    MarkDirty();
  } else {
    message += ", starting from defaults";
  }
  Log::Warning(message);
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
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

void Preferences::DeleteAll() {
  values_.clear();
  MarkDirty();
}

void Preferences::MarkDirty() {
  if (!dirty_) dirtySince_ = SteadySeconds();
  dirty_ = true;
}

bool Preferences::Flush() {
  if (!dirty_ || !file_) {
    dirty_ = false;
    return true;
  }
  std::string why;
  if (!AtomicReplace(*file_, Serialize(), &why)) {
    if (!writeFailureLogged_)
      Log::Error("preferences could not be saved to " + file_->string() + ": " + why +
                 " (kept in memory, will retry)");
    writeFailureLogged_ = true;
    dirtySince_ = SteadySeconds();  // retry after another interval, not every frame
    return false;
  }
  writeFailureLogged_ = false;
  dirty_ = false;
  return true;
}

void Preferences::Tick(double now) {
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
