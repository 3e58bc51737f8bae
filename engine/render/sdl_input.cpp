/*
 * Each SDL event enters through Handle, which sorts it by type. Keyboard, gamepad buttons and
 * gamepad axes end in KeyDown and KeyUp, while mouse and fingers end in Pointer and PointerMoved.
 * Presses and releases go two ways: to the static state in Input or PointerInput, and to this
 * object's own router or dispatcher, so that both agree on what is held. Positions depend on the
 * stored window size, so SetWindowSize has to follow each resize before the next pointer event is
 * handled.
 */
#include "engine/render/sdl_input.h"

#include <algorithm>
#include <string>

#include "engine/core/pointer_input.h"

#include "engine/ui/canvas.h"

namespace engine {

SdlInput::SdlInput(Layers layers, int windowWidth, int windowHeight)
    : layers_(std::move(layers)), width_(windowWidth), height_(windowHeight) {
  // The size is already stored by the initialisers; this call is what also hands PointerInput its
  // first aspect ratio.
  SetWindowSize(windowWidth, windowHeight);
}

void SdlInput::SetWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
  // Both sides are raised to at least 1, so a window of zero height cannot cause a division by
  // zero; the stored size keeps the raw values.
  PointerInput::SetWindowAspect(static_cast<float>(std::max(width, 1)) /
                                static_cast<float>(std::max(height, 1)));
}

Key SdlInput::KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // the device back key where there is one
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_F11:
      return Key::F11;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    // Plus and equals count as one key, the keypad's plus included, so a shortcut works with or
    // without Shift.
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
      return Key::Equals;
    default:
      break;
  }
  // Letters and digits are named by their own character.
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
    return Input::KeyFromName(std::string(1, static_cast<char>(code)));
  // KeyDown and KeyUp both ignore Unknown, so an unlisted key does nothing there.
  return Key::Unknown;
}

Key SdlInput::PadButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Return;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::P;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return Key::Unknown;
  }
}

void SdlInput::KeyDown(Key key) {
  if (key == Key::Unknown) return;
  Input::PressKey(key);
  // The layers are asked for at the moment of the press, so the router works with the scenes that
  // take input now.
  keys_.Press(key, layers_());
}

void SdlInput::KeyUp(Key key) {
  if (key == Key::Unknown) return;
  Input::ReleaseKey(key);
  keys_.Release(key);
}

// Gives the position as a fraction of the window, y still running down: x 200 in a window 800 wide
// gives 0.25.
Vec2 SdlInput::WindowShare(float windowX, float windowY) const {
  return {windowX / static_cast<float>(std::max(width_, 1)),
          windowY / static_cast<float>(std::max(height_, 1))};
}

void SdlInput::Pointer(int pointerId, float windowX, float windowY, bool down) {
  const Vec2 at = Canvas::WindowToCanvas({windowX, windowY}, width_, height_);
  // Fetched once, so the widget test and the dispatcher below see the same list of scenes.
  const std::vector<Scene*> layers = layers_();
  if (down) {
    // Whether the press lands on a widget is worked out before the dispatcher acts on it, and goes
    // to PointerInput along with the press.
    PointerInput::Press(pointerId, at, WindowShare(windowX, windowY),
                        PointerDispatcher::OnWidget(at, layers));
    pointers_.Press(pointerId, at, layers);
  } else {
    PointerInput::Release(pointerId, at, WindowShare(windowX, windowY));
    pointers_.Release(pointerId, at, layers);
  }
}

// Moves go to PointerInput alone; the dispatcher is told only of presses, releases and cancels.
void SdlInput::PointerMoved(int pointerId, float windowX, float windowY) {
  PointerInput::Move(pointerId, Canvas::WindowToCanvas({windowX, windowY}, width_, height_),
                     WindowShare(windowX, windowY));
}

int SdlInput::FingerPointer(SDL_FingerID finger) {
  // Finger ids may be any 64-bit value; folded below the ids the keys use.
  return kFirstFingerPointer + static_cast<int>(static_cast<uint64_t>(finger) % 1000000);
}

