/*
 * Tracks pointers by id, with the wheel and the window's aspect, in one static state. Press and
 * Move create the entry of an id not yet listed, Release changes only one that is down, and
 * EndFrame clears the one-frame flags once the frame has been read. Entries live in a vector, so a
 * pointer got from Find must not be kept across calls that add or remove entries.
 */
#include "engine/core/pointer_input.h"

#include <algorithm>

namespace engine {

namespace {

struct PointerState {
  std::vector<PointerInput::Pointer> pointers;
  float wheel = 0.0f;
  float aspect = 16.0f / 9.0f;
};

PointerState& S() {
  static PointerState state;
  return state;
}

PointerInput::Pointer* Mutable(int id) {
  for (PointerInput::Pointer& p : S().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

PointerInput::Pointer& Entry(int id) {
  if (PointerInput::Pointer* p = Mutable(id)) return *p;
  S().pointers.push_back({});
  S().pointers.back().id = id;
  return S().pointers.back();
}

}  // namespace

const std::vector<PointerInput::Pointer>& PointerInput::Pointers() {
  return S().pointers;
}

const PointerInput::Pointer* PointerInput::Find(int id) {
  return Mutable(id);
}

float PointerInput::Wheel() {
  return S().wheel;
}

float PointerInput::WindowAspect() {
  return S().aspect;
}

void PointerInput::Press(int id, Vec2 canvas, Vec2 window, bool onWidget) {
  Pointer& p = Entry(id);
  p.canvas = p.canvasAtPress = canvas;
  p.window = window;
  p.down = true;
  p.pressedThisFrame = true;
  // A finger pressed again in the frame it lifted keeps its entry, because EndFrame removes those
  // still marked released.
  p.releasedThisFrame = false;
  p.onWidget = onWidget;
}

void PointerInput::Move(int id, Vec2 canvas, Vec2 window) {
  Pointer& p = Entry(id);
  p.canvas = canvas;
  p.window = window;
}

void PointerInput::Release(int id, Vec2 canvas, Vec2 window) {
  Pointer* p = Mutable(id);
  // A release with no press behind it, such as one arriving after Cancel, makes no edge.
  if (!p || !p->down) return;
  p->canvas = canvas;
  p->window = window;
  p->down = false;
  p->releasedThisFrame = true;
}

// Drops the entry at once, so readers never see `releasedThisFrame` for it, unlike after Release.
void PointerInput::Cancel(int id) {
  auto& all = S().pointers;
  all.erase(std::remove_if(all.begin(), all.end(), [id](const Pointer& p) { return p.id == id; }),
            all.end());
}

void PointerInput::AddWheel(float steps) {
  S().wheel += steps;
}

void PointerInput::SetWindowAspect(float aspect) {
  if (aspect > 0.0f) S().aspect = aspect;
}

void PointerInput::EndFrame() {
  S().wheel = 0.0f;
  auto& all = S().pointers;
  // A finger that lifted is gone; the mouse stays, hovering.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [](const Pointer& p) {
                             return p.releasedThisFrame && p.id != PointerInput::kMouse;
                           }),
            all.end());
  for (Pointer& p : all) p.pressedThisFrame = p.releasedThisFrame = false;
}

void PointerInput::Reset() {
  // The aspect describes the window, not the input, so it outlives the reset.
  const float aspect = S().aspect;
  S() = PointerState();
  S().aspect = aspect;
}

}  // namespace engine
