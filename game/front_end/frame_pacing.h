// FramePacing: how often a screen is drawn. A ride wants every frame the display gives (60 a
// second); a menu or a paused ride that nothing moves on looks the same at 30, for half the
// drawing, which on a phone is half of what the game costs its battery. A touch, a key or a
// moving view (the menu camera's glide between its views) brings back the full rate at once.
#pragma once

#include <string_view>

class FramePacing {
 public:
  static constexpr double kFullRateSeconds = 1.0 / 60.0;
  static constexpr double kIdleSeconds = 1.0 / 30.0;
  // After input the screen answers at the full rate for a while: buttons light up, panels
  // slide in, and the next press comes soon.
  static constexpr double kInputGraceSeconds = 0.75;
  // A scene that has just loaded still sets itself up (slide-ins, the camera's first glide).
  static constexpr double kLoadGraceSeconds = 1.0;

  struct Moment {
    std::string_view sceneName;
    float timeScale = 1.0f;
    bool viewMoved = false;  // the camera the screen is drawn through moved last frame
    double sinceInput = 1e9;
    double sinceSceneLoad = 1e9;
  };

  // The shortest time from one drawn frame to the next.
  static double FrameInterval(const Moment& now);
  // A level being ridden or replayed, not paused.
  static bool Riding(std::string_view sceneName, float timeScale);
};
