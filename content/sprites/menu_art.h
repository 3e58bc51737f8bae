// MenuArt: the interface pictures of the splash and menu screens, painted in code and kept
// once made (sprites are immutable, so every widget of the same look shares one).
//
// Panels and buttons are painted at the size they are shown, so their rounded corners are
// never stretched out of shape.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Sprite;
}

namespace content {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

enum class ButtonStyle { Primary, Secondary, Buy, Dark, Danger };
enum class Icon {
  None,
  Star,
  Info,
  Shield,
  Grid,
  Gift,
  Back,
  Left,
  Right,
  Check,
  Close,
  Coin,
  // The driving screen's controls.
  Throttle,
  Brake,
  HandBrake,
  Boost,
  Flip,
  HalfTurn,
  Hop,
  Pause,
  Play,
  Restart,
  Home,
  Music,
  Sound,
  Settings,
  Video,
  // Putting a fallen bike back on its wheels, the next camera view and the police lights.
  Upright,
  View,
  Siren
};

class MenuArt {
 public:
  MenuArt() = delete;

  // A raised rounded button face.
  static SpritePtr Button(ButtonStyle style, int width, int height);
  // A translucent rounded panel with a light frame (dialogs, cards, bars).
  static SpritePtr Panel(int width, int height, const engine::Vec4& tint);
  // A white icon drawn on a transparent square.
  static SpritePtr IconPicture(Icon icon, int size);
  static SpritePtr Coin(int size);
  static SpritePtr Star(int size, bool lit);
  // The lock overlay of a level entry: a dark veil over the whole entry with a padlock.
  static SpritePtr LockOverlay(int width, int height);
  // The face of a level entry of a mode (1: warm, 2: cool).
  static SpritePtr LevelTile(int mode, int width, int height);
  // The splash screen's picture: an evening sky, hills, a ramp and a rider mid-jump.
  static SpritePtr SplashBackground();
  // Variations of the same landscape at other times of day (0 is the splash's sunset, 1 a
  // blue noon, 2 a green dawn), for pictures that change.
  static SpritePtr Scenery(int variant);
  // Track and fill of a progress bar.
  static SpritePtr BarTrack(int width, int height);
  static SpritePtr BarFill(int width, int height);
  // The keyboard focus highlight: a bright rounded frame of the given size.
  static SpritePtr FocusFrame(int width, int height);
  // A settings switch: a rounded track with its knob at the right (on, green) or the left.
  static SpritePtr Switch(bool on, int width, int height);
  // A small dark pill behind a caption.
  static SpritePtr Pill(int width, int height);
  // A soft dark band that keeps white text readable over the 3D backdrop.
  static SpritePtr Shade(int width, int height, bool fromTop);

  static engine::Vec4 ButtonColor(ButtonStyle style);

 private:
  static SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& make);
};

}  // namespace content
