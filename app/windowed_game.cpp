#include "app/windowed_game.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/headless_run.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/render/frame_capture.h"
#include "engine/render/game_window.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"

namespace {

using engine::Key;

constexpr double kFrameCap = 1.0 / 60.0;
constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1;
// Stick and trigger positions (of 32767) past which they count as pressed, and back under
// which they count as released, so a resting stick does not chatter.
constexpr int kAxisPress = 16000;
constexpr int kAxisRelease = 12000;

Key KeyOf(SDL_Keycode code) {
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

Key PadButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Return;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::P;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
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
  // Screenshots come from tests: they play on the silent device, never on the speakers.
  const bool capture = !options_.screenshot.empty();
  if (auto audio = engine::OpenAlAudioBackend::Open(capture))
    engine::AudioBackend::Install(runtime_, std::move(audio));
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "ramprider: no gamepad support: %s\n", SDL_GetError());
  int rc = capture ? Capture() : Loop();
  runtime_.Shutdown();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  render_->ReleaseGpu();
  window_.reset();
  SDL_Quit();
  return rc;
}

void WindowedGame::KeyDown(Key key) {
  if (key == Key::F11) window_->ToggleFullscreen();
  engine::Input::PressKey(key);
  keys_.Press(key, render_->Layers(runtime_.activeScene()));
}

void WindowedGame::KeyUp(Key key) {
  engine::Input::ReleaseKey(key);
  keys_.Release(key);
}

void WindowedGame::Pointer(int pointerId, float windowX, float windowY, bool down) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdl(), &w, &h);
  const engine::Vec2 at = engine::Canvas::WindowToCanvas({windowX, windowY}, w, h);
  const auto layers = render_->Layers(runtime_.activeScene());
  if (down)
    pointers_.Press(pointerId, at, layers);
  else
    pointers_.Release(pointerId, at, layers);
}

void WindowedGame::GamepadAxis(const SDL_ControllerAxisEvent& ev) {
  // Each axis drives one key per direction, pressed past kAxisPress and released under
  // kAxisRelease.
  struct Direction {
    Uint8 axis;
    int sign;
    Key key;
  };
  static constexpr Direction kDirections[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, Key::Up},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, Key::Down},
      {SDL_CONTROLLER_AXIS_LEFTX, -1, Key::Left},
      {SDL_CONTROLLER_AXIS_LEFTX, 1, Key::Right},
  };
  for (const Direction& d : kDirections) {
    if (d.axis != ev.axis) continue;
    const int amount = d.sign * ev.value;
    const bool held = engine::Input::GetKey(d.key);
    if (!held && amount > kAxisPress) KeyDown(d.key);
    if (held && amount < kAxisRelease) KeyUp(d.key);
  }
}

void WindowedGame::ReleaseEverything() {
  pointers_.ReleaseAll();
  keys_.ReleaseAll();
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    engine::Input::ReleaseKey(static_cast<Key>(k));
}

void WindowedGame::HandleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_KEYDOWN:
      if (!ev.key.repeat) KeyDown(KeyOf(ev.key.keysym.sym));
      break;
    case SDL_KEYUP:
      KeyUp(KeyOf(ev.key.keysym.sym));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's copies of them as mouse clicks are dropped.
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        Pointer(kMousePointer, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y),
                ev.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_->sdl(), &w, &h);
      const int id = kFirstFingerPointer + static_cast<int>(ev.tfinger.fingerId % 1000000);
      Pointer(id, ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h),
              ev.type == SDL_FINGERDOWN);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        ReleaseEverything();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      KeyDown(PadButtonKey(ev.cbutton.button));
      break;
    case SDL_CONTROLLERBUTTONUP:
      KeyUp(PadButtonKey(ev.cbutton.button));
      break;
    case SDL_CONTROLLERAXISMOTION:
      GamepadAxis(ev.caxis);
      break;
    case SDL_WINDOWEVENT:
      // The game has its own pause; losing focus only lets go of what was held, so no pedal
      // stays pressed while the player is in another window.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      break;
    default:
      break;
  }
}

void WindowedGame::PollEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) HandleEvent(ev);
}

bool WindowedGame::Step(double seconds, bool swap) {
  PollEvents();
  if (!open_) return false;
  runtime_.Frame(seconds);
  if (swap) window_->Swap();
  return true;
}

int WindowedGame::Loop() {
  if (!options_.script.empty()) {
    std::fprintf(stderr, "ramprider: --script in a window needs --screenshot (or --headless)\n");
    return 2;
  }
  LocalAds& ads = Services::InstallLocal();
  render_->AddOverlay(&ads.overlay());
  if (!LoadFirstScene()) return 1;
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
