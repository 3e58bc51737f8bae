#include "app/windowed_game.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/headless_run.h"
#include "app/startup_report.h"
#include "app/stop_signals.h"
#include "content/menu/house_ad_look.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/clipboard.h"
#include "engine/core/frame_phases.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/frame_capture.h"
#include "engine/render/game_window.h"
#include "engine/render/render_system.h"
#include "game/ads/local_ads.h"
#include "game/ads/services.h"
#include "game/front_end/frame_pacing.h"
#include "game/state/saved_state.h"

namespace {

// Serves both as the fixed step of captured frames and as the shortest frame of Loop without
// vsync. That wait counts from the frame's start, so a frame that took 10 ms sleeps about 6.7 ms
// more.
constexpr double kFrameCap = 1.0 / 60.0;

}  // namespace

WindowedGame::WindowedGame(engine::Runtime& runtime, AppOptions options,
                           std::unique_ptr<Browser> browser)
    : runtime_(runtime), options_(std::move(options)), browser_(std::move(browser)) {}

WindowedGame::~WindowedGame() = default;

bool WindowedGame::LoadFirstScene() {
  return options_.startScene.empty() ? runtime_.LoadSceneNow(0)
                                     : runtime_.LoadSceneNow(options_.startScene);
}

int WindowedGame::Run() {
  if (int rc = OpenWindow(); rc != 0) return rc;
  // Failures inside Loop and Capture come back as codes, so CloseWindow still runs after them.
  int rc = options_.screenshot.empty() ? Loop() : Capture();
  CloseWindow();
  return rc;
}

int WindowedGame::Begin() {
  if (int rc = OpenWindow(); rc != 0) return rc;
  return StartPlaying() ? 0 : 1;
}

int WindowedGame::OpenWindow() {
  try {
    window_ = std::make_unique<engine::GameWindow>("Ramp Rider", options_.windowWidth,
                                                   options_.windowHeight);
    render_ = &runtime_.AddSystem(std::make_unique<engine::RenderSystem>(*window_));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ramprider: %s (use --headless to play without a display)\n", e.what());
    return 2;
  }
  if (engine::GameWindow::kPixelScaleAdjustable) {
    pixels_ = std::make_unique<PixelScale>(
        window_->devicePixelRatio(),
        PixelScale::ModeFromSaved(SavedState::Read(SavedState::PixelMode)));
    window_->SetPixelScale(pixels_->scale());
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdl(), &w, &h);
  input_ = std::make_unique<engine::SdlInput>([this] { return runtime_.Layers(); }, w, h);
  TellScreen(w, h);
  InstallClipboard();
  // Screenshots come from tests: they play on the silent device, never on the speakers.
  const bool capture = !options_.screenshot.empty();
  if (auto audio = engine::OpenAlAudioBackend::Open(capture))
    engine::AudioBackend::Install(runtime_, std::move(audio));
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "ramprider: no gamepad support: %s\n", SDL_GetError());
  return 0;
}

// The system's clipboard, for the share code a player copies out of the editor.
void WindowedGame::InstallClipboard() {
  engine::Clipboard::Install(
      [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
      []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string copy(text);
        SDL_free(text);
        return copy;
      });
}

void WindowedGame::CloseWindow() {
  engine::Clipboard::Uninstall();
  runtime_.Shutdown();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  render_->ReleaseGpu();
  window_.reset();
  SDL_Quit();
}

// The widgets are laid out on the window's shape, so the controls sit at its real edges, clear
// of a notch (the insets come in window units, as the size does).
void WindowedGame::TellScreen(int width, int height) {
  const engine::GameWindow::Insets insets = window_->SafeInsets();
  engine::ScreenShape screen;
  screen.width = width;
  screen.height = height;
  screen.insetLeft = insets.left;
  screen.insetRight = insets.right;
  screen.insetTop = insets.top;
  screen.insetBottom = insets.bottom;
  runtime_.SetScreen(screen);
}

void WindowedGame::HandleEvent(const SDL_Event& ev) {
  if (ev.type == SDL_QUIT) open_ = false;
  if (ev.type == SDL_KEYDOWN && !ev.key.repeat && ev.key.keysym.sym == SDLK_F11)
    window_->ToggleFullscreen();
  if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdl(), &w, &h);
    input_->SetWindowSize(w, h);
    TellScreen(w, h);
    // A canvas sized again, even to the size it had, has lost its pixels.
    render_->ForceRedraw();
    // The browser's SDL has sized the canvas to the page again: put the chosen pixels back.
    if (pixels_) {
      pixels_->SetDevicePixelRatio(window_->devicePixelRatio());
      window_->SetPixelScale(pixels_->scale());
    }
  }
  // The system may have lost the window's pixels (uncovered, restored): draw it again.
  if (ev.type == SDL_WINDOWEVENT &&
      (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_RESTORED))
    render_->ForceRedraw();
  if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
  if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_RESTORED) hidden_ = false;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      sinceInput_ = 0.0;
      break;
    default:
      break;
  }
  if (ev.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
      pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
  if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      input_->ReleaseEverything();
    }
  }
  input_->Handle(ev);
}

void WindowedGame::PollEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) HandleEvent(ev);
}

