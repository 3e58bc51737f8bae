// StartupReport: how long the game takes from the start of its process to the first main-menu
// frame that takes input (`ramprider --startup-report`, for benchmarks), and what that time is
// made of.
//
// The frame loop calls FrameDone after every frame it has drawn. The report marks the end of
// the first frame (the splash screen is up), the frame in which the main menu replaced the
// splash (and how long that scene load took), and the first frame after which a tap would
// press one of the menu's buttons. The splash screen waits on purpose (a couple of seconds of
// game time after it starts, longer on a first launch while the consent dialog is up); that
// wait is the time between the end of the first frame and the start of the menu's load, and
// the report gives the total with and without it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

class StartupReport {
 public:
  StartupReport();
  ~StartupReport();
  StartupReport(const StartupReport&) = delete;
  StartupReport& operator=(const StartupReport&) = delete;

  // Past this many seconds after the process started the report gives up (a first launch
  // whose consent dialog nobody answers never reaches the menu).
  static constexpr double kGiveUpSeconds = 60.0;

  // After each frame, with the scenes a tap reaches (bottom first). True once the main menu
  // takes input (the report is complete) or the report has given up.
  bool FrameDone(engine::Runtime& runtime, const std::vector<engine::Scene*>& layers);
  bool complete() const { return interactiveAt_ >= 0.0; }
  // "startup: first frame 180 ms, ..." with every figure in milliseconds.
  std::string Line() const;

  // Seconds since the kernel started this process (to its clock tick, 1/100 s on Linux), or
  // since the report was made where that cannot be read.
  static double SecondsSinceProcessStart();

 private:
  static bool MenuTakesInput(const engine::Scene& scene, const std::vector<engine::Scene*>& layers);

  double firstFrameAt_ = -1.0;
  double menuLoadedAt_ = -1.0;  // end of the frame that loaded the menu
  double menuLoadSeconds_ = 0.0;
  double interactiveAt_ = -1.0;
};
