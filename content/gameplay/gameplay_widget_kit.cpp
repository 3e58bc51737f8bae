/*
 * Builds the widgets of the gameplay screens as scene objects, each starting as a placed rect that
 * further components are added to. Rect is the base of every shape: Picture puts an image on it,
 * Face turns a picture into a button with an optional key, and the labelled, icon and hold buttons
 * dress up a face. Actions passed in are stored as listeners on the button's events and run later,
 * when it is clicked, pressed or released. The kit itself keeps only the scene reference, so one
 * instance can build many screens.
 */
#include "content/gameplay/gameplay_widget_kit.h"

#include <algorithm>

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

const engine::Vec4 GameplayWidgetKit::kPanelTint{0.05f, 0.07f, 0.16f, 0.72f};
const engine::Vec4 GameplayWidgetKit::kDialogTint{0.1f, 0.14f, 0.28f, 1.0f};
const Color GameplayWidgetKit::kAccent{1.0f, 0.85f, 0.35f, 1.0f};
const Color GameplayWidgetKit::kSoftText{0.85f, 0.9f, 1.0f, 1.0f};
const Color GameplayWidgetKit::kHeldTint{1.0f, 0.82f, 0.55f, 1.0f};

namespace {

// Rounds to the nearest whole pixel but never below 1, so the painter is not asked for an empty
// picture: 33.6 gives 34, 0.2 gives 1.
int Pixels(float v) {
  return std::max(1, static_cast<int>(v + 0.5f));
}

// A tapped button clicks before its action; the held pedals and steering (no click action)
// stay quiet.
void Clicks(engine::Button* button, std::function<void()> onClick) {
  // Calling an empty std::function throws, so none is registered. HoldButton relies on this when
  // it passes an empty action.
  if (!onClick) return;
  button->onClick.AddListener(&GameplayWidgetKit::PlayClick);
  button->onClick.AddListener(std::move(onClick));
}

}  // namespace

// Looks the sound manager up at each click instead of keeping a pointer, so buttons can be built
// before it exists, and a scene without one just stays silent.
void GameplayWidgetKit::PlayClick() {
  if (auto* sounds = engine::FindObjectOfType<SoundManager>())
    sounds->PlaySound(SoundManager::kButtonClick);
}

GameObject* GameplayWidgetKit::Rect(const std::string& name, Transform* parent, Vec2 anchor,
                                    Vec2 position, Vec2 size) const {
  GameObject* object = scene_.CreateObject(name, parent);
  object->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  return object;
}

engine::Image* GameplayWidgetKit::Picture(const std::string& name, Transform* parent, Vec2 anchor,
                                          Vec2 position, Vec2 size, SpritePtr sprite) const {
  auto* image = Rect(name, parent, anchor, position, size)->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  return image;
}

engine::Image* GameplayWidgetKit::Panel(const std::string& name, Transform* parent, Vec2 anchor,
                                        Vec2 position, Vec2 size, const engine::Vec4& tint) const {
  // The tint is painted into the sprite, not set as the image's colour, and the sprite is made for
  // this exact size.
  engine::Image* panel = Picture(name, parent, anchor, position, size,
                                 MenuArt::Panel(Pixels(size.x), Pixels(size.y), tint));
  // A panel is only a background, so it must not catch taps meant for something else.
  panel->raycastTarget = false;
  return panel;
}

