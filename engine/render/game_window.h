// GameWindow: the desktop window with its OpenGL 3.3 core context (SDL2 + libepoxy), or in the
// browser build the page's canvas with a WebGL2 context.
// Resizable, 1280x720 by default; F11 toggles borderless fullscreen. Vsync is asked for; when
// the driver refuses it the loop caps frames itself (see `vsync()`).
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/platform.h"

struct SDL_Window;

namespace engine {

class GameWindow {
 public:
  // Throws std::runtime_error naming what failed (no display, no GL 3.3).
  GameWindow(const std::string& title, int width, int height, bool visible = true);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  // Size of the drawable in pixels (may differ from window units on high-density screens).
  int width() const;
  int height() const;
  bool vsync() const { return vsync_; }

  // Device pixels per window unit of the screen (the browser's devicePixelRatio; 1 on the
  // desktop, where the window is drawn at its own pixels).
  float devicePixelRatio() const;
  // Whether the drawable's pixels per window unit can be chosen: in the browser the canvas
  // may be drawn with fewer device pixels than the screen has and stretched to its CSS size.
  static constexpr bool kPixelScaleAdjustable = kBrowserBuild;
  // Draws with `scale` device pixels per window unit from now on (where adjustable; again
  // after every resize, which the browser's SDL answers by sizing the canvas itself).
  void SetPixelScale(float scale);
  float pixelScale() const { return pixelScale_; }
  // How far in from each edge, in window units, the screen hides what is drawn (a phone's
  // notch, rounded corners, the home bar): the page's CSS safe-area insets in the browser,
  // none on the desktop.
  struct Insets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  };
  Insets SafeInsets() const;
  // Benchmarks turn vsync off to measure the frame itself.
  void SetVsync(bool on);
  void ToggleFullscreen();
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  float pixelScale_ = 1.0f;
};

}  // namespace engine
