// SdlInput: turns SDL's events into the game's input. Every key is reported to Input (Escape
// is the device back key; G, R, E, C and the page keys are read there) and also presses the
// button bound to it (KeyBinding) for as long as it is held. Mouse and touch presses go
// through the pointer dispatcher, each finger as a pointer of its own; every pointer's place,
// its moves and the mouse wheel are also reported to PointerInput, for screens that work the
// world under the widgets. A gamepad arrives as
// keys: the right and left triggers as Up and Down (the pedals), the left stick and the pad as
// the arrows, A as Return (the main button of a screen), B as Escape and Start as P (pause);
// the left stick's sideways position is also reported as it is (Input::StickX).
// Losing the window's focus lets go of everything held (the game has its own pause). Keyboard
// keys pass through the keyboard map (keys the player moved) on the way in; each press notes
// its device, so a screen can show the controls of the device in hand.
//
// A touch the system cancels (a gesture of the system, an incoming call, the browser taking
// the touch over) must never press anything, but SDL reports it as a plain SDL_FINGERUP. Where
// the platform tells cancels apart (the page does), it queues a finger-cancel event
// (PushFingerCancel) ahead of SDL's finger-up: the cancel lets go of the finger's button without
// clicking, so the finger-up that follows finds nothing held.
//
// Works on plain SDL_Event values, so it needs no window and is tested headless.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/pointer_input.h"
#include "engine/ui/key_router.h"
#include "engine/ui/pointer_dispatcher.h"

namespace engine {

class Scene;

class SdlInput {
 public:
  static constexpr int kMousePointer = PointerInput::kMouse;
  static constexpr int kFirstFingerPointer = 1;
  // Stick and trigger positions (of 32767) past which they count as pressed, and back under
  // which they count as released, so a resting stick does not chatter.
  static constexpr int kAxisPress = 16000;
  static constexpr int kAxisRelease = 12000;

  // `layers` gives the scenes that take input, bottom first; the window size is in the units
  // of SDL's mouse coordinates.
  using Layers = std::function<std::vector<Scene*>()>;
  SdlInput(Layers layers, int windowWidth, int windowHeight);

  void SetWindowSize(int width, int height);
  // Returns false for events that are not input (the caller handles quit, F11 and the rest).
  bool Handle(const SDL_Event& ev);
  void ReleaseEverything();

  // Queues the cancel of a touch behind the input events already queued, so it is handled in
  // order with them. Needs SDL's event queue (SDL_Init).
  static void PushFingerCancel(SDL_FingerID finger);
  // The SDL event type of those cancels (registered once).
  static Uint32 FingerCancelEvent();

  static Key KeyOf(SDL_Keycode code);
  static Key PadButtonKey(Uint8 button);

  const PointerDispatcher& pointers() const { return pointers_; }

 private:
  void KeyDown(Key key);
  void KeyUp(Key key);
  void Pointer(int pointerId, float windowX, float windowY, bool down);
  void PointerMoved(int pointerId, float windowX, float windowY);
  Vec2 WindowShare(float windowX, float windowY) const;
  static int FingerPointer(SDL_FingerID finger);
  void PadAxis(const SDL_ControllerAxisEvent& ev);

  Layers layers_;
  int width_, height_;
  PointerDispatcher pointers_;
  KeyRouter keys_;
};

}  // namespace engine
