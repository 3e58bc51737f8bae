#include "content/gameplay/dialog_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content {

using engine::Vec2;

namespace {
const Vec2 kCanvasSize{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
}

DialogPanel::DialogPanel(const GameplayWidgetKit& kit, engine::Transform* canvas,
                         const std::string& name, const std::string& title, Vec2 size)
    : kit_(kit) {
  root_ = kit.Panel(name, canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, kCanvasSize, {0, 0, 0, 0.55f})
              ->gameObject();
  panel_ = kit.Panel("Panel", root_->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                     GameplayWidgetKit::kPanel)
               ->gameObject();
  // A coloured strip along the top carries the title.
  engine::Image* strip =
      kit.Panel("TitleBar", root_->transform(), {0.5f, 0.5f}, {0.0f, size.y * 0.5f - 35.0f},
                {size.x, 70.0f}, GameplayWidgetKit::kButton);
  kit.Label(strip->gameObject(), title, 38.0f, GameplayWidgetKit::kAccent)
      ->gameObject()
      ->SetName("Title");
  root_->SetActive(false);
}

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
                                       engine::Key key) const {
  return kit_.LabelledButton(name, root_->transform(), {0.5f, 0.5f}, position, size, label,
                             std::move(onClick), key);
}

engine::Image* DialogPanel::AddImage(const std::string& name, Vec2 position, Vec2 size,
                                     engine::Color color) const {
  return kit_.Panel(name, root_->transform(), {0.5f, 0.5f}, position, size, color);
}

}  // namespace content
