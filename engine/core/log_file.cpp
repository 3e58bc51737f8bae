/*
 * Registers itself as a log sink that appends to a freshly truncated file, and unregisters on
 * destruction.
 */
#include "engine/core/log_file.h"

#include <system_error>
#include <utility>

namespace engine {

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& path, std::string* problem) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    std::filesystem::path previous = path;
    previous += ".1";
    // Replaces an older ".1" file. If the rename fails, the error is ignored and the old log is
    // truncated below.
    std::filesystem::rename(path, previous, ignored);
  }
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    if (problem) *problem = "cannot write the log file " + path.string();
    return nullptr;
  }
  return std::unique_ptr<LogFile>(new LogFile(std::move(out)));
}

LogFile::LogFile(std::ofstream out) : out_(std::move(out)) {
  sink_ = Log::AddSink([this](LogLevel level, const std::string& line) { Write(level, line); });
}

LogFile::~LogFile() {
  Log::RemoveSink(sink_);
}

void LogFile::Write(LogLevel level, const std::string& line) {
  if (full_) return;
  const std::string text = std::string(Log::Prefix(level)) + line + "\n";
  // A line that would pass the limit is dropped whole, and the closing note is not counted, so the
  // file can end slightly above kMaxBytes.
  if (written_ + text.size() > kMaxBytes) {
    full_ = true;
    out_ << "(the log stops here: it reached its size limit)\n" << std::flush;
    return;
  }
  out_ << text << std::flush;
  written_ += text.size();
}

}  // namespace engine
