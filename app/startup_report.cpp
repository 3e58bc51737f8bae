#include "app/startup_report.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/frame_phases.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/state/game_constants.h"

namespace {

double BootClockSeconds() {
  timespec now{};
  // Where there is no boot clock (the browser) the monotonic one serves: the times then count
  // from the program's start, as there is no process start to read either.
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The process's start in seconds of the boot clock: field 22 of /proc/self/stat, in clock
// ticks. The command name (field 2) may hold spaces, so the fields are counted after its ')'.
double ProcessStartBootSeconds() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Field 3 (the state) is the first after the name; the start time is field 22.
  for (int i = 3; i < 22; ++i) fields >> field;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1.0;
  const long perSecond = sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(perSecond) : -1.0;
}

const double g_reportMade = BootClockSeconds();

std::string Ms(double seconds, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, seconds * 1000.0);
  return text;
}

}  // namespace

double StartupReport::SecondsSinceProcessStart() {
  static const double start = [] {
    const double s = ProcessStartBootSeconds();
    return s >= 0.0 ? s : g_reportMade;
  }();
  return BootClockSeconds() - start;
}

StartupReport::StartupReport() {
  engine::FramePhases::Enable(true);
  engine::FramePhases::Reset();
}

StartupReport::~StartupReport() {
  engine::FramePhases::Enable(false);
}

bool StartupReport::FrameDone(engine::Runtime& runtime, const std::vector<engine::Scene*>& layers) {
  const double now = SecondsSinceProcessStart();
  const double loadSeconds = engine::FramePhases::Seconds(engine::FramePhase::SceneLoad);
  engine::FramePhases::Reset();
  if (firstFrameAt_ < 0.0) firstFrameAt_ = now;
  const engine::Scene* scene = runtime.activeScene();
  const bool onMenu = scene && scene->name() == GameConstants::MainMenuScene;
  if (onMenu && menuLoadedAt_ < 0.0) {
    menuLoadedAt_ = now;
    menuLoadSeconds_ = loadSeconds;
  }
  if (onMenu && !complete() && MenuTakesInput(*scene, layers)) interactiveAt_ = now;
  return complete() || now > kGiveUpSeconds;
}

bool StartupReport::MenuTakesInput(const engine::Scene& scene,
                                   const std::vector<engine::Scene*>& layers) {
  for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
    if (!button->CanBePressed()) continue;
    const engine::UIRect::Area area = engine::UIRect::AreaOf(button->gameObject());
    if (engine::PointerDispatcher::HitTest(area.center(), layers) == button) return true;
  }
  return false;
}

std::string StartupReport::Line() const {
  if (!complete())
    return "startup: the main menu took no input within " + Ms(kGiveUpSeconds) +
           " ms of the process start";
  // From the end of the first frame to the start of the menu's load the splash only waits.
  const double wait = menuLoadedAt_ - menuLoadSeconds_ - firstFrameAt_;
  return "startup: first frame " + Ms(firstFrameAt_) + " ms, main menu load " +
         Ms(menuLoadSeconds_, 1) + " ms, first interactive menu frame " + Ms(interactiveAt_) +
         " ms, splash wait " + Ms(wait) + " ms, without the wait " + Ms(interactiveAt_ - wait) +
         " ms (after process start)";
}
