// PageRide: the page's benchmark ride, the counterpart of the desktop's windowed one
// (bench_render), so that scripts/bench can set the page's frame work beside the desktop's.
// The autoplay driver rides one level (started again each time it ends) and the page steps
// the game by the desktop benchmark's 1/60 s a frame, whatever its own frame rate: the work of
// a frame grows with the fixed physics steps in it, and a page drawing 10 frames a second on
// a software rasteriser would otherwise do six times the steps of the desktop's frame. After
// the same warm-up, the same number of frames is split by the same FrameSplit, on the page's
// clock (the page has no CPU clock); then the level starts again and, after the same warm-up,
// the same frames are timed by an AsideDrawingTimer, which reads that clock only a few times
// a frame.
#pragma once

#include <memory>
#include <string>

#include "bench/frame_split.h"
#include "bench/level_ride.h"

namespace engine {
class Runtime;
}

class PageRide {
 public:
  static constexpr int kWarmUpFrames = 5;

  // Rides `level`, then splits `frames` frames after the warm-up.
  PageRide(engine::Runtime& runtime, int level, int frames);
  PageRide(const PageRide&) = delete;
  PageRide& operator=(const PageRide&) = delete;

  // Loads the level with the driver in it; false when it did not load.
  bool Start();
  // The game time the page steps each frame of the ride by.
  static double FrameSeconds() { return LevelRide::kFrameSeconds; }
  // Around each of the page's frames: the split of the frame, and a new start once the level
  // has ended.
  void BeforeFrame();
  void AfterFrame();
  // JSON: {"frames" split so far, "done" once all were, "workUs" (the game's work aside
  // drawing, mean per frame), "workMedianUs" (its median), "fewReadsMedianUs" (the median of
  // the frames timed with few clock reads, 0 until they are), "stepsPerFrame", "rows" ([name,
  // figure, target] as the desktop benchmark prints them, named "level N frame, browser: ...")}.
  std::string Figures() const;
  // Whether both the split and the timer have all their frames.
  bool Done() const;

 private:
  int level_;
  int framesWanted_;
  LevelRide ride_;
  FrameSplit split_;
  std::unique_ptr<AsideDrawingTimer> fewReads_;  // after the split, until as many frames ran
  int warmUpLeft_ = kWarmUpFrames;
  bool splitting_ = false;
  bool splitDone_ = false;
};
