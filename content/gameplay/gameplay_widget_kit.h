// GameplayWidgetKit: the few widget shapes the gameplay screens are made of (a placed rect, a
// tinted panel, a text, a button with its label, a held pedal), so the screens are laid out with
// one call per widget and every button of the game looks and answers alike.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
class Text;
class Image;
class Button;
class Sprite;
}  // namespace engine

namespace content {

class GameplayWidgetKit {
 public:
  static const engine::Color kPanel;
  static const engine::Color kButton;
  static const engine::Color kButtonHeld;
  static const engine::Color kAccent;

  explicit GameplayWidgetKit(engine::Scene& scene) : scene_(scene) {}

  // A rect anchored (and pivoted) at `anchor` of its parent.
  engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) const;
  engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color) const;
  // A text filling `on`'s rect.
  engine::Text* Label(engine::GameObject* on, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::White()) const;
  // A clickable button with a centred label; `onClick` may be empty.
  engine::Button* LabelledButton(const std::string& name, engine::Transform* parent,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                 const std::string& label, std::function<void()> onClick,
                                 engine::Key key = engine::Key::Unknown) const;
  // A press-and-hold control: `onHold(true)` on press, `onHold(false)` on release. It lights
  // up while held.
  engine::Button* HoldButton(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             const std::string& label, std::function<void(bool)> onHold,
                             engine::Key key = engine::Key::Unknown) const;

  engine::Scene& scene() const { return scene_; }

 private:
  engine::Scene& scene_;
};

}  // namespace content
