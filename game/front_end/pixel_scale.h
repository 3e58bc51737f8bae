// PixelScale: how many device pixels each CSS pixel of the page is drawn with. A phone's
// screen has two to three device pixels per CSS pixel, and drawing them all costs its GPU six
// to nine times the pixels of the page's size every frame, menus included.
//
// The player's setting ("PixelMode") picks the rule: Sharp draws every device pixel, Battery
// one per CSS pixel, and Auto starts at 1.5 (or the screen's ratio, if lower) and follows the
// frame times: a stretch of frames that miss the 60 Hz budget steps the scale down, a long
// stretch that holds it steps it up again, never below one device pixel per CSS pixel nor past
// the screen's own. A scale that proved too much is not tried again for a while, so the page
// does not swing between two sizes.
#pragma once

#include <cstdint>

class PixelScale {
 public:
  enum class Mode : int32_t { Auto = 0, Sharp = 1, Battery = 2 };
  static constexpr int kModes = 3;

  // Tuning of the Auto rule.
  static constexpr float kStartScale = 1.5f;  // sharp enough on a phone, 1/4 of DPR 3's pixels
  static constexpr float kStep = 0.25f;       // one step changes the pixels by about a third
  static constexpr double kBudgetSeconds = 1.0 / 60.0;
  static constexpr double kLongFrame = 1.25;     // of the budget: a frame under 48 per second
  static constexpr double kRoomyFrame = 1.08;    // of the budget: vsync held, with its jitter
  static constexpr int kFramesToLower = 45;      // 3/4 s of long frames
  static constexpr int kFramesToRaise = 300;     // 5 s of held frames
  static constexpr double kRetrySeconds = 30.0;  // before a scale that was too much is tried again
  static constexpr double kHitchSeconds = 0.1;   // a longer frame is a load, not the drawing

  // `devicePixelRatio` below 1 is taken as 1.
  PixelScale(float devicePixelRatio, Mode mode);

  // A saved value that is not a mode reads as Auto.
  static Mode ModeFromSaved(int32_t saved);
  static const char* Label(Mode mode);
  // The setting's next choice, round the three.
  static Mode Next(Mode mode);

  void SetMode(Mode mode);
  void SetDevicePixelRatio(float ratio);
  // One frame of `frameSeconds` (the measured time since the last); returns the scale to draw
  // the next frame at.
  float Update(double frameSeconds);

  float scale() const { return scale_; }
  Mode mode() const { return mode_; }

 private:
  void Restart();
  float Clamp(float scale) const;

  float ratio_;
  Mode mode_;
  float scale_ = 1.0f;
  double windowSeconds_ = 0.0;  // the frames since the scale last changed
  int windowFrames_ = 0;
  float tooMuch_ = 0.0f;  // a scale that ran long; 0 when none
  double sinceTooMuch_ = 0.0;
};
