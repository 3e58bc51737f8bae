#include "content/gameplay/gameplay_dialogs.h"

#include <string>

#include "content/gameplay/dialog_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/level_play/gameplay.h"

namespace content {

using engine::Color;
using engine::Key;
using engine::Vec2;

void GameplayDialogs::Build() {
  BuildLevelSelection();
  BuildPause();
  BuildSettings();
  BuildLevelComplete();
  BuildLevelFailed();
  BuildRevive();
  BuildObjective();
  BuildLoading();
}

void GameplayDialogs::BuildPause() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "Pause", "PAUSED", {520, 440});
  dialog.AddButton(
      "Resume", "RESUME", {0, 90}, [gp] { gp->ResumeButtonPressed(); }, {300, 70}, Key::Escape);
  dialog.AddButton("Restart", "RESTART", {0, 5}, [gp] { gp->RestartClicked(); }, {300, 70});
  dialog.AddButton("Settings", "SETTINGS", {0, -80}, [gp] { gp->SettingsClicked(); }, {300, 70});
  dialog.AddButton("Home", "HOME", {0, -165}, [gp] { gp->HomeClicked(); }, {300, 70});
  gameplay_.dialogs.PauseMenu = dialog.root();
}

engine::Image* GameplayDialogs::SettingSwitch(DialogPanel& dialog, const char* name,
                                              const char* label, float y,
                                              void (Gameplay::*toggle)()) {
  Gameplay* gp = &gameplay_;
  dialog.AddText(std::string(name) + "Label", label, {-110, y}, 34, {240, 60})->alignment =
      engine::TextAlignment::Left;
  engine::Button* button =
      dialog.AddButton(name, "", {130, y}, [gp, toggle] { (gp->*toggle)(); }, {140, 60});
  engine::Image* face = button->gameObject()->GetComponent<engine::Image>();
  face->color = Color::White();
  return face;
}

void GameplayDialogs::BuildSettings() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "Settings", "SETTINGS", {520, 380});
  Gameplay::Dialogs::SettingsClass& s = gameplay_.dialogs.settings;
  s.Settings = dialog.root();
  s.ON = engine::Sprite::Solid("switch on", 4, 4, {0.2f, 0.85f, 0.35f, 1.0f});
  s.OFF = engine::Sprite::Solid("switch off", 4, 4, {0.45f, 0.45f, 0.5f, 1.0f});
  s.musicImage = SettingSwitch(dialog, "Music", "Music", 60, &Gameplay::toggleMusic);
  s.soundImage = SettingSwitch(dialog, "Sound", "Sound", -20, &Gameplay::toggleSound);
  dialog.AddButton("Close", "CLOSE", {0, -120}, [gp] { gp->HideSettings(); }, {240, 64});
}

void GameplayDialogs::BuildLevelComplete() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "LevelComplete", "LEVEL COMPLETE!", {700, 460});
  dialog.AddText("Reward", "+100 coins", {0, 110}, 40)->color = GameplayWidgetKit::kAccent;
  gameplay_.revival.coinlevelcomptext = dialog.AddText("Coins", "0", {0, 55}, 34);
  dialog.AddButton(
      "NextLevel", "NEXT LEVEL", {-160, -20}, [gp] { gp->NextLEVELClicked(); }, {280, 70},
      Key::Return);
  dialog.AddButton("LevelSelection", "LEVELS", {160, -20}, [gp] { gp->NextLevelClicked(); },
                   {280, 70});
  dialog.AddButton("DoubleCoins", "2X COINS (VIDEO)", {0, -105},
                   [gp] { gp->watch_video_for_twoX(); }, {440, 64});
  dialog.AddButton("Restart", "RESTART", {-160, -185}, [gp] { gp->RestartClicked(); }, {280, 60});
  dialog.AddButton("Home", "HOME", {160, -185}, [gp] { gp->HomeClicked(); }, {280, 60});
  gameplay_.dialogs.levelComplete = dialog.root();
}

void GameplayDialogs::BuildLevelFailed() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "LevelFailed", "LEVEL FAILED", {620, 420});
  dialog.AddText("Hint", "Try again: you can do it!", {0, 90}, 32);
  dialog.AddButton(
      "Restart", "RESTART", {0, 10}, [gp] { gp->RestartClicked(); }, {360, 70}, Key::Return);
  dialog.AddButton("Continue", "CONTINUE FROM CHECKPOINT", {0, -75},
                   [gp] { gp->ResumeGameAfterWatchVideo(); }, {480, 70});
  dialog.AddButton("Home", "HOME", {0, -160}, [gp] { gp->HomeClicked(); }, {360, 64});
  gameplay_.dialogs.levelFailed = dialog.root();
}

