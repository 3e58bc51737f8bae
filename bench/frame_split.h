// FrameSplit: where the CPU time of a benchmark run's frames went, from the engine's
// frame-phase timer,
// in the groups the performance table shows: Bullet's step, the game's physics-step code (the
// fixed-step hooks, the wheel model, contacts and their callbacks, the bodies handed to and
// from Bullet), frame updates and sequences, drawing, and the autoplay driver that rides the
// level (a tool, counted apart from the game's frame). Scene loads are left out: they are
// measured on their own.
//
// Around each measured frame: BeginFrame, the frame, EndFrame. Report prints "row: name |
// figure | target" lines that scripts/bench puts in its table; Rows hands the same rows to a
// caller that prints them elsewhere (the page's benchmark ride, through its driver).
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/frame_phases.h"

class FrameSplit {
 public:
  using Phases = std::vector<engine::FramePhase>;
  static inline const Phases kBullet = {engine::FramePhase::BulletStep};
  static inline const Phases kGamePhysics = {
      engine::FramePhase::FixedStep, engine::FramePhase::FixedHooks, engine::FramePhase::Wheels,
      engine::FramePhase::Contacts, engine::FramePhase::BodySync};
  static inline const Phases kFrameUpdates = {
      engine::FramePhase::Update, engine::FramePhase::Sequences, engine::FramePhase::LateUpdate,
      engine::FramePhase::EndOfFrame};
  static inline const Phases kDrawing = {engine::FramePhase::Render};
  static inline const Phases kDriver = {engine::FramePhase::Driver};
  static inline const Phases kHost = {engine::FramePhase::Host};
  static inline const Phases kAsideDrawing = {
      engine::FramePhase::BulletStep, engine::FramePhase::FixedStep, engine::FramePhase::FixedHooks,
      engine::FramePhase::Wheels,     engine::FramePhase::Contacts,  engine::FramePhase::BodySync,
      engine::FramePhase::Update,     engine::FramePhase::Sequences, engine::FramePhase::LateUpdate,
      engine::FramePhase::EndOfFrame};

  // The phases are timed on the calling thread's CPU clock by default: the split is CPU time,
  // which a busy machine's other processes or the GPU driver's own threads do not inflate (a
  // clock read costs a system call, a fraction of a microsecond a phase). The page has no CPU
  // clock and passes its own.
  explicit FrameSplit(engine::FramePhases::Clock clock = &ThreadCpuSeconds) {
    engine::FramePhases::SetClock(clock);
    engine::FramePhases::Enable(true);
  }
  ~FrameSplit() {
    engine::FramePhases::Enable(false);
    engine::FramePhases::SetClock(nullptr);
  }

  static double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  // The wall clock, for a split that compares with the page's (which has no other).
  static double SteadySeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  static double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  FrameSplit(const FrameSplit&) = delete;
  FrameSplit& operator=(const FrameSplit&) = delete;

  void BeginFrame() { engine::FramePhases::Reset(); }
  void EndFrame() {
    Frame f{};
    for (size_t i = 0; i < f.size(); ++i)
      f[i] = engine::FramePhases::Seconds(static_cast<engine::FramePhase>(i));
    frames_.push_back(f);
    physicsSteps_ += engine::FramePhases::Entries(engine::FramePhase::BulletStep);
  }
  size_t frames() const { return frames_.size(); }
  // Fixed physics steps per frame: the work of a frame grows with them, so two splits compare
  // only at the same frame time (0.83 at 1/60 s frames and 50 steps a second).
  double StepsPerFrame() const {
    return frames_.empty()
               ? 0.0
               : static_cast<double>(physicsSteps_) / static_cast<double>(frames_.size());
  }

  double MeanMicros(const Phases& phases) const {
    if (frames_.empty()) return 0.0;
    double sum = 0.0;
    for (const Frame& f : frames_) sum += Sum(f, phases);
    return sum / static_cast<double>(frames_.size()) * 1e6;
  }
  // The frame time below which `fraction` of the frames fall (nearest rank).
  double PercentileMicros(const Phases& phases, double fraction) const {
    if (frames_.empty()) return 0.0;
    std::vector<double> each;
    each.reserve(frames_.size());
    for (const Frame& f : frames_) each.push_back(Sum(f, phases));
    std::sort(each.begin(), each.end());
    size_t rank = static_cast<size_t>(fraction * static_cast<double>(each.size()));
    return each[std::min(rank, each.size() - 1)] * 1e6;
  }

