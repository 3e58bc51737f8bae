#include "engine/core/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/safe_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Keeps the run before as NAME.1 when both names hold regular files (or nothing): a FIFO, a
// link or a folder at either is not the game's to move or to replace.
void KeepPreviousRun(const fs::path& path) {
  if (SafeFile::Inspect(path, nullptr) != SafeFile::Status::Ok) return;
  fs::path previous = path;
  previous += ".1";
  const SafeFile::Status kept = SafeFile::Inspect(previous, nullptr);
  if (kept == SafeFile::Status::Ok || kept == SafeFile::Status::Missing)
    ::rename(path.c_str(), previous.c_str());
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const fs::path& path, std::string* problem) {
  std::string odd;
  if (SafeFile::Inspect(path, &odd) == SafeFile::Status::NotRegular) {
    // Opening a FIFO would wait for a reader for ever; a link would write wherever it points.
    if (problem) *problem = "the log file " + path.string() + " " + odd + ": left alone";
    return nullptr;
  }
  KeepPreviousRun(path);
  // Checked again on the open itself, should something have been put there since the look.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (problem)
      *problem = "cannot write the log file " + path.string() +
                 (fd < 0 ? std::string(": ") + std::strerror(errno) : ": not a regular file");
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<LogFile>(new LogFile(fd));
}

LogFile::LogFile(int fd) : fd_(fd) {
  sink_ = Log::AddSink([this](LogLevel level, const std::string& line) { Write(level, line); });
}

LogFile::~LogFile() {
  Log::RemoveSink(sink_);
  ::close(fd_);
}

std::string LogFile::Shortened(const std::string& line) {
  if (line.size() <= kMaxLineBytes) return line;
  return line.substr(0, kMaxLineBytes) + " ... (" + std::to_string(line.size() - kMaxLineBytes) +
         " more bytes of this line left out)";
}

void LogFile::Write(LogLevel level, const std::string& line) {
  if (full_) return;
  // One long line (a whole file quoted in an error) is cut short instead of filling the log:
  // the lines after it still have their room.
  const std::string text = std::string(Log::Prefix(level)) + Shortened(line) + "\n";
  if (written_ + text.size() > kMaxBytes) {
    full_ = true;
    WriteAll(fd_, "(the log stops here: it reached its size limit)\n");
    return;
  }
  // A disk that refuses the log ends it; the game plays on.
  if (!WriteAll(fd_, text)) full_ = true;
  written_ += text.size();
}

}  // namespace engine
