#include "engine/render/game_window.h"

#include <SDL.h>

#include <algorithm>
#include "engine/render/gl_api.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#endif

namespace engine {

namespace {

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

#ifdef __EMSCRIPTEN__
// Dear ImGui's OpenGL back end reads the scissor box and the blend state before it draws, to put
// them back after. The browser answers those reads only once the GPU process has caught up
// with every command before them, so the page's main thread waited each frame for the scene to
// be drawn (15 ms a frame on level 8 with a software GPU). The context here keeps the values it
// was last given (they change only through these calls) and answers from them; every other
// read goes to the browser.
// clang-format off
EM_JS(void, AnswerStateReadsFromWhatWasSet, (), {
  var gl = GLctx;
  if (!gl || gl.rampRiderStateKept) return;
  gl.rampRiderStateKept = true;
  var read = gl.getParameter.bind(gl);
  var kept = {};
  var names = [gl.SCISSOR_BOX, gl.BLEND_SRC_RGB, gl.BLEND_DST_RGB, gl.BLEND_SRC_ALPHA,
               gl.BLEND_DST_ALPHA, gl.BLEND_EQUATION_RGB, gl.BLEND_EQUATION_ALPHA];
  var readAll = function() { names.forEach(function(n) { kept[n] = read(n); }); };
  readAll();
  gl.canvas.addEventListener('webglcontextrestored', readAll);
  var wrap = function(name, keep) {
    var call = gl[name].bind(gl);
    gl[name] = function(a, b, c, d) { call(a, b, c, d); keep(a, b, c, d); };
  };
  // (Asking for the error after each call would wait for the GPU process again: a box of
  // negative size, the one the context refuses, is not kept.)
  wrap('scissor', function(x, y, w, h) {
    if (w >= 0 && h >= 0) kept[gl.SCISSOR_BOX] = new Int32Array([x, y, w, h]);
  });
  var func = function(srcRgb, dstRgb, srcAlpha, dstAlpha) {
    kept[gl.BLEND_SRC_RGB] = srcRgb; kept[gl.BLEND_DST_RGB] = dstRgb;
    kept[gl.BLEND_SRC_ALPHA] = srcAlpha; kept[gl.BLEND_DST_ALPHA] = dstAlpha;
  };
  wrap('blendFunc', function(src, dst) { func(src, dst, src, dst); });
  wrap('blendFuncSeparate', func);
  var equation = function(rgb, alpha) {
    kept[gl.BLEND_EQUATION_RGB] = rgb; kept[gl.BLEND_EQUATION_ALPHA] = alpha;
  };
  wrap('blendEquation', function(mode) { equation(mode, mode); });
  wrap('blendEquationSeparate', equation);
  gl.getParameter = function(n) {
    if (!(n in kept)) return read(n);
    return n == gl.SCISSOR_BOX ? new Int32Array(kept[n]) : kept[n];
  };
});
// clang-format on
#endif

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
#ifdef __EMSCRIPTEN__
  AnswerStateReadsFromWhatWasSet();
#endif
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

void GameWindow::SetPixelScale(float /*scale*/) {}
#endif

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::SetVsync(bool on) {
  // True only when vsync was asked for and accepted; a successful switch to interval 0 still gives
  // false.
  vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine
