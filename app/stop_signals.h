// The stop signals every run shares: the frame loop of a headless run, a script, an autoplay
// ride and the window all poll StopRequested() once a frame, and main reports the signal.
#pragma once

// On SIGINT, SIGTERM or SIGHUP every run (frames, script, autoplay, the window) stops at the
// next frame, and main saves and exits with StopExitCode(). A second signal ends the process at
// once. SIGPIPE is ignored: output whose reader has gone fails without ending the run.
void InstallStopSignals();
// True once one of the stop signals has arrived.
bool StopRequested();
// 128 plus the signal's number, as a shell reports a process the signal ended; 0 without one.
int StopExitCode();
// "SIGINT", "SIGTERM" or "SIGHUP".
const char* StopSignalName();
