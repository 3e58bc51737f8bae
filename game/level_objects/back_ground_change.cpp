/*
 * Alternates between a timed rest and a fade, with `change` as the switch: Rest sets it, Update
 * fades while it is set, and SwapPictures clears it and starts the next rest.
 */
#include "game/level_objects/back_ground_change.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace {
const engine::Color kOpaqueWhite = engine::Color::White();
}

void BackGroundChange::Start() {
  StartSequence(Rest());
}

engine::Sequence BackGroundChange::Rest() {
  co_await engine::Wait(kRestSeconds);
  change = true;
}

void BackGroundChange::Update() {
  if (!change || !bG1 || !bG2) return;
  const float alpha = bG1->color.a;
  if (alpha > 0.0f) {
    bG2->color = kOpaqueWhite;
    bG1->color = {1.0f, 1.0f, 1.0f, alpha - speed * engine::Time::deltaTime()};
  } else {
    SwapPictures();
  }
}

void BackGroundChange::SwapPictures() {
  change = false;
  // The upper image takes the lower picture before that one is replaced, so the swap itself is not
  // visible.
  bG1->sprite = bG2->sprite;
  bG1->color = kOpaqueWhite;
  if (!sprites.empty())
    bG2->sprite =
        sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))];
  StartSequence(Rest());
}
