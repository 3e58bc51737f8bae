// DialogPanel: one modal dialog of the gameplay screens, drawn as the menu's dialogs are: a
// dimmed veil over the whole canvas (so nothing behind it can be pressed), a rounded panel
// with its title at the top, and texts, pictures and buttons placed on the panel. The dialog starts
// hidden; the level controller shows it. Buttons hang directly under the dialog, so a script or
// test reaches them as "Canvas/<Dialog>/<Button>".
#pragma once

#include <functional>
#include <string>

#include "content/gameplay/gameplay_widget_kit.h"
#include "content/widgets/widget_kit.h"

namespace content {

class DialogPanel {
 public:
  DialogPanel(const GameplayWidgetKit& kit, engine::Transform* canvas, const std::string& name,
              const std::string& title, engine::Vec2 size = {640.0f, 420.0f});

  engine::GameObject* root() const { return root_; }
  engine::GameObject* panel() const { return panel_; }

  // Positions are offsets from the panel's centre.
  engine::Text* AddText(const std::string& name, const std::string& text, engine::Vec2 position,
                        float fontSize, engine::Vec2 size = {560.0f, 60.0f}) const;
  engine::Button* AddButton(const std::string& name, const std::string& label,
                            engine::Vec2 position, std::function<void()> onClick,
                            engine::Vec2 size = {240.0f, kThumbSide},
                            engine::Key key = engine::Key::Unknown,
                            ButtonStyle style = ButtonStyle::Secondary) const;
  engine::Button* AddIconButton(const std::string& name, Icon icon, const std::string& caption,
                                engine::Vec2 position, std::function<void()> onClick,
                                engine::Vec2 size, ButtonStyle style = ButtonStyle::Dark) const;
  // A flat rect of one colour (a bar's track or fill).
  engine::Image* AddImage(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) const;
  engine::Image* AddPicture(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                            SpritePtr sprite) const;

 private:
  const GameplayWidgetKit& kit_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* panel_ = nullptr;
};

}  // namespace content
