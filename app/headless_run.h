// Headless play: the real game from the first scene in fixed 1/60 s frames, with recording
// outside services, either for a number of frames or driven by an automation script.
#pragma once

#include "app/app_options.h"

namespace engine {
class Runtime;
}

// Stops a frame-count run at the next frame on SIGINT or SIGTERM.
void InstallStopSignals();

// The app's exit code: 0 when the frames ran or the script passed, 1 when the script failed
// or the first scene did not load, 2 when the script could not be read.
int RunHeadless(engine::Runtime& runtime, const AppOptions& options);