bool WindowedGame::Step(double seconds, bool swap) {
  {
    engine::FramePhases::Scope timed(engine::FramePhase::Host);
    PollEvents();
  }
  if (!open_) return false;
  runtime_.Frame(seconds);
  // A frame the same as the one on screen was not drawn: the screen keeps showing that one.
  engine::FramePhases::Scope timed(engine::FramePhase::Host);
  if (swap && render_->drewLastFrame()) window_->Swap();
  return true;
}

LocalAds& WindowedGame::InstallHouseAds() {
  LocalAds& ads = Services::InstallLocal(std::move(browser_));
  content::DressHouseAds(ads.widgets());
  runtime_.AddOverlay(&ads.overlay());
  return ads;
}

bool WindowedGame::StartPlaying() {
  ads_ = &InstallHouseAds();
  render_->SetSkipUnchangedFrames(true);
  return LoadFirstScene();
}

bool WindowedGame::Frame(double seconds) {
  if (StopRequested() || runtime_.quitRequested()) return false;
  if (hidden_) {
    // Nothing to draw for: keep answering the window and wait where the game was.
    PollEvents();
    return open_;
  }
  {
    engine::FramePhases::Scope timed(engine::FramePhase::Host);
    ads_->Tick(seconds);
  }
  if (!Step(seconds, true)) return false;
  engine::FramePhases::Scope timed(engine::FramePhase::Host);
  PaceAfterFrame(seconds);
  return true;
}

bool WindowedGame::InputPending() const {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool WindowedGame::ViewMoved() {
  // The view the frame was just drawn through: searching the scene for its camera again costs
  // a walk over every object, a fifth of a millisecond a frame on a big level in the page.
  const engine::Mat4& view = render_->lastViewMatrix();
  const bool moved = view != lastView_;
  lastView_ = view;
  return moved;
}

void WindowedGame::PaceAfterFrame(double seconds) {
  sinceInput_ += seconds;
  if (pixels_) {
    pixels_->SetMode(PixelScale::ModeFromSaved(SavedState::Read(SavedState::PixelMode)));
    const float scale = pixels_->Update(seconds);
    if (scale != window_->pixelScale()) {
      window_->SetPixelScale(scale);
      render_->ForceRedraw();
    }
  }
  engine::Scene* scene = runtime_.activeScene();
  FramePacing::Moment now;
  now.sceneName = scene ? std::string_view(scene->name()) : std::string_view();
  now.timeScale = engine::Time::timeScale();
  now.viewMoved = ViewMoved();
  // While riding every frame differs: spare it the fingerprint.
  render_->SetSkipUnchangedFrames(!FramePacing::Riding(now.sceneName, now.timeScale));
  now.sinceInput = sinceInput_;
  now.sinceSceneLoad = engine::Time::timeSinceLevelLoad();
  frameInterval_ = FramePacing::FrameInterval(now);
}

// Sleeps out the rest of the pacing's interval, waking at once for input.
void WindowedGame::WaitForNextFrame(double frameStartedSecondsAgo) {
  const double rest = frameInterval_ - frameStartedSecondsAgo;
  if (rest > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(rest * 1000.0));
}

int WindowedGame::Loop() {
  if (!options_.script.empty()) {
    std::fprintf(stderr, "ramprider: --script in a window needs --screenshot (or --headless)\n");
    return 2;
  }
  std::unique_ptr<StartupReport> startup;
  if (options_.startupReport) startup = std::make_unique<StartupReport>();
  if (!StartPlaying()) return 1;
  auto last = std::chrono::steady_clock::now();
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    const auto now = std::chrono::steady_clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!Frame(measured)) break;
    if (startup && startup->FrameDone(runtime_, runtime_.Layers())) break;
    // Without vsync the loop keeps to 60 frames a second itself.
    if (!window_->vsync())
      std::this_thread::sleep_until(now + std::chrono::duration<double>(kFrameCap));
    if (hidden_) SDL_WaitEventTimeout(nullptr, 100);
    WaitForNextFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count());
  }
  if (!startup) return 0;
  std::printf("%s\n", startup->Line().c_str());
  return startup->complete() ? 0 : 1;
}

int WindowedGame::Capture() {
  // A script needs the recording services for its read-outs and `complete-video`; otherwise
  // the picture shows what a player would see, house ads included.
  const bool scripted = !options_.script.empty();
  Services::Recording recording{};
  LocalAds* ads = nullptr;
  if (scripted) {
    recording = Services::InstallRecording();
  } else {
    ads = &InstallHouseAds();
  }
  if (!LoadFirstScene()) return 1;
  int rc = scripted ? RunScript(runtime_, options_, recording) : 0;
  const int more = options_.frames >= 0 ? options_.frames : (scripted ? 0 : 1);
  for (int i = 0; i < more && rc == 0; ++i) {
    if (ads) ads->Tick(kFrameCap);
    if (!Step(kFrameCap, false)) return 1;
  }
  if (rc != 0) return rc;
  std::string problem;
  if (render_->framesDrawn() == 0) problem = "no frame was drawn";
  if (problem.empty() && engine::FrameCapture::SavePng(options_.screenshot, window_->width(),
                                                       window_->height(), &problem))
    return 0;
  std::fprintf(stderr, "ramprider: screenshot failed: %s\n", problem.c_str());
  return 1;
}
