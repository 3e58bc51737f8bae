// Autoplay: `ramprider --headless --autoplay --level N` plays level N as a player would: it
// answers the consent dialog, claims a waiting daily reward, goes through the menu (play, the
// level's mode, the level, bike 0), lets the AutoplayDriver ride the level and prints one line
// with the outcome. So that any level can be shown, the level's group is unlocked up to it
// before the menu opens, as a saved game that far on would be.
//
// The same ride is the script command `autoplay SECONDS` (see headless_run.h), which rides the
// level now on screen until it is completed or failed.
#pragma once

#include <functional>
#include <string>

#include "app/app_options.h"
#include "game/ads/services.h"

namespace engine {
class Runtime;
}
struct LevelOutcome;

// The free-coins arena (level 16), which has no end, is ridden for half a minute and counts as
// done when coins were taken.
// Exit code 0 when the level was completed, 1 when it failed or did not end, 2 when the menu
// could not be gone through or no level opened (the message names what was missing).
int RunAutoplay(engine::Runtime& runtime, const AppOptions& options,
                const Services::Recording& services);

// Puts the driver in the gameplay scene on screen and runs frames through `step` until the
// level is completed or failed, or `maxSeconds` of real time pass. Returns the outcome line,
// or an error (starting "error: ") when no gameplay scene is on screen. `completed` tells the
// ending. With `stopAfterGates` of 0 or more the ride also stops once that many checkpoints
// are passed, and the driver lets go of every widget so that the player takes over. `last`,
// when given, receives the outcome as it stood at the end.
std::string RideLevel(engine::Runtime& runtime, double maxSeconds,
                      const std::function<void(double)>& step, bool& completed,
                      int stopAfterGates = -1, LevelOutcome* last = nullptr);