void GameplayDialogs::BuildRevive() {
  Gameplay* gp = &gameplay_;
  Gameplay::Revival& r = gameplay_.revival;
  DialogPanel dialog(kit_, canvas_, "Revive", "REVIVE?", {640, 460});
  r.revivePanel = dialog.root();
  r.reviveBGPanel = dialog.panel();
  r.reviveTimerText = dialog.AddText("Timer", "10", {0, 110}, 56);
  r.reviveTimerText->color = GameplayWidgetKit::kAccent;
  engine::Image* back = dialog.AddImage("ReviveBar", {0, 55}, {440, 22}, {0, 0, 0, 0.6f});
  engine::Image* bar = kit_.Panel("Fill", back->gameObject()->transform(), {0.5f, 0.5f}, {0, 0},
                                  {440, 22}, {0.95f, 0.35f, 0.2f, 1.0f});
  bar->sprite = engine::Sprite::Solid("revive bar", 4, 4, Color::White());
  bar->type = engine::ImageType::Filled;
  gameplay_.revive_bar = bar;
  r.coinCountText = dialog.AddText("Coins", "0", {0, 10}, 30);
  r.freeReviveButton = dialog
                           .AddButton("WatchVideo", "REVIVE (WATCH VIDEO)", {0, -55},
                                      [gp] { gp->watch_video_to_revive(); }, {460, 66})
                           ->gameObject();
  r.coinReviveButton =
      dialog.AddButton("Revive", "REVIVE", {-120, -140}, [gp] { gp->ReviveRewarded(); }, {220, 64})
          ->gameObject();
  dialog.AddButton("Decline", "NO THANKS", {120, -140}, [gp] { gp->OnReviveCancel(); }, {220, 64});
  r.moreCoinsBGPanel =
      dialog.AddImage("MoreCoins", {0, -200}, {420, 40}, {0, 0, 0, 0})->gameObject();
}

void GameplayDialogs::BuildObjective() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "Objective", "OBJECTIVE", {720, 340});
  gameplay_.objectiveText = dialog.AddText("Text", "", {0, 30}, 34, {640, 120});
  dialog.AddButton(
      "Go", "GO!", {0, -100}, [gp] { gp->HideObjectiveDialog(); }, {260, 70}, Key::Return);
  gameplay_.dialogs.levelObjective = dialog.root();
}

void GameplayDialogs::BuildLoading() {
  engine::GameObject* screen =
      kit_.Panel("Loading", canvas_, {0.5f, 0.5f}, {0, 0},
                 {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight},
                 {0.04f, 0.05f, 0.09f, 1.0f})
          ->gameObject();
  kit_.Label(screen, "LOADING...", 56, GameplayWidgetKit::kAccent);
  screen->SetActive(false);
  gameplay_.dialogs.loadingScreen = screen;
}

// The first group's levels as a grid of buttons; each entry's second child is its lock. An
// entry whose level did not load keeps its lock and cannot be pressed.
void GameplayDialogs::BuildLevelSelection() {
  Gameplay* gp = &gameplay_;
  Gameplay::Dialogs::LevelSelection& s = gameplay_.dialogs.levelSelection;
  DialogPanel dialog(kit_, canvas_, "LevelSelection", "CHOOSE A LEVEL", {900, 560});
  s.levelSelectionObj = dialog.root();
  s.levels = kit_.Rect("Levels", dialog.root()->transform(), {0.5f, 0.5f}, {0, 20}, {800, 300});
  for (int level = 0; level <= Gameplay::kLastLevelOfFirstGroup; ++level) {
    const int column = level % 4, row = level / 4;
    const Vec2 at{-285.0f + 190.0f * static_cast<float>(column), 70.0f - 150.0f * row};
    engine::Button* entry = kit_.LabelledButton(
        "Level_" + std::to_string(level), s.levels->transform(), {0.5f, 0.5f}, at, {160, 120},
        std::to_string(level + 1), [gp, level] { gp->LevelSelected(level); });
    kit_.Panel("Lock", entry->gameObject()->transform(), {0.5f, 0.5f}, {0, 0}, {160, 120},
               {0.05f, 0.05f, 0.08f, 0.75f})
        ->raycastTarget = false;
    if (!catalogue_.IsAvailable(level)) entry->interactable = false;
  }
  const char* pages[] = {"EASY", "MEDIUM", "HARD", "IMPOSSIBLE"};
  engine::Button** buttons[] = {&s.easyLevels, &s.mediumLevels, &s.hardLevels, &s.impossibleLevels};
  for (int d = 0; d < Gameplay::kDifficultyPages; ++d) {
    *buttons[d] = dialog.AddButton(pages[d], pages[d], {-315.0f + 210.0f * d, 200},
                                   [gp, d] { gp->LevelDifficultyButtonPressed(d); }, {190, 54});
  }
  dialog.AddButton("Back", "BACK", {0, -225}, [gp] { gp->BackToLevelComplete(); }, {240, 60});
}

}  // namespace content
