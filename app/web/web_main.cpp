// The browser build's entry point. The page (index.html) mounts the saved data from IndexedDB,
// then runs main(), which opens the game on the page's canvas and hands its frame loop to the
// browser's animation frames: main() returns at once and the game lives on in `page`.
//
// A few functions are exported to the page: what to do when it is hidden or a touch is
// cancelled, and, for the
// browser tests and figures, where a widget is on the screen (so that a test taps it like a
// player) and how long the game's last frame took.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/level_sharing.h"
#include "app/startup_report.h"
#include "app/web/page_browser.h"
#include "app/web/page_ride.h"
#include "app/web/page_storage.h"
#include "app/windowed_game.h"
#include "content/editor/player_level_store.h"
#include "content/editor_ui/editor_session.h"
#include "content/scenes/build_list.h"
#include "engine/core/folder_lock.h"
#include "engine/core/frame_phases.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/game_window.h"
#include "engine/render/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace {

struct Page {
  std::unique_ptr<engine::LogFile> log;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<WindowedGame> game;
  PageStorage storage;
  StartupReport startup;
  bool menuReported = false;
  std::unique_ptr<PageRide> ride;  // the benchmark's ride, when one was asked for
  double lastFrameAt = 0.0;
  double frameSeconds = 0.0;  // the game's own time in the last frame, for the page's figures
  double framesRun = 0;       // frames the game has run (not those the pacing let pass)
};

Page* page = nullptr;

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

void ReportMenuInteractive() {
  if (page->menuReported || !page->startup.FrameDone(*page->runtime, page->runtime->Layers()))
    return;
  page->menuReported = true;
  const std::string line = page->startup.Line();
  EM_ASM(
      {
        if (Module.onMenuInteractive) Module.onMenuInteractive(UTF8ToString($0));
      },
      line.c_str());
}

// Animation frames come at the display's rate; a screen that the pacing lets rest skips
// those that come sooner than its interval (with a few milliseconds' slack for the display's
// jitter), unless input is waiting.
constexpr double kPacingSlackSeconds = 0.005;

void OneFrame() {
  const double start = NowSeconds();
  const double measured = start - page->lastFrameAt;
  if (!page->ride && measured < page->game->FrameInterval() - kPacingSlackSeconds &&
      !page->game->InputPending())
    return;
  page->lastFrameAt = start;
  const bool wasDirty = engine::Prefs().dirty();
  if (page->ride) page->ride->BeforeFrame();
  const bool playing = page->game->Frame(page->ride ? PageRide::FrameSeconds() : measured);
  {
    engine::FramePhases::Scope timed(engine::FramePhase::Host);
    page->frameSeconds = NowSeconds() - start;
    ++page->framesRun;
    page->storage.AfterFrame(wasDirty, engine::Prefs().dirty(), measured);
  }
  if (page->ride) page->ride->AfterFrame();
  if (!page->menuReported) ReportMenuInteractive();
  if (playing) return;
  // The game asked to quit (the main menu's exit): keep what was saved and say so.
  emscripten_cancel_main_loop();
  PageStorage::FlushNow();
  EM_ASM({
    if (Module.onGameOver) Module.onGameOver();
  });
}

std::string DescribeWidget(const engine::GameObject& object) {
  const engine::UIRect::Area area = engine::UIRect::AreaOf(&object);
  int w = 0, h = 0;
  SDL_GetWindowSize(page->game->window().sdl(), &w, &h);
  // Canvas y runs up from the bottom; the page's y runs down from the top.
  const engine::Vec2 topLeft = engine::Canvas::CanvasToWindow({area.min.x, area.max.y}, w, h);
  const engine::Vec2 bottomRight = engine::Canvas::CanvasToWindow({area.max.x, area.min.y}, w, h);
  nlohmann::json out = {{"x", topLeft.x},
                        {"y", topLeft.y},
                        {"width", bottomRight.x - topLeft.x},
                        {"height", bottomRight.y - topLeft.y}};
  // A labelled widget (a button, a counter) carries its text on a child, as scripts read it.
  const auto* text = object.GetComponent<engine::Text>();
  if (!text) text = object.GetComponentInChildren<engine::Text>(true);
  if (text) out["text"] = text->text;
  // A held control says so, so a test can tell that each of several fingers reached its button.
  if (const auto* button = object.GetComponent<engine::Button>()) {
    out["pressed"] = button->isPressed();
    out["interactable"] = button->CanBePressed();
  }
  return out.dump();
}

// A level shared as a link ("...#level=CODE") goes to MY LEVELS before the menu opens; the
// page shows what became of it.
void ImportLevelFromAddress() {
  const std::string link =
      emscripten_run_script_string("Module.takeLevelLink ? Module.takeLevelLink() : ''");
  if (link.empty()) return;
  const LevelImport imported = ImportSharedLevel(link);
  if (imported.added)
    engine::Log::Info("level link: " + imported.message);
  else
    engine::Log::Warning("level link: " + imported.message);
  EM_ASM(
      {
        if (Module.onLevelImported) Module.onLevelImported(UTF8ToString($0));
      },
      imported.message.c_str());
}

int WindowSize(bool width) {
  return width ? EM_ASM_INT({ return window.innerWidth; })
               : EM_ASM_INT({ return window.innerHeight; });
}

}  // namespace

