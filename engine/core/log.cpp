/*
 * Passes each log line to stderr, if the console is on and the level is high enough, and then to
 * the registered sinks in the order they were added. All of it works on one static state without a
 * lock. LogCapture is such a sink for as long as it lives.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
  static LogState s;
  return s;
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

void Log::Write(LogLevel level, std::string_view message) {
  std::string line(message);
  LogState& s = State();
  // The comparison relies on LogLevel being declared from least to most severe.
  if (s.console && level >= s.consoleLevel)
    std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  std::vector<SinkEntry> snapshot = s.sinks;  // a sink may remove itself
  for (auto& e : snapshot) e.sink(level, line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  s.sinks.push_back({s.nextId, std::move(sink)});
  // Ids count up and are not handed out again, so removing an id twice cannot hit a later sink.
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& v = State().sinks;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const SinkEntry& e) { return e.id == id; }),
          v.end());
}

void Log::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel least) {
  State().consoleLevel = least;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor has to remove it.
  sink_ = Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view exactLine) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), std::string(exactLine)));
}

}  // namespace engine