Uint32 SdlInput::FingerCancelEvent() {
  // The static local registers the type on the first call, whether that comes from
  // PushFingerCancel or from Handle; later calls return the same number.
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void SdlInput::PushFingerCancel(SDL_FingerID finger) {
  SDL_Event ev{};
  ev.type = FingerCancelEvent();
  // Carries the folded pointer id rather than SDL's finger id, so Handle can pass it straight to
  // Cancel.
  ev.user.code = FingerPointer(finger);
  SDL_PushEvent(&ev);
}

void SdlInput::PadAxis(const SDL_ControllerAxisEvent& ev) {
  // The stick's position itself, for steering by how far it is pushed; the keys below still
  // follow it, for the menus and for whatever reads only keys.
  if (ev.axis == SDL_CONTROLLER_AXIS_LEFTX)
    Input::SetStickX(static_cast<float>(ev.value) / 32767.0f);
  struct Direction {
    Uint8 axis;
    int sign;
    Key key;
  };
  static constexpr Direction kDirections[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, Key::Up},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, Key::Down},
      {SDL_CONTROLLER_AXIS_LEFTX, -1, Key::Left},
      {SDL_CONTROLLER_AXIS_LEFTX, 1, Key::Right},
  };
  // One event can match two rows, since the stick's sideways axis has a row for each direction. At
  // 20000 the Left row sees -20000 and lets go of Left if it is held, then the Right row sees
  // 20000, above 16000, and presses Right. At 14000 the Right row changes nothing, whether Right
  // is held or not.
  for (const Direction& d : kDirections) {
    if (d.axis != ev.axis) continue;
    const int amount = d.sign * ev.value;
    const bool held = Input::GetKey(d.key);
    if (!held && amount > kAxisPress) {
      Input::NoteDevice(InputDevice::Gamepad);
      KeyDown(d.key);
    }
    if (held && amount < kAxisRelease) KeyUp(d.key);
  }
}

// Pointers and keys are each held in two places, so all four are cleared. The stick is centred
// too, as no further axis event may come to do it.
void SdlInput::ReleaseEverything() {
  pointers_.ReleaseAll();
  PointerInput::Reset();
  keys_.ReleaseAll();
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) Input::ReleaseKey(static_cast<Key>(k));
  Input::SetStickX(0.0f);
}

// True means the event was input, even when it was dropped, such as a key repeat or a right click.
bool SdlInput::Handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      // A key held down counts as one press, so the system's repeats stop here.
      if (ev.key.repeat) return true;
      Input::NoteDevice(InputDevice::Keyboard);
      // This call gets the key as it was physically pressed; KeyDown gets the one the player's map
      // turns it into.
      Input::NoteKeyboardPress(KeyOf(ev.key.keysym.sym));
      KeyDown(Input::MapKeyboardKey(KeyOf(ev.key.keysym.sym)));
      return true;
    case SDL_KEYUP:
      // The release goes through the same map as the press, so that it lets go of the key that was
      // pressed.
      KeyUp(Input::MapKeyboardKey(KeyOf(ev.key.keysym.sym)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's copies of them as mouse clicks are dropped.
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
        if (ev.type == SDL_MOUSEBUTTONDOWN) Input::NoteDevice(InputDevice::Mouse);
        Pointer(kMousePointer, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y),
                ev.type == SDL_MOUSEBUTTONDOWN);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID)
        PointerMoved(kMousePointer, static_cast<float>(ev.motion.x),
                     static_cast<float>(ev.motion.y));
      return true;
    // SDL reverses the sign when the system's scrolling is flipped; negating it again gives one
    // direction under either setting.
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which != SDL_TOUCH_MOUSEID)
        PointerInput::AddWheel(static_cast<float>(
            ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y));
      return true;
    case SDL_FINGERMOTION:
      // SDL gives touch positions as fractions of the window, so they are scaled to window units
      // first: 0.5 across a width of 800 becomes 400.
      PointerMoved(FingerPointer(ev.tfinger.fingerId), ev.tfinger.x * static_cast<float>(width_),
                   ev.tfinger.y * static_cast<float>(height_));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      if (ev.type == SDL_FINGERDOWN) Input::NoteDevice(InputDevice::Touch);
      const int id = FingerPointer(ev.tfinger.fingerId);
      Pointer(id, ev.tfinger.x * static_cast<float>(width_),
              ev.tfinger.y * static_cast<float>(height_), ev.type == SDL_FINGERDOWN);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      Input::NoteDevice(InputDevice::Gamepad);
      KeyDown(PadButtonKey(ev.cbutton.button));
      return true;
    case SDL_CONTROLLERBUTTONUP:
      KeyUp(PadButtonKey(ev.cbutton.button));
      return true;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(ev.caxis);
      return true;
    case SDL_WINDOWEVENT:
      // The key-up or finger-up of something held may go elsewhere once focus is lost. The event
      // is still reported as not handled, so the caller can act on it too.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      return false;
    default:
      // The cancel's type is only known at run time, so it cannot be a case label.
      if (ev.type != FingerCancelEvent()) return false;
      pointers_.Cancel(ev.user.code);
      PointerInput::Cancel(ev.user.code);
      return true;
  }
}

}  // namespace engine