extern "C" {

// The page is being hidden or closed: write and sync what is pending, and stop drawing.
EMSCRIPTEN_KEEPALIVE void ramprider_page_hidden() {
  if (!page) return;
  PageStorage::FlushNow();
  page->game->SetHidden(true);
  emscripten_pause_main_loop();
}

// The address's fragment changed while the game runs (a level link opened in its tab).
EMSCRIPTEN_KEEPALIVE void ramprider_level_link() {
  if (page) ImportLevelFromAddress();
}

// The page shows again: the game goes on where it was, without the hidden time.
EMSCRIPTEN_KEEPALIVE void ramprider_page_shown() {
  if (!page) return;
  page->game->SetHidden(false);
  page->lastFrameAt = NowSeconds();
  emscripten_resume_main_loop();
}

// The page's drawing size and pacing, for the browser tests: the canvas's pixels, its CSS
// size, the screen's devicePixelRatio and the scale the game draws at.
EMSCRIPTEN_KEEPALIVE const char* ramprider_pixels() {
  static std::string answer;
  answer = "null";
  if (!page) return answer.c_str();
  int cssW = 0, cssH = 0;
  SDL_GetWindowSize(page->game->window().sdl(), &cssW, &cssH);
  const nlohmann::json out = {{"width", page->game->window().width()},
                              {"height", page->game->window().height()},
                              {"cssWidth", cssW},
                              {"cssHeight", cssH},
                              {"devicePixelRatio", page->game->window().devicePixelRatio()},
                              {"scale", page->game->window().pixelScale()},
                              {"frameInterval", page->game->FrameInterval()}};
  answer = out.dump();
  return answer.c_str();
}

// The browser cancelled the touch `identifier` (its Touch.identifier). The page keeps the
// cancel from SDL, which would report it as a lift and so as a tap; queued in order with the
// touch's earlier events, it lets go of the touch's button without pressing it.
EMSCRIPTEN_KEEPALIVE void ramprider_touch_cancelled(int identifier) {
  if (page) engine::SdlInput::PushFingerCancel(identifier);
}

// What a test needs to tap a widget like a player and read it: a JSON object with the widget's
// area in CSS pixels from the canvas's top left ("x", "y", "width", "height"), its "text"
// when it shows one and, for a button, whether a pointer holds it ("pressed"), or "null" when no
// active widget has that path in the game's scene or an overlay (the top one first, as a tap).
EMSCRIPTEN_KEEPALIVE const char* ramprider_inspect(const char* path) {
  static std::string answer;
  answer = "null";
  if (!page || !path) return answer.c_str();
  const std::vector<engine::Scene*> layers = page->runtime->Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    engine::GameObject* object = *it ? (*it)->Find(path, false) : nullptr;
    if (!object || !object->activeInHierarchy() || !engine::UIRect::CanvasOf(object)) continue;
    answer = DescribeWidget(*object);
    break;
  }
  return answer.c_str();
}

// Milliseconds of the game's own work in the last frame (its update and its drawing calls).
EMSCRIPTEN_KEEPALIVE double ramprider_last_frame_ms() {
  return page ? page->frameSeconds * 1000.0 : 0.0;
}

// How many frames the game has run since the page opened: a figure of the frames' pace counts
// the animation frames in which this moved.
EMSCRIPTEN_KEEPALIVE double ramprider_frames_run() {
  return page ? page->framesRun : 0.0;
}

// Benchmarks: from the next frame on the autoplay driver rides `level` (again each time it
// ends) in frames of 1/60 s of game time, and `frames` of them are split after a warm-up; 1
// when it loaded.
EMSCRIPTEN_KEEPALIVE int ramprider_bench_ride(int level, int frames) {
  if (!page) return 0;
  page->ride.reset();  // the frame-phase timer is the old ride's until it has gone
  page->ride = std::make_unique<PageRide>(*page->runtime, level, frames);
  return page->ride->Start() ? 1 : 0;
}

// The ride's figures so far (see PageRide::Figures), or "null" without a ride.
EMSCRIPTEN_KEEPALIVE const char* ramprider_bench_figures() {
  static std::string answer;
  answer = page && page->ride ? page->ride->Figures() : "null";
  return answer.c_str();
}

}  // extern "C"

int main() {
  const std::filesystem::path dataDir = PageStorage::kDataDir;
  if (!UseDataFolder(dataDir)) return 2;

  page = new Page;
  auto lock = std::make_unique<engine::FolderLock>(dataDir);
  page->log = KeepLogInDataFolder(*lock);
  page->runtime = std::make_unique<engine::Runtime>(
      engine::Preferences::OpenFile(dataDir / "preferences.json", std::move(lock)));
  content::RegisterScenes(*page->runtime);
  // The page's saved data reaches IndexedDB only when synced: a level saved is synced at once.
  content::PlayerLevelStore::SetAfterWrite(&PageStorage::Sync);
  ImportLevelFromAddress();
  // The editor's share links open this very page.
  content::EditorSession::SetPageAddress(
      emscripten_run_script_string("location.href.split('#')[0]"));
  AppOptions options;
  options.windowWidth = WindowSize(true);
  options.windowHeight = WindowSize(false);
  page->game =
      std::make_unique<WindowedGame>(*page->runtime, options, std::make_unique<PageBrowser>());
  if (int rc = page->game->Begin(); rc != 0) return rc;
  page->lastFrameAt = NowSeconds();
  emscripten_set_main_loop(OneFrame, 0, false);
  return 0;
}
