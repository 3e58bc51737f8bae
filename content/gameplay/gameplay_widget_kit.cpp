#include "content/gameplay/gameplay_widget_kit.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/audio/sound_manager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

const Color GameplayWidgetKit::kPanel{0.06f, 0.08f, 0.14f, 0.88f};
const Color GameplayWidgetKit::kButton{0.12f, 0.5f, 0.95f, 0.9f};
const Color GameplayWidgetKit::kButtonHeld{0.95f, 0.6f, 0.1f, 0.95f};
const Color GameplayWidgetKit::kAccent{1.0f, 0.8f, 0.15f, 1.0f};

GameObject* GameplayWidgetKit::Rect(const std::string& name, Transform* parent, Vec2 anchor,
                                    Vec2 position, Vec2 size) const {
  GameObject* object = scene_.CreateObject(name, parent);
  object->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  return object;
}

engine::Image* GameplayWidgetKit::Panel(const std::string& name, Transform* parent, Vec2 anchor,
                                        Vec2 position, Vec2 size, Color color) const {
  auto* image = Rect(name, parent, anchor, position, size)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Text* GameplayWidgetKit::Label(GameObject* on, const std::string& text, float fontSize,
                                       Color color) const {
  GameObject* object = Rect("Label", on->transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                            on->GetComponent<engine::UIRect>()->size);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

engine::Button* GameplayWidgetKit::LabelledButton(const std::string& name, Transform* parent,
                                                  Vec2 anchor, Vec2 position, Vec2 size,
                                                  const std::string& label,
                                                  std::function<void()> onClick,
                                                  engine::Key key) const {
  engine::Image* face = Panel(name, parent, anchor, position, size, kButton);
  GameObject* object = face->gameObject();
  auto* button = object->AddComponent<engine::Button>();
  if (onClick) {
    // A tapped button clicks; the held pedals and steering (no click action) stay quiet.
    button->onClick.AddListener([] {
      if (auto* sounds = engine::FindObjectOfType<SoundManager>())
        sounds->PlaySound(SoundManager::kButtonClick);
    });
    button->onClick.AddListener(std::move(onClick));
  }
  if (key != engine::Key::Unknown) object->AddComponent<engine::KeyBinding>(key);
  Label(object, label, size.y * 0.42f);
  return button;
}

engine::Button* GameplayWidgetKit::HoldButton(const std::string& name, Transform* parent,
                                              Vec2 anchor, Vec2 position, Vec2 size,
                                              const std::string& label,
                                              std::function<void(bool)> onHold,
                                              engine::Key key) const {
  engine::Button* button = LabelledButton(name, parent, anchor, position, size, label, {}, key);
  engine::Image* face = button->gameObject()->GetComponent<engine::Image>();
  button->onPress.AddListener([face, onHold] {
    face->color = kButtonHeld;
    onHold(true);
  });
  button->onRelease.AddListener([face, onHold] {
    face->color = kButton;
    onHold(false);
  });
  return button;
}

}  // namespace content
