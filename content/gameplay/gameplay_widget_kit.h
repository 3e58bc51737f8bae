// GameplayWidgetKit: the few widget shapes the gameplay screens are made of (a placed rect, a
// rounded translucent panel, a flat bar, a text, a button with a label or a drawn icon, a held
// pedal), painted as the menus are (MenuArt), so the screens are laid out with one call per
// widget and every button of the game looks and answers alike.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/sprites/menu_art.h"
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
  // The tint of the driving screen's panels and of the dialogs' panels.
  static const engine::Vec4 kPanelTint;
  static const engine::Vec4 kDialogTint;
  static const engine::Color kAccent;
  static const engine::Color kSoftText;
  // What a held control's face is multiplied by, so it lights up under the thumb.
  static const engine::Color kHeldTint;

  explicit GameplayWidgetKit(engine::Scene& scene) : scene_(scene) {}

  // The gameplay buttons' click, for widgets made by another kit on these screens.
  static void PlayClick();

  // A rect anchored (and pivoted) at `anchor` of its parent.
  engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) const;
  // A rounded, translucent panel of the menus' kind.
  engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size,
                       const engine::Vec4& tint = kPanelTint) const;
  // A flat rect of one colour (veils, bars and their fills).
  engine::Image* Flat(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, engine::Color color) const;
  engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, SpritePtr sprite) const;
  // A text filling `on`'s rect.
  engine::Text* Label(engine::GameObject* on, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::White()) const;
  // A clickable button with a centred label; `onClick` may be empty.
  engine::Button* LabelledButton(const std::string& name, engine::Transform* parent,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                 const std::string& label, std::function<void()> onClick,
                                 engine::Key key = engine::Key::Unknown,
                                 ButtonStyle style = ButtonStyle::Secondary) const;
  // A clickable button showing a drawn icon, with a small caption under it when `caption` is
  // not empty.
  engine::Button* IconButton(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             Icon icon, const std::string& caption, std::function<void()> onClick,
                             engine::Key key = engine::Key::Unknown,
                             ButtonStyle style = ButtonStyle::Dark) const;
  // A press-and-hold control with an icon: `onHold(true)` on press, `onHold(false)` on release.
  // It lights up while held.
  engine::Button* HoldButton(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             Icon icon, const std::string& caption,
                             std::function<void(bool)> onHold,
                             engine::Key key = engine::Key::Unknown,
                             ButtonStyle style = ButtonStyle::Dark) const;

  engine::Scene& scene() const { return scene_; }

 private:
  engine::Button* Face(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, ButtonStyle style,
                       engine::Key key) const;

  engine::Scene& scene_;
};

}  // namespace content
