// WidgetKit: builds the repeated widget layouts of the game's screens (panels, labels,
// buttons with a label or an icon, dialogs) so that every screen looks and sounds alike.
//
// Every button the kit makes plays the screen's click sound before its action, and carries
// the action as its click handler, so a mouse click, a finger, a script's `click` and a
// keyboard shortcut all do the same thing.
#pragma once

#include <functional>
#include <string>

#include "content/sprites/menu_art.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace content {

// Where a widget goes: the point of its parent it hangs from (0..1 each axis, 0,0 the bottom
// left; the widget's own pivot is the same point of itself), its offset and size.
struct Place {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 position{0.0f};
  engine::Vec2 size{100.0f, 100.0f};
};

class WidgetKit {
 public:
  using Action = std::function<void()>;

  explicit WidgetKit(engine::Scene& scene) : scene_(scene) {}

  // The click sound every button plays first (the menu's sound manager, for instance).
  void SetClickSound(Action click) { click_ = std::move(click); }

  engine::Scene& scene() { return scene_; }

  // A canvas on a root object.
  engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
  // A grouping object spanning its parent (a screen).
  engine::GameObject* Screen(const std::string& name, engine::GameObject* parent, bool active);
  engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, const Place& at);
  engine::Image* Picture(const std::string& name, engine::GameObject* parent, const Place& at,
                         SpritePtr sprite, const engine::Color& color = engine::Color::White());
  engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& at,
                      const std::string& text, float fontSize,
                      const engine::Color& color = engine::Color::White(),
                      engine::TextAlignment alignment = engine::TextAlignment::Center);
  // A dark shade along the top or the bottom of the screen, `height` high and as wide as the
  // screen, that lets presses through: it keeps titles and captions readable over the scenery.
  engine::Image* EdgeShade(const std::string& name, engine::GameObject* parent, bool top,
                           float height);
  // A picture behind a whole screen: it keeps the reference area's proportions and grows to
  // cover any screen, losing what falls beyond the screen's edges.
  engine::Image* Backdrop(const std::string& name, engine::GameObject* parent, SpritePtr sprite);
  // A label with a dark copy behind it, for titles over busy pictures.
  engine::Text* Title(const std::string& name, engine::GameObject* parent, const Place& at,
                      const std::string& text, float fontSize);
  engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const Place& at,
                             ButtonStyle style, const std::string& label, Action action,
                             float fontSize = 34.0f);
  engine::Button* IconButton(const std::string& name, engine::GameObject* parent, const Place& at,
                             ButtonStyle style, Icon icon, Action action);
  // A dialog: a veil over the whole screen that takes every press, a centred panel of `size`
  // and its title at the top. Returns the veil (the object to show and hide); the panel is
  // its child "Panel".
  engine::GameObject* Dialog(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                             const std::string& title, bool active);
  // The coin counter: a coin picture and the balance text beside it.
  engine::Text* CoinCounter(const std::string& name, engine::GameObject* parent, const Place& at);

  void Bind(engine::Button* button, Action action);

 private:
  engine::Scene& scene_;
  Action click_;
};

// The keyboard's way into a screen: a focus highlight on top of `canvas` that the arrow keys
// move between its buttons (see KeyboardFocus).
void BuildKeyboardFocus(WidgetKit& kit, engine::GameObject* canvas);

// The short side of every button: a thumb wants 48 CSS px, and a phone 390 px high shows the
// 720 high canvas at 0.54, so 89 would just do; 90 keeps a pixel to spare.
inline constexpr float kThumbSide = 90.0f;

// Shorthands for anchors.
namespace anchor {
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
}  // namespace anchor

}  // namespace content
