// LogFile: a sink that writes the engine log of one run to a file, for the windowed game,
// whose terminal shows only warnings and errors. Opening it keeps the previous run's file
// beside it as NAME.1 and starts the file afresh; once the file reaches `kMaxBytes` a last line
// says so and the rest of the run is left out, so the folder stays small. Each line is flushed
// as it is written, so a crash leaves everything logged before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace engine {

class LogFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1u << 20;

  // The file's sink, installed; nullptr (and `problem` says why) when the file cannot be
  // written, and the log then goes on without it.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& path, std::string* problem);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  explicit LogFile(std::ofstream out);
  void Write(LogLevel level, const std::string& line);

  std::ofstream out_;
  std::uintmax_t written_ = 0;
  bool full_ = false;
  int sink_ = 0;
};

}  // namespace engine
