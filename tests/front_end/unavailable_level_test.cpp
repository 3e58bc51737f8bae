// A grid entry whose level could not be loaded stays shut even after the menu unlocks it.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/front_end/unavailable_level.h"
#include "game/process_state.h"

namespace {

TEST(UnavailableLevelTest, HoldsTheEntryLockedAndShowsItsNotice) {
  ResetProcessState();
  engine::Runtime rt;
  engine::Button* button = nullptr;
  engine::GameObject* lock = nullptr;
  engine::GameObject* notice = nullptr;
  rt.AddScene("Menu", [&](engine::Scene& s) {
    engine::GameObject* entry = s.CreateObject("Level1");
    button = entry->AddComponent<engine::Button>();
    s.CreateObject("Label", entry->transform());
    lock = s.CreateObject("Lock", entry->transform());
    notice = s.CreateObject("Unavailable", entry->transform());
    notice->SetActive(false);
    auto* hold = entry->AddComponent<UnavailableLevel>();
    hold->button = button;
    hold->lockOverlay = lock;
    hold->notice = notice;
  });
  rt.LoadSceneNow(0);
  rt.Frame(1.0 / 60);
  // What the menu does to an entry whose unlock counter allows it.
  button->interactable = true;
  lock->SetActive(false);
  rt.Frame(1.0 / 60);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_TRUE(notice->activeSelf());
}

}  // namespace
