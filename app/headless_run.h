// Headless play: the real game from the first scene in fixed 1/60 s frames, with recording
// outside services, either for a number of frames or driven by an automation script.
//
// Scripts get the game's commands on top of the engine's: `complete-video` (the rewarded video
// being shown is watched to the end), `answer-consent yes|no` (the consent dialog), and the
// read-outs `ads` (every advertising request so far), `events` (every design event) and
// `memory` (the resident memory of the process), `autoplay SECONDS [GATES]` (the autoplay
// driver rides the level on screen until it ends, or until GATES checkpoints are passed) and
// `expect-new ads|events ENTRY...` (exactly these requests or events since the last check).
#pragma once

#include "app/app_options.h"

namespace engine {
class Runtime;
}

#include "game/ads/services.h"

// The app's exit code: 0 when the frames ran or the script passed, 1 when the script failed
// or the first scene did not load, 2 when the script could not be read (not a regular file,
// larger than ScriptRunner::kMaxScriptBytes), StopExitCode() when a signal stopped it.
int RunHeadless(engine::Runtime& runtime, const AppOptions& options);
// Runs `options.script` on the loaded scene with the game's commands on the recording
// services; the exit code as above.
int RunScript(engine::Runtime& runtime, const AppOptions& options,
              const Services::Recording& services);
