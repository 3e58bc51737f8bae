// PageRide: the page's benchmark ride. The autoplay driver rides one level in the page (restarted
// each time it ends) while the frame-phase timer splits each frame into the game's own work and
// its drawing calls, so scripts/bench can set the page's frame work beside the desktop's.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

class PageRide {
 public:
  PageRide(engine::Runtime& runtime, int level);
  ~PageRide();
  PageRide(const PageRide&) = delete;
  PageRide& operator=(const PageRide&) = delete;

  // Loads the level with the driver in it; false when it did not load.
  bool Start();
  // After each frame: adds the frame's split and starts the level again once it has ended.
  void AfterFrame();
  // {"frames", "workMs", "drawMs"}: frames ridden and the mean milliseconds of the game's work
  // aside drawing and of its drawing calls; the counts start again.
  std::string TakeFigures();

 private:
  engine::Runtime& runtime_;
  int level_;
  int coinsAtStart_ = 0;
  long frames_ = 0;
  double workSeconds_ = 0.0;
  double drawSeconds_ = 0.0;
};
