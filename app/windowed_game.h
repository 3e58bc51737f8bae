// WindowedGame: the game in a desktop window: the frame loop with measured frame times, the
// renderer, sound through OpenAL, the app's local outside services (their overlay drawn on top
// and hit first), and screenshots for tests and benchmarks.
//
// Input reaches the game through its widgets (see engine/render/sdl_input.h); F11 toggles
// fullscreen. A player's run keeps its whole log in the data folder (see KeepLogInDataFolder in
// app/data_folder.h); scripted and screenshot runs print everything.
//
// With --screenshot the frames are fixed 1/60 s steps, so the picture does not depend on the
// machine's speed: a script (if given) runs first and draws every frame it steps, then
// --frames more frames are drawn (default 1 without a script), and the last one is written.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/app_options.h"
#include "engine/core/math.h"
#include "engine/render/sdl_input.h"
#include "game/ads/browser.h"
#include "game/front_end/pixel_scale.h"

namespace engine {
class GameWindow;
class RenderSystem;
class Runtime;
class Scene;
}  // namespace engine

class WindowedGame {
 public:
  // `browser` opens web addresses for the game (the desktop's opener, or the page's tabs).
  WindowedGame(engine::Runtime& runtime, AppOptions options, std::unique_ptr<Browser> browser);
  ~WindowedGame();
  // Returns the process exit code.
  int Run();

  // For a host that hands out frames itself (the browser's animation frames): Begin opens the
  // window, the local services and the first scene (0, or the exit code it failed with); then
  // each Frame plays one frame of the measured length, false once the game is over.
  int Begin();
  bool Frame(double seconds);
  // The shortest time the next frame should wait after this one (FramePacing): the host
  // that hands out frames skips the ones in between.
  double FrameInterval() const { return frameInterval_; }
  // Whether input is waiting: it is answered at once, whatever the pacing.
  bool InputPending() const;
  // Nothing is drawn while the page or window is hidden; the game waits where it was.
  void SetHidden(bool hidden) { hidden_ = hidden; }
  engine::Runtime& runtime() { return runtime_; }
  engine::GameWindow& window() { return *window_; }

 private:
  int OpenWindow();
  void InstallClipboard();
  void CloseWindow();
  bool StartPlaying();
  bool LoadFirstScene();
  // The app's own advertising service, dressed in the game's look, drawn above the game.
  class LocalAds& InstallHouseAds();
  // One frame: events, the runtime's frame (drawn), and the buffer swap unless capturing.
  // False once the window was closed.
  bool Step(double seconds, bool swap);
  void PollEvents();
  void HandleEvent(const SDL_Event& ev);
  void TellScreen(int width, int height);
  int Capture();
  int Loop();
  // After each frame: the pixels the next is drawn with and how soon it may come.
  void PaceAfterFrame(double seconds);
  bool ViewMoved();
  void WaitForNextFrame(double frameStartedSecondsAgo);

  engine::Runtime& runtime_;
  AppOptions options_;
  std::unique_ptr<engine::GameWindow> window_;
  engine::RenderSystem* render_ = nullptr;
  std::unique_ptr<engine::SdlInput> input_;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
  std::unique_ptr<Browser> browser_;  // handed to the services when they are installed
  class LocalAds* ads_ = nullptr;
  bool open_ = true;
  bool hidden_ = false;
  std::unique_ptr<PixelScale> pixels_;  // where the window's pixels can be chosen
  double frameInterval_ = 0.0;
  double sinceInput_ = 1e9;
  engine::Mat4 lastView_{1.0f};
};
