// Log: the engine log. Lines go to every sink in order; the default sink writes to stderr.
// LogCapture collects lines for tests and the automation runner.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The stderr sink is on by default; headless tests turn it off to keep output readable.
  static void SetConsoleEnabled(bool enabled);
  // The least level the stderr sink shows (all by default); the windowed game shows warnings
  // and errors there and keeps the whole log in its file (LogFile).
  static void SetConsoleLevel(LogLevel least);
  // "warning: ", "error: " or nothing: how a line of that level starts where it is written.
  static const char* Prefix(LogLevel level);
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view exactLine) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int sink_;
};

}  // namespace engine
