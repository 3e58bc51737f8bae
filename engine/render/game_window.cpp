#include "engine/render/game_window.h"

#include <SDL.h>

#include <algorithm>
#include "engine/render/gl_api.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#endif

namespace engine {

namespace {

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

GameWindow::GameWindow(const std::string& title, int width, int height, bool visible) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlFailure("cannot open a display");
#ifdef __EMSCRIPTEN__
  // WebGL2 is an OpenGL ES 3.0 context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifndef __EMSCRIPTEN__
  // In the browser the canvas's pixels are the game's to choose (SetPixelScale); SDL's high
  // density mode would size it to every device pixel after each resize.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  flags |= visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlFailure("cannot create the window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlFailure("cannot create an OpenGL context (3.3 core, or WebGL2 in a browser)");
  }
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
}

GameWindow::~GameWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

#ifdef __EMSCRIPTEN__
namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

int GameWindow::width() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return w;
}

int GameWindow::height() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return h;
}

float GameWindow::devicePixelRatio() const {
  return static_cast<float>(emscripten_get_device_pixel_ratio());
}

// The page measures its safe-area insets (see index.html); a page without the probe has none.
EM_JS(double, ramprider_safe_area_inset, (int side), {
  const insets = Module.safeAreaInsets ? Module.safeAreaInsets() : null;
  return insets ? Number(insets[side]) || 0 : 0;
});

GameWindow::Insets GameWindow::SafeInsets() const {
  auto side = [](int which) { return static_cast<float>(ramprider_safe_area_inset(which)); };
  return {side(0), side(1), side(2), side(3)};
}

void GameWindow::SetPixelScale(float scale) {
  pixelScale_ = scale;
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
  if (w != width() || h != height()) emscripten_set_canvas_element_size(kCanvas, w, h);
}
#else
int GameWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GameWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float GameWindow::devicePixelRatio() const {
  return 1.0f;
}

GameWindow::Insets GameWindow::SafeInsets() const {
  return {};
}

void GameWindow::SetPixelScale(float /*scale*/) {}
#endif

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::SetVsync(bool on) {
  vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine
