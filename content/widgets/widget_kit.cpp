/*
 * Builds menu widgets as scene objects from a name, a parent and a Place. The methods are layered:
 * Rect creates the object and its UIRect, Picture and Label put an image or a text on one, and
 * buttons, shades, dialogs and the coin counter are assembled from those. MenuArt supplies sprites
 * sized to the widget, with lengths rounded to whole pixels. The click sound is state shared by
 * the buttons: Bind reads it while a button is being made, so it has to be set before the first
 * one. Parents are dereferenced unchecked and must not be null.
 */
#include "content/widgets/widget_kit.h"

#include <algorithm>

#include "content/menu/keyboard_focus.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_helpers.h"

using engine::Vec2;
using engine::Vec4;

namespace content {

namespace {

const engine::Color kVeil{0.0f, 0.01f, 0.05f, 0.6f};
const Vec4 kDialogTint{0.1f, 0.14f, 0.28f, 1.0f};
const engine::Color kTitleShadow{0.0f, 0.0f, 0.0f, 0.55f};

// Rounds to the nearest whole pixel by adding a half and cutting off the fraction: 53.6 gives 54
// and 53.4 gives 53. This holds for sizes of zero or more; a negative value would be cut towards
// zero.
int Pixels(float v) {
  return static_cast<int>(v + 0.5f);
}

}  // namespace

engine::GameObject* WidgetKit::Canvas(const std::string& name, int sortingOrder) {
  engine::GameObject* o = scene_.CreateObject(name);
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

engine::GameObject* WidgetKit::Screen(const std::string& name, engine::GameObject* parent,
                                      bool active) {
  engine::GameObject* o = scene_.CreateObject(name, parent->transform());
  o->SetActive(active);
  return o;
}

// Picture and Label both go through here, so anchor, offset and size are applied in one place.
engine::GameObject* WidgetKit::Rect(const std::string& name, engine::GameObject* parent,
                                    const Place& at) {
  engine::GameObject* o = scene_.CreateObject(name, parent->transform());
  o->AddComponent<engine::UIRect>()->Place(at.anchor, at.position, at.size);
  return o;
}

// The sprite may be null: the dialog's veil and the focus frame pass none and rely on the colour
// or on later setup.
engine::Image* WidgetKit::Picture(const std::string& name, engine::GameObject* parent,
                                  const Place& at, SpritePtr sprite, const engine::Color& color) {
  auto* image = Rect(name, parent, at)->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

engine::Image* WidgetKit::EdgeShade(const std::string& name, engine::GameObject* parent, bool top,
                                    float height) {
  const int pixels = Pixels(height);
  engine::Image* shade =
      Picture(name, parent,
              {top ? anchor::kTop : anchor::kBottom, Vec2(0.0f),
               Vec2(engine::Canvas::kReferenceWidth, height)},
              MenuArt::Shade(static_cast<int>(engine::Canvas::kReferenceWidth), pixels, top));
  shade->raycastTarget = false;
  // The reference width sizes the sprite and the initial rect; the stretch mode then fits the rect
  // to the real screen width, leaving the height to the caller.
  engine::SetStretch(shade->gameObject(), engine::UIRect::Stretch::ScreenWidth);
  return shade;
}

engine::Image* WidgetKit::Backdrop(const std::string& name, engine::GameObject* parent,
                                   SpritePtr sprite) {
  engine::Image* picture =
      Picture(name, parent,
              {anchor::kCentre, Vec2(0.0f),
               Vec2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight)},
              std::move(sprite));
  picture->raycastTarget = false;
  engine::SetStretch(picture->gameObject(), engine::UIRect::Stretch::CoverScreen);
  return picture;
}

engine::Text* WidgetKit::Label(const std::string& name, engine::GameObject* parent, const Place& at,
                               const std::string& text, float fontSize, const engine::Color& color,
                               engine::TextAlignment alignment) {
  auto* label = Rect(name, parent, at)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

engine::Text* WidgetKit::Title(const std::string& name, engine::GameObject* parent, const Place& at,
                               const std::string& text, float fontSize) {
  Place shadow = at;
  shadow.position += Vec2(3.0f, -4.0f);
  // The shadow is created first so that the title, a later sibling, is drawn over it. Only the
  // title is returned, so a text set on it later does not reach the shadow.
  Label(name + "Shadow", parent, shadow, text, fontSize, kTitleShadow);
  return Label(name, parent, at, text, fontSize);
}

// The sound goes in first so that it comes before the action. An empty action adds no listener,
// and a button bound while no click sound is set stays silent even if one is set afterwards.
void WidgetKit::Bind(engine::Button* button, Action action) {
  if (click_) button->onClick.AddListener(click_);
  if (action) button->onClick.AddListener(std::move(action));
}

engine::Button* WidgetKit::TextButton(const std::string& name, engine::GameObject* parent,
                                      const Place& at, ButtonStyle style, const std::string& label,
                                      Action action, float fontSize) {
  engine::Image* face =
      Picture(name, parent, at, MenuArt::Button(style, Pixels(at.size.x), Pixels(at.size.y)));
  Label("Label", face->gameObject(), {anchor::kCentre, Vec2(0.0f, 3.0f), at.size}, label, fontSize);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  Bind(button, std::move(action));
  return button;
}

engine::Button* WidgetKit::IconButton(const std::string& name, engine::GameObject* parent,
                                      const Place& at, ButtonStyle style, Icon icon,
                                      Action action) {
  engine::Image* face =
      Picture(name, parent, at, MenuArt::Button(style, Pixels(at.size.x), Pixels(at.size.y)));
  // The icon takes 60% of the shorter side, so it stays square on an oblong button: 120 by 90
  // gives 54.
  float side = std::min(at.size.x, at.size.y) * 0.6f;
  Picture("Icon", face->gameObject(), {anchor::kCentre, Vec2(0.0f, 3.0f), Vec2(side)},
          MenuArt::IconPicture(icon, Pixels(side)))
      ->raycastTarget = false;
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  Bind(button, std::move(action));
  return button;
}

engine::GameObject* WidgetKit::Dialog(const std::string& name, engine::GameObject* parent,
                                      Vec2 size, const std::string& title, bool active) {
  engine::Image* veil =
      Picture(name, parent, {anchor::kCentre, Vec2(0.0f), Vec2(0.0f)}, nullptr, kVeil);
  // The veil is created with zero size because this stretch makes it fill the screen.
  engine::SetStretch(veil->gameObject(), engine::UIRect::Stretch::Screen);
  engine::Image* panel = Picture("Panel", veil->gameObject(), {anchor::kCentre, Vec2(0.0f), size},
                                 MenuArt::Panel(Pixels(size.x), Pixels(size.y), kDialogTint));
  Title("Title", panel->gameObject(), {anchor::kTop, Vec2(0.0f, -24.0f), Vec2(size.x, 60.0f)},
        title, 44.0f);
  // Panel and title hang under the veil, so switching this one object shows or hides the whole
  // dialog.
  veil->gameObject()->SetActive(active);
  return veil->gameObject();
}

engine::Text* WidgetKit::CoinCounter(const std::string& name, engine::GameObject* parent,
                                     const Place& at) {
  engine::Image* back = Picture(
      name, parent, at,
      MenuArt::Panel(Pixels(at.size.x), Pixels(at.size.y), Vec4(0.05f, 0.07f, 0.16f, 0.8f)));
  back->raycastTarget = false;
  float h = at.size.y;
  Picture("Coin", back->gameObject(), {anchor::kLeft, Vec2(8.0f, 0.0f), Vec2(h - 12.0f)},
          MenuArt::Coin(Pixels(h - 12.0f)))
      ->raycastTarget = false;
  // The text starts where a square of the counter's height would end, 4 units after the coin. At
  // 200 by 60 the coin is 48 wide and spans 8 to 56, and the text is 124 wide and spans 60 to 184.
  // The counter must be higher than 12 and wider than its height plus 16, or these sizes drop to
  // zero or below. It reads "0" until the caller sets the returned label.
  return Label("Amount", back->gameObject(),
               {anchor::kRight, Vec2(-16.0f, 2.0f), Vec2(at.size.x - h - 16.0f, h)}, "0", h * 0.6f,
               engine::Color(1.0f, 0.88f, 0.35f, 1.0f), engine::TextAlignment::Right);
}

void BuildKeyboardFocus(WidgetKit& kit, engine::GameObject* canvas) {
  // Created last, so it lies above every panel and dialog of the canvas.
  engine::Image* frame =
      kit.Picture("KeyboardFocus", canvas, {anchor::kBottomLeft, Vec2(0.0f), Vec2(0.0f)}, nullptr);
  // The frame lies above the buttons, so it must not take the presses meant for them.
  frame->raycastTarget = false;
  frame->gameObject()->SetActive(false);
  canvas->AddComponent<KeyboardFocus>()->highlight = frame->gameObject();
}

}  // namespace content
