/*
 * Builds a hidden dialog from the widget kit: a veil as root, a panel on it, then the title. The
 * Add methods hang further widgets on the same root, in front of the panel. The object is only a
 * builder: it has no cleanup of its own, so the widgets stay in the scene after it goes out of
 * scope.
 */
#include "content/gameplay/dialog_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"

namespace content {

using engine::Vec2;

// The kit is held by reference and used by every Add method, so it must outlive this object.
DialogPanel::DialogPanel(const GameplayWidgetKit& kit, engine::Transform* canvas,
                         const std::string& name, const std::string& title, Vec2 size)
    : kit_(kit) {
  root_ =
      kit.Flat(name, canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.01f, 0.05f, 0.6f})
          ->gameObject();
  // The veil is created with zero size; this stretch is what makes it cover the screen.
  engine::SetStretch(root_, engine::UIRect::Stretch::Screen);
  panel_ = kit.Panel("Panel", root_->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                     GameplayWidgetKit::kDialogTint)
               ->gameObject();
  // The title near the top of the panel, with a dark copy behind it as the menu's titles have.
  const Vec2 titleAt{0.0f, size.y * 0.5f - 54.0f};
  // For the default height of 420 the title sits at 210 - 54 = 156 above the centre.
  const Vec2 titleSize{size.x, 60.0f};
  AddText("TitleShadow", title, titleAt + Vec2(3.0f, -4.0f), 44.0f, titleSize)->color = {
      0.0f, 0.0f, 0.0f, 0.55f};
  AddText("Title", title, titleAt, 44.0f, titleSize);
  root_->SetActive(false);
}

// Hung from the root, not the panel; both are centred on the same point, so offsets from the
// panel's centre still hold.
engine::Text* DialogPanel::AddText(const std::string& name, const std::string& text, Vec2 position,
                                   float fontSize, Vec2 size) const {
  engine::GameObject* object = kit_.Rect(name, root_->transform(), {0.5f, 0.5f}, position, size);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

engine::Button* DialogPanel::AddButton(const std::string& name, const std::string& label,
                                       Vec2 position, std::function<void()> onClick, Vec2 size,
                                       engine::Key key, ButtonStyle style) const {
  return kit_.LabelledButton(name, root_->transform(), {0.5f, 0.5f}, position, size, label,
                             std::move(onClick), key, style);
}

engine::Button* DialogPanel::AddIconButton(const std::string& name, Icon icon,
                                           const std::string& caption, Vec2 position,
                                           std::function<void()> onClick, Vec2 size,
                                           ButtonStyle style) const {
  // Icon buttons get no keyboard key; an action that needs one has to use AddButton.
  return kit_.IconButton(name, root_->transform(), {0.5f, 0.5f}, position, size, icon, caption,
                         std::move(onClick), engine::Key::Unknown, style);
}

engine::Image* DialogPanel::AddImage(const std::string& name, Vec2 position, Vec2 size,
                                     engine::Color color) const {
  return kit_.Flat(name, root_->transform(), {0.5f, 0.5f}, position, size, color);
}

engine::Image* DialogPanel::AddPicture(const std::string& name, Vec2 position, Vec2 size,
                                       SpritePtr sprite) const {
  engine::Image* picture =
      kit_.Picture(name, root_->transform(), {0.5f, 0.5f}, position, size, std::move(sprite));
  // Lets presses pass through, so a picture laid over a button does not block it. AddImage leaves
  // this setting as the kit made it.
  picture->raycastTarget = false;
  return picture;
}

}  // namespace content
