#include "app/windowed_game.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/headless_run.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/render/frame_capture.h"
#include "engine/render/game_window.h"
#include "engine/render/render_system.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"

namespace {

constexpr double kFrameCap = 1.0 / 60.0;

engine::Key KeyOf(SDL_Keycode code) {
  using engine::Key;
  switch (code) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // the device back key where there is one
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_a:
      return Key::A;
    case SDLK_c:
      return Key::C;
    case SDLK_e:
      return Key::E;
    case SDLK_g:
      return Key::G;
    case SDLK_p:
      return Key::P;
    case SDLK_r:
      return Key::R;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Unknown;
  }
}

}  // namespace

WindowedGame::WindowedGame(engine::Runtime& runtime, AppOptions options)
    : runtime_(runtime), options_(std::move(options)) {}

WindowedGame::~WindowedGame() = default;

bool WindowedGame::LoadFirstScene() {
  return options_.startScene.empty() ? runtime_.LoadSceneNow(0)
                                     : runtime_.LoadSceneNow(options_.startScene);
}

int WindowedGame::Run() {
  try {
    window_ = std::make_unique<engine::GameWindow>("Ramp Rider", 1280, 720);
    render_ = &runtime_.AddSystem(std::make_unique<engine::RenderSystem>(*window_));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ramprider: %s (use --headless to play without a display)\n", e.what());
    return 2;
  }
  int rc = options_.screenshot.empty() ? Loop() : Capture();
  runtime_.Shutdown();
  render_->ReleaseGpu();
  window_.reset();
  SDL_Quit();
  return rc;
}

void WindowedGame::PollEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) open_ = false;
    if ((ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) && !ev.key.repeat) {
      const engine::Key key = KeyOf(ev.key.keysym.sym);
      if (ev.type == SDL_KEYDOWN && key == engine::Key::F11) window_->ToggleFullscreen();
      if (ev.type == SDL_KEYDOWN)
        engine::Input::PressKey(key);
      else
        engine::Input::ReleaseKey(key);
    }
  }
}

bool WindowedGame::Step(double seconds, bool swap) {
  PollEvents();
  if (!open_) return false;
  runtime_.Frame(seconds);
  if (swap) window_->Swap();
  return true;
}

int WindowedGame::Loop() {
  LocalAds& ads = Services::InstallLocal();
  if (!LoadFirstScene()) return 1;
  if (!options_.script.empty()) {
    std::fprintf(stderr, "ramprider: --script in a window needs --screenshot (or --headless)\n");
    return 2;
  }
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    if (StopRequested() || runtime_.quitRequested()) break;
    const auto now = std::chrono::steady_clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    ads.Tick(measured);
    if (!Step(measured, true)) break;
    // Without vsync the loop keeps to 60 frames a second itself.
    if (!window_->vsync())
      std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrameCap));
  }
  return 0;
}

int WindowedGame::Capture() {
  Services::Recording services = Services::InstallRecording();
  if (!LoadFirstScene()) return 1;
  int rc = 0;
  if (!options_.script.empty()) rc = RunScript(runtime_, options_, services);
  const int more = options_.frames >= 0 ? options_.frames : (options_.script.empty() ? 1 : 0);
  for (int i = 0; i < more && rc == 0; ++i)
    if (!Step(kFrameCap, false)) return 1;
  if (rc != 0) return rc;
  std::string problem;
  if (render_->framesDrawn() == 0) problem = "no frame was drawn";
  if (problem.empty() && engine::FrameCapture::SavePng(options_.screenshot, window_->width(),
                                                       window_->height(), &problem))
    return 0;
  std::fprintf(stderr, "ramprider: screenshot failed: %s\n", problem.c_str());
  return 1;
}
