// LogFile: a sink that writes the engine log of one run to a file, for the windowed game,
// whose terminal shows only warnings and errors. Opening it keeps the previous run's file
// beside it as NAME.1 and starts the file afresh; once the file reaches `kMaxBytes` a last line
// says so and the rest of the run is left out, so the folder stays small. A line longer than
// `kMaxLineBytes` is cut short there, so that one line cannot use up the room of the others.
// Each line is written as it comes (no buffer), so a crash leaves everything logged before it.
//
// Only a regular file is written: a FIFO, a folder or a symbolic link (even one that points
// nowhere) in the log's place is left alone, and the log then stays on the terminal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

class LogFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1u << 20;
  static constexpr size_t kMaxLineBytes = 16u << 10;

  // The file's sink, installed; nullptr (and `problem` says why) when the file cannot be
  // written, and the log then goes on without it.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& path, std::string* problem);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  explicit LogFile(int fd);
  void Write(LogLevel level, const std::string& line);
  static std::string Shortened(const std::string& line);

  int fd_;
  std::uintmax_t written_ = 0;
  bool full_ = false;
  int sink_ = 0;
};

}  // namespace engine
