// WindowedGame: the game in a desktop window: the frame loop with measured frame times, the
// renderer, sound through OpenAL, the app's local outside services (their overlay drawn on top
// and hit first), and screenshots for tests and benchmarks.
//
// Input reaches the game through its widgets (see engine/render/sdl_input.h); F11 toggles
// fullscreen. A player's run keeps its whole log in the data folder (`kLogFileName`) and shows
// only warnings and errors on the terminal; scripted and screenshot runs print everything.
//
// With --screenshot the frames are fixed 1/60 s steps, so the picture does not depend on the
// machine's speed: a script (if given) runs first and draws every frame it steps, then
// --frames more frames are drawn (default 1 without a script), and the last one is written.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "app/app_options.h"
#include "engine/render/sdl_input.h"

namespace engine {
class GameWindow;
class LogFile;
class RenderSystem;
class Runtime;
}  // namespace engine

class WindowedGame {
 public:
  static constexpr const char* kLogFileName = "ramprider.log";

  WindowedGame(engine::Runtime& runtime, AppOptions options);
  ~WindowedGame();
  // Returns the process exit code.
  int Run();

 private:
  bool LoadFirstScene();
  // One frame: events, the runtime's frame (drawn), and the buffer swap unless capturing.
  // False once the window was closed.
  bool Step(double seconds, bool swap);
  void PollEvents();
  void HandleEvent(const SDL_Event& ev);
  int Capture();
  int Loop();
  void KeepLogInDataFolder();

  engine::Runtime& runtime_;
  AppOptions options_;
  std::unique_ptr<engine::GameWindow> window_;
  engine::RenderSystem* render_ = nullptr;
  std::unique_ptr<engine::SdlInput> input_;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
  bool open_ = true;
  std::unique_ptr<engine::LogFile> log_;
};
