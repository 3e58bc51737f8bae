/*
 * Settles once per activation whether the attempt went badly and gives that one answer to both
 * picture and caption, so the two always agree. A sequence started in the same call hides the
 * object later, and LateUpdate can hide it sooner. The caption is written even when there is no
 * image or no picture to pick.
 */
#include "game/level_objects/appreciation_text.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bike/ridden_bike.h"
#include "game/state/control_hub.h"
#include "game/state/game_constants.h"

void AppreciationText::OnEnable() {
  StartSequence(HideLater());
  const bool bad = Crashed();
  PickPicture(bad);
  WriteCaption(bad);
}

void AppreciationText::PickPicture(bool bad) {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  const auto& pictures = bad ? Bad : Good;
  if (pictures.empty()) return;
  image->sprite =
      pictures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
}

void AppreciationText::WriteCaption(bool bad) {
  shownBad_ = bad;
  shown_ = bad ? std::string(kBadCaption) : trick_;
  for (engine::Text* caption : captions)
    if (caption) caption->text = shown_;
}

// A trick that ended with the rider thrown off is a bad one, whoever reports the crash.
bool AppreciationText::Crashed() const {
  return RiddenBike::Crashed(engine::FindObjectOfType<controlHub>(),
                             scene()->FindWithTag(GameConstants::PlayerTag));
}

engine::Sequence AppreciationText::HideLater() {
  co_await engine::Wait(kShowSeconds);
  gameObject()->SetActive(false);
}

void AppreciationText::LateUpdate() {
  if (auto* image = GetComponent<engine::Image>()) image->SetNativeSize();
  // The hide sequence waits in game time, so a frozen game would leave the pop-up standing without
  // this test. A scale of 0.95 keeps it up, 0 hides it.
  if (engine::Time::timeScale() < kHideBelowTimeScale) gameObject()->SetActive(false);
}
