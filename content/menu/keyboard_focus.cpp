#include "content/menu/keyboard_focus.h"

#include <algorithm>
#include <limits>

#include "content/sprites/menu_art.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_rect.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace content {

namespace {

// Update lists these again where it sets keyboardUsed_, so a key added here belongs there too.
constexpr Key kActivateKeys[] = {Key::Return, Key::Space, Key::A};
constexpr float kHighlightMargin = 10.0f;

Vec2 CentreOf(const engine::Button* b) {
  return engine::UIRect::AreaOf(b->gameObject()).center();
}

float AreaSize(const engine::Button* b) {
  Vec2 s = engine::UIRect::AreaOf(b->gameObject()).size();
  return s.x * s.y;
}

bool Contains(const std::vector<engine::Button*>& list, const engine::Button* b) {
  return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

std::vector<engine::Scene*> KeyboardFocus::Layers() const {
  engine::Runtime* runtime = engine::Runtime::Current();
  // When another scene is the active one, the list holds just this component's own scene.
  if (runtime && runtime->activeScene() == scene()) return runtime->Layers();
  return {scene()};
}

std::vector<engine::Button*> KeyboardFocus::ReachableButtons() const {
  std::vector<engine::Button*> out;
  // A dialog of an overlay (the consent question, an ad) covers the menu's buttons as one of
  // the menu's own does. The overlay's buttons are not the menu's to focus: a key pressed
  // without looking must not answer the consent question.
  const std::vector<engine::Scene*> layers = Layers();
  for (engine::Button* b : scene()->FindObjectsOfType<engine::Button>()) {
    // Largest, Move and the highlight work from the button's UIRect area, so a button without one
    // is left out.
    if (!b->gameObject()->GetComponent<engine::UIRect>()) continue;
    if (engine::PointerDispatcher::Reachable(b, layers)) out.push_back(b);
  }
  return out;
}

// Of equally large buttons the first in the list wins; an empty list gives null, which clears the
// focus.
engine::Button* KeyboardFocus::Largest(const std::vector<engine::Button*>& reachable) {
  engine::Button* best = nullptr;
  for (engine::Button* b : reachable)
    if (!best || AreaSize(b) > AreaSize(best)) best = b;
  return best;
}

void KeyboardFocus::Move(Vec2 direction, const std::vector<engine::Button*>& reachable) {
  if (!focused_) return;
  Vec2 from = CentreOf(focused_.get());
  engine::Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Button* b : reachable) {
    if (b == focused_.get()) continue;
    Vec2 delta = CentreOf(b) - from;
    float along = glm::dot(delta, direction);
    // Drops buttons behind or beside the focused one, so a neighbour in the same row is no
    // candidate for up or down.
    if (along <= 1.0f) continue;
    // Prefer buttons straight ahead over nearer ones far to the side.
    float aside = std::abs(direction.x * delta.y - direction.y * delta.x);
    // Lowest wins: 200 ahead and 0 aside scores 200, while 100 ahead and 80 aside scores 260.
    float score = along + 2.0f * aside;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;
}

void KeyboardFocus::Update() {
  std::vector<engine::Button*> reachable = ReachableButtons();
  // Comes before the moves and the press, which both start from the focused button.
  if (!focused_ || !Contains(reachable, focused_.get())) focused_ = Largest(reachable);

  for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space, Key::A})
    if (Input::GetKeyDown(key)) keyboardUsed_ = true;
  if (Input::GetKeyDown(Key::Up)) Move(Vec2(0, 1), reachable);
  if (Input::GetKeyDown(Key::Down)) Move(Vec2(0, -1), reachable);
  if (Input::GetKeyDown(Key::Left)) Move(Vec2(-1, 0), reachable);
  if (Input::GetKeyDown(Key::Right)) Move(Vec2(1, 0), reachable);

  // One press at a time: until the key that began it is let go, the other activate keys do
  // nothing.
  if (!pressed_) {
    for (Key key : kActivateKeys)
      if (Input::GetKeyDown(key) && focused_ && focused_->PointerDown(kFocusPointer)) {
        // Remembered only if PointerDown returned true, so a refused press gets no PointerUp.
        pressed_ = focused_;
        pressKey_ = key;
        break;
      }
  } else if (!Input::GetKey(pressKey_)) {
    // Letting go clicks, as a finger lifted over the button does.
    engine::Button* b = pressed_.get();
    // Cleared before PointerUp, so whatever the click sets off finds no press in progress.
    pressed_.reset();
    b->PointerUp(kFocusPointer, true);
  }
}

void KeyboardFocus::LateUpdate() {
  PlaceHighlight();
}

void KeyboardFocus::PlaceHighlight() {
  if (!highlight) return;
  bool shown = keyboardUsed_ && focused_ && focused_->CanBePressed();
  highlight->SetActive(shown);
  if (!shown) return;
  auto* rect = highlight->GetComponent<engine::UIRect>();
  if (!rect) return;
  engine::UIRect::Area area = engine::UIRect::AreaOf(focused_->gameObject());
  // Placed from the bottom left of the area it hangs from, which is the screen's corner, not
  // the canvas's origin, on a screen wider or taller than 16:9.
  const engine::Transform* parent = highlight->transform()->parent();
  const Vec2 origin = parent ? engine::UIRect::AreaOf(parent->gameObject()).min : Vec2(0.0f);
  rect->anchor = rect->pivot = Vec2(0.0f);
  Vec2 size = glm::round(area.size() + Vec2(2.0f * kHighlightMargin));
  rect->SetPosition(area.min - Vec2(kHighlightMargin) - origin);
  if (size == rect->size) return;
  rect->size = size;
  if (auto* image = highlight->GetComponent<engine::Image>())
    image->sprite = MenuArt::FocusFrame(static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace content
