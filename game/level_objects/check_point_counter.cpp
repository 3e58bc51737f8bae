/*
 * Keeps a text in step with the player's progress by two routes: events call CheckPointCount, and
 * Update compares the level's own count with the number last shown. Start finds the text and the
 * level that both routes depend on, so neither does anything before it has run. Regular levels
 * show passes against a total, others a running count.
 */
#include "game/level_objects/check_point_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/level/level_in_play.h"
#include "game/level_objects/check_point_handler.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/coins_manager.h"

void CheckPointCounter::OnEnable() {
  Checkpoint::NextCheckPointActive.Add(this, &CheckPointCounter::CheckPointCount);
  CoinsManager::OnFreeCoinsCollection.Add(this, &CheckPointCounter::CheckPointCount);
}

void CheckPointCounter::OnDisable() {
  Checkpoint::NextCheckPointActive.Remove(this, &CheckPointCounter::CheckPointCount);
  CoinsManager::OnFreeCoinsCollection.Remove(this, &CheckPointCounter::CheckPointCount);
}

void CheckPointCounter::Start() {
  checkPointCounter = GetComponent<engine::Text>();
  gameplay = LevelInPlay::Current();
  if (gameplay && gameplay->IsRegularLevel()) {
    // Without a handler the total stays 0, which also caps the passed count at 0.
    if (auto* handler = engine::FindObjectOfType<CheckPointHandler>())
      totalcheckPoints = static_cast<int>(handler->checkPoints.size());
  }
  CheckPointCount();
}

void CheckPointCounter::Update() {
  // Comparing with the shown number means the string is rebuilt only when the count has moved.
  if (gameplay && checkPointCounter && gameplay->IsRegularLevel() && Passed() != shownPassed_)
    ShowPassed();
}

int CheckPointCounter::Passed() const {
  // With 3 checkpoints, a count of 4 still gives 3. Reads gameplay unchecked, so callers test it
  // first.
  return std::min(gameplay->currentCheckPoint, totalcheckPoints);
}

void CheckPointCounter::ShowPassed() {
  shownPassed_ = Passed();
  checkPointCounter->text = std::to_string(shownPassed_) + " / " + std::to_string(totalcheckPoints);
}

void CheckPointCounter::CheckPointCount() {
  // An event can arrive before this counter has started; its first refresh
  // comes from Start.
  if (!gameplay || !checkPointCounter) return;
  if (gameplay->IsRegularLevel()) {
    ShowPassed();
  } else {
    ++countFreeCoins;
    checkPointCounter->text = std::to_string(countFreeCoins);
  }
}