  struct TableRow {
    std::string name, figure, target;
  };
  // The table rows of the split, per frame, named after `label` ("level 8 frame").
  std::vector<TableRow> Rows(const std::string& label, bool withDrawing) const {
    using P = engine::FramePhase;
    std::vector<TableRow> rows;
    char steps[32];
    std::snprintf(steps, sizeof steps, "%.2f", StepsPerFrame());
    rows.push_back({label + ": fixed physics steps per frame", steps, ""});
    rows.push_back({label + ": Bullet step", Micros(MeanMicros(kBullet)), ""});
    rows.push_back({label + ": game physics-step code",
                    Micros(MeanMicros(kGamePhysics)) + " (hooks " +
                        Micros(MeanMicros({P::FixedHooks})) + ", wheels " +
                        Micros(MeanMicros({P::Wheels})) + ", contacts " +
                        Micros(MeanMicros({P::Contacts})) + ", bodies " +
                        Micros(MeanMicros({P::BodySync})) + ")",
                    ""});
    rows.push_back({label + ": frame updates and sequences",
                    Micros(MeanMicros(kFrameUpdates)) + " (updates " +
                        Micros(MeanMicros({P::Update})) + ", sequences " +
                        Micros(MeanMicros({P::Sequences})) + ", late updates " +
                        Micros(MeanMicros({P::LateUpdate})) + ", end of frame " +
                        Micros(MeanMicros({P::EndOfFrame})) + ")",
                    ""});
    if (withDrawing)
      rows.push_back({label + ": drawing (the game's thread)", Micros(MeanMicros(kDrawing)), ""});
    rows.push_back(
        {label + ": the autoplay driver (not the game's)", Micros(MeanMicros(kDriver)), ""});
    if (MeanMicros(kHost) > 0.0)
      rows.push_back({label + ": the window's own work around the frame (events, pacing)",
                      Micros(MeanMicros(kHost)), ""});
    rows.push_back({label + ": the game's CPU work aside drawing", AsideDrawingFigure(), "< 4 ms"});
    return rows;
  }
  // The frame's work aside drawing: mean, median and 99th percentile, and the frames split.
  std::string AsideDrawingFigure() const {
    return Micros(MeanMicros(kAsideDrawing)) + " mean, " +
           Micros(PercentileMicros(kAsideDrawing, 0.5)) + " median, " +
           Micros(PercentileMicros(kAsideDrawing, 0.99)) + " p99 (" +
           std::to_string(frames_.size()) + " frames)";
  }
  void Report(const std::string& label, bool withDrawing) const {
    for (const TableRow& r : Rows(label, withDrawing)) Row(r.name, r.figure, r.target);
  }

  static void Row(const std::string& name, const std::string& figure, const std::string& target) {
    std::printf("row: %s | %s | %s\n", name.c_str(), figure.c_str(), target.c_str());
  }
  static std::string Micros(double us) {
    char text[32];
    std::snprintf(text, sizeof text, us >= 1000.0 ? "%.2f ms" : "%.0f us",
                  us >= 1000.0 ? us / 1000.0 : us);
    return text;
  }

 private:
  using Frame = std::array<double, engine::FramePhases::kPhaseCount>;
  static double Sum(const Frame& f, const Phases& phases) {
    double s = 0.0;
    for (engine::FramePhase p : phases) s += f[static_cast<size_t>(p)];
    return s;
  }
  std::vector<Frame> frames_;
  long physicsSteps_ = 0;
};

// AsideDrawingTimer: the game's work aside drawing in each frame with a handful of clock reads
// (the frame's start and end, and the drawing, the driver, any scene load and the window's or
// page's own work around the frame, which are taken off), where FrameSplit reads the clock at
// every phase. The clock's own cost then hardly
// counts, which matters when two sides that read different clocks are set side by side (the
// page's performance.now() through JavaScript against the desktop's clock in user space).
class AsideDrawingTimer {
 public:
  explicit AsideDrawingTimer(engine::FramePhases::Clock clock) : clock_(clock) {
    engine::FramePhases::SetClock(clock);
    engine::FramePhases::EnableOnly(kTakenOff);
  }
  ~AsideDrawingTimer() {
    engine::FramePhases::Enable(false);
    engine::FramePhases::SetClock(nullptr);
  }
  AsideDrawingTimer(const AsideDrawingTimer&) = delete;
  AsideDrawingTimer& operator=(const AsideDrawingTimer&) = delete;

  void BeginFrame() {
    engine::FramePhases::Reset();
    start_ = clock_();
  }
  void EndFrame() {
    double seconds = clock_() - start_;
    for (engine::FramePhase p : kTakenOff) seconds -= engine::FramePhases::Seconds(p);
    micros_.push_back(seconds * 1e6);
  }
  size_t frames() const { return micros_.size(); }
  double PercentileMicros(double fraction) const {
    if (micros_.empty()) return 0.0;
    std::vector<double> sorted = micros_;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = static_cast<size_t>(fraction * static_cast<double>(sorted.size()));
    return sorted[std::min(rank, sorted.size() - 1)];
  }
  std::string Figure() const {
    return FrameSplit::Micros(PercentileMicros(0.5)) + " median, " +
           FrameSplit::Micros(PercentileMicros(0.99)) + " p99 (" + std::to_string(micros_.size()) +
           " frames)";
  }

 private:
  static constexpr std::initializer_list<engine::FramePhase> kTakenOff = {
      engine::FramePhase::Render, engine::FramePhase::Driver, engine::FramePhase::SceneLoad,
      engine::FramePhase::Host};
  engine::FramePhases::Clock clock_;
  double start_ = 0.0;
  std::vector<double> micros_;
};
