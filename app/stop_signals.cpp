#include "app/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnSignal(int signal) {
  g_stopSignal = signal;
  // Should stopping hang, the next signal ends the process the ordinary way.
  std::signal(signal, SIG_DFL);
}

}  // namespace

void InstallStopSignals() {
  // A closed terminal is asked to stop like any other.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
  // A log or an output pipe whose reader went away must not end the game before it saves:
  // writes to it fail instead, and the game plays on.
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() {
  return g_stopSignal != 0;
}

int StopExitCode() {
  return g_stopSignal ? 128 + g_stopSignal : 0;
}

const char* StopSignalName() {
  switch (g_stopSignal) {
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "SIGTERM";
  }
}