// Sets no sprite, so the look comes from the colour alone. Unlike Panel, it leaves raycastTarget
// at the image's default.
engine::Image* GameplayWidgetKit::Flat(const std::string& name, Transform* parent, Vec2 anchor,
                                       Vec2 position, Vec2 size, Color color) const {
  auto* image = Rect(name, parent, anchor, position, size)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Text* GameplayWidgetKit::Label(GameObject* on, const std::string& text, float fontSize,
                                       Color color) const {
  // `on` must already have a UIRect. Its size is copied now, so resizing it later does not resize
  // the label.
  GameObject* object = Rect("Label", on->transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                            on->GetComponent<engine::UIRect>()->size);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

// The picture and the button sit on the same object, which is what lets HoldButton fetch the image
// back from the button.
engine::Button* GameplayWidgetKit::Face(const std::string& name, Transform* parent, Vec2 anchor,
                                        Vec2 position, Vec2 size, ButtonStyle style,
                                        engine::Key key) const {
  engine::Image* face = Picture(name, parent, anchor, position, size,
                                MenuArt::Button(style, Pixels(size.x), Pixels(size.y)));
  GameObject* object = face->gameObject();
  auto* button = object->AddComponent<engine::Button>();
  // Unknown stands for "no key", so such a button gets no binding.
  if (key != engine::Key::Unknown) object->AddComponent<engine::KeyBinding>(key);
  return button;
}

engine::Button* GameplayWidgetKit::LabelledButton(const std::string& name, Transform* parent,
                                                  Vec2 anchor, Vec2 position, Vec2 size,
                                                  const std::string& label,
                                                  std::function<void()> onClick, engine::Key key,
                                                  ButtonStyle style) const {
  engine::Button* button = Face(name, parent, anchor, position, size, style, key);
  Clicks(button, std::move(onClick));
  // The label sits a little above the middle, on the face rather than on its lip.
  GameObject* text =
      Rect("Label", button->gameObject()->transform(), {0.5f, 0.5f}, {0.0f, 3.0f}, size);
  auto* caption = text->AddComponent<engine::Text>();
  caption->text = label;
  // The text takes 42% of the height up to a cap: a height of 60 gives 25.2, and from about 81
  // upwards it stays at 34.
  caption->fontSize = std::min(size.y * 0.42f, 34.0f);
  return button;
}

engine::Button* GameplayWidgetKit::IconButton(const std::string& name, Transform* parent,
                                              Vec2 anchor, Vec2 position, Vec2 size, Icon icon,
                                              const std::string& caption,
                                              std::function<void()> onClick, engine::Key key,
                                              ButtonStyle style) const {
  engine::Button* button = Face(name, parent, anchor, position, size, style, key);
  Clicks(button, std::move(onClick));
  Transform* face = button->gameObject()->transform();
  const bool captioned = !caption.empty();
  // Sized from the shorter side, so the icon fits wide and tall buttons alike. A 120 by 90 button
  // gets a 45 icon with a caption and a 54 one without.
  const float side = std::min(size.x, size.y) * (captioned ? 0.5f : 0.6f);
  // With a caption the icon moves up by a tenth of the height, 9 on a 90 high button, to leave
  // room below. Alone it gets the same small lift as a text label.
  const Vec2 iconAt{0.0f, captioned ? size.y * 0.1f : 3.0f};
  // The icon lies over the face, so it gives up raycasts to leave the press to the button.
  Picture("Icon", face, {0.5f, 0.5f}, iconAt, Vec2(side), MenuArt::IconPicture(icon, Pixels(side)))
      ->raycastTarget = false;
  if (captioned) {
    GameObject* text = Rect("Caption", face, {0.5f, 0.0f}, {0.0f, 10.0f}, {size.x, 24.0f});
    auto* label = text->AddComponent<engine::Text>();
    label->text = caption;
    label->fontSize = 19.0f;
    label->color = kSoftText;
  }
  return button;
}

engine::Button* GameplayWidgetKit::HoldButton(const std::string& name, Transform* parent,
                                              Vec2 anchor, Vec2 position, Vec2 size, Icon icon,
                                              const std::string& caption,
                                              std::function<void(bool)> onHold, engine::Key key,
                                              ButtonStyle style) const {
  engine::Button* button =
      IconButton(name, parent, anchor, position, size, icon, caption, {}, key, style);
  engine::Image* face = button->gameObject()->GetComponent<engine::Image>();
  // Each listener holds its own copy of `onHold`, so state shared between press and release must
  // be reached through a pointer or reference. `onHold` is called unchecked and must not be empty.
  button->onPress.AddListener([face, onHold] {
    face->color = kHeldTint;
    onHold(true);
  });
  button->onRelease.AddListener([face, onHold] {
    // White multiplies to no change, which brings back the painted face. Any other colour set on
    // this image is lost at the first release.
    face->color = Color::White();
    onHold(false);
  });
  return button;
}

}  // namespace content
