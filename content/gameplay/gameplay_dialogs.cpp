#include "content/gameplay/gameplay_dialogs.h"

#include <memory>
#include <string>

#include "content/editor/player_level_session.h"
#include "content/gameplay/dialog_panel.h"
#include "content/gameplay/player_level_ending.h"
#include "content/menu/level_names.h"
#include "content/widgets/level_grid_builder.h"
#include "content/widgets/widget_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/front_end/pixel_scale.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/key_remap_panel.h"
#include "game/ride/ride_recorder.h"
#include "game/ride/ride_result_panel.h"
#include "game/state/controls_guide.h"
#include "game/state/key_remap.h"
#include "game/state/saved_state.h"

namespace content {

using engine::Color;
using engine::Key;
using engine::Vec2;

namespace {

// The setting's object name picks its picture. A name not matched here, "Sound" included, gets
// Icon::Sound, so a new switch needs a line of its own to look different.
Icon IconOf(const std::string& setting) {
  if (setting == "Music") return Icon::Music;
  if (setting == "Ghost") return Icon::Star;
  return Icon::Sound;
}

}  // namespace

// Later dialogs lie above earlier ones: the settings over the pause menu, the level selection
// over the level-complete dialog that opens it.
void GameplayDialogs::Build() {
  BuildPause();
  BuildSettings();
  BuildKeyRemap();
  BuildLevelComplete();
  BuildLevelSelection();
  BuildLevelFailed();
  BuildRevive();
  BuildObjective();
  BuildLoading();
}

// Every dialog's buttons are at least 96 reference units tall or wide enough for a thumb, the
// dialog's main action in the menus' orange.
void GameplayDialogs::BuildPause() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "Pause", "PAUSED", {560, 500});
  dialog.AddButton(
      "Resume", "RESUME", {0, 100}, [gp] { gp->ResumeButtonPressed(); }, {340, 96}, Key::Escape,
      ButtonStyle::Primary);
  dialog.AddButton("Restart", "RESTART", {0, -6}, [gp] { gp->RestartClicked(); },
                   {340, kThumbSide});
  dialog.AddIconButton("Settings", Icon::Settings, "SETTINGS", {-90, -150},
                       [gp] { gp->SettingsClicked(); }, {160, 120});
  // A level the player made is left for where its ride was started from, not for home.
  if (ownLevel_)
    dialog.AddIconButton(PlayerLevelEnding::kLeaveButton, Icon::Back,
                         PlayerLevelEnding::LeaveCaption(), {90, -150},
                         [] { PlayerLevelEnding::Leave(); }, {160, 120});
  else
    dialog.AddIconButton("Home", Icon::Home, "HOME", {90, -150}, [gp] { gp->HomeClicked(); },
                         {160, 120});
  gameplay_.dialogs.PauseMenu = dialog.root();
}

// Adds one settings row and returns the image to repaint when the setting changes. `name` picks
// the icon, names the button and prefixes the other two objects: "Music" gives "Music",
// "MusicIcon" and "MusicLabel". Passing the toggle as a member pointer lets one handler serve
// every row. settings.ON must be filled before the call.
engine::Image* GameplayDialogs::SettingSwitch(DialogPanel& dialog, const char* name,
                                              const char* label, float y,
                                              void (Gameplay::*toggle)()) {
  Gameplay* gp = &gameplay_;
  dialog.AddPicture(std::string(name) + "Icon", {-190, y}, {56, 56},
                    MenuArt::IconPicture(IconOf(name), 56));
  dialog.AddText(std::string(name) + "Label", label, {-20, y}, 36, {220, 60})->alignment =
      engine::TextAlignment::Left;
  // The switch picture is the button's face: the level controller swaps it between ON and OFF.
  engine::Button* button =
      dialog.AddButton(name, "", {160, y}, [gp, toggle] { (gp->*toggle)(); }, {180, 96});
  engine::Image* face = button->gameObject()->GetComponent<engine::Image>();
  // The row starts as ON without reading the saved setting; the picture is right only once the
  // controller has repainted it.
  face->sprite = gameplay_.dialogs.settings.ON;
  return face;
}

void GameplayDialogs::BuildSettings() {
  Gameplay* gp = &gameplay_;
  // The page has one more row: how many of the screen's pixels it draws.
  DialogPanel dialog(kit_, canvas_, "Settings", "SETTINGS",
                     {560, engine::kBrowserBuild ? 670.0f : 560.0f});
  Gameplay::Dialogs::SettingsClass& s = gameplay_.dialogs.settings;
  s.Settings = dialog.root();
  s.ON = MenuArt::Switch(true, 180, 96);
  s.OFF = MenuArt::Switch(false, 180, 96);
  // Rows from the top down, the page's extra row starting them higher so that the buttons stay
  // on the panel (they hung past the taller panel's bottom edge).
  constexpr float kRow = 108.0f;
  const float top = engine::kBrowserBuild ? 170.0f : 120.0f;
  s.musicImage = SettingSwitch(dialog, "Music", "MUSIC", top, &Gameplay::toggleMusic);
  s.soundImage = SettingSwitch(dialog, "Sound", "SOUND", top - kRow, &Gameplay::toggleSound);
  s.ghostImage = SettingSwitch(dialog, "Ghost", "GHOST", top - 2 * kRow, &Gameplay::ToggleGhost);
  const int rows = engine::kBrowserBuild ? 4 : 3;
  if (engine::kBrowserBuild) AddPixelModeSwitch(dialog, top - 3 * kRow);
  const float buttonsY = top - static_cast<float>(rows - 1) * kRow - 109.0f;
  dialog.AddButton("Controls", "CONTROLS", {-125, buttonsY}, [gp] { gp->ShowKeyRemap(); },
                   {230, kThumbSide});
  dialog.AddButton(
      "Close", "CLOSE", {125, buttonsY}, [gp] { gp->HideSettings(); }, {230, kThumbSide},
      Key::Unknown, ButtonStyle::Primary);
}

// The page's pixels: each press moves the saved choice on (AUTO, SHARP, BATTERY); the app
// reads it every frame.
void GameplayDialogs::AddPixelModeSwitch(DialogPanel& dialog, float y) {
  dialog.AddText("PixelsLabel", "PIXELS", {-120, y}, 36, {220, 60})->alignment =
      engine::TextAlignment::Left;
  const auto saved = PixelScale::ModeFromSaved(SavedState::Read(SavedState::PixelMode));
  // The button's own label shows the choice; it exists once the button does.
  auto label = std::make_shared<engine::Text*>(nullptr);
  engine::Button* button = dialog.AddButton(
      "Pixels", PixelScale::Label(saved), {130, y},
      [label] {
        const auto next =
            PixelScale::Next(PixelScale::ModeFromSaved(SavedState::Read(SavedState::PixelMode)));
        SavedState::Write(SavedState::PixelMode, static_cast<int32_t>(next));
        if (*label) (*label)->text = PixelScale::Label(next);
      },
      {240, 96});
  *label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
}

// The saved coin balance, which the level controller writes: a coin and the amount beside it.
engine::Text* GameplayDialogs::Balance(DialogPanel& dialog, float y) {
  dialog.AddPicture("BalanceCoin", {-50, y}, {30, 30}, MenuArt::Coin(30));
  // The "0" stands only until the first write. Left alignment keeps the number's start beside the
  // coin as digits are added. Each call makes a separate text, so the level-complete and revive
  // dialogs each have one to keep current.
  engine::Text* amount = dialog.AddText("Coins", "0", {70, y}, 30, {200, 40});
  amount->alignment = engine::TextAlignment::Left;
  return amount;
}

void GameplayDialogs::BuildLevelComplete() {
  if (ownLevel_) return BuildOwnLevelComplete();
  Gameplay* gp = &gameplay_;
  // 600 high, so the panel keeps clear of the banner along the bottom edge that comes with it.
  DialogPanel dialog(kit_, canvas_, "LevelComplete", "LEVEL COMPLETE!", {760, 600});
  dialog.AddPicture("RewardCoin", {-130, 180}, {52, 52}, MenuArt::Coin(52));
  dialog.AddText("Reward", "+100 COINS", {30, 180}, 40, {300, 60})->color =
      GameplayWidgetKit::kAccent;
  gameplay_.revival.coinlevelcomptext = Balance(dialog, 136);
  gameplay_.revival.coinlevelcomptext->color = GameplayWidgetKit::kSoftText;
  AddRideResult(dialog);
  dialog.AddButton(
      "NextLevel", "NEXT LEVEL", {-170, -35}, [gp] { gp->NextLEVELClicked(); }, {310, 96},
      Key::Return, ButtonStyle::Primary);
  dialog.AddButton("LevelSelection", "LEVELS", {170, -35}, [gp] { gp->NextLevelClicked(); },
                   {310, 96});
  dialog.AddButton(
      "DoubleCoins", "2X COINS  (VIDEO)", {-170, -135}, [gp] { gp->watch_video_for_twoX(); },
      {310, kThumbSide}, Key::Unknown, ButtonStyle::Buy);
  AddWatchReplay(dialog, {170, -135}, {310, kThumbSide});
  dialog.AddIconButton("Restart", Icon::Restart, "RESTART", {-90, -235},
                       [gp] { gp->RestartClicked(); }, {150, 96});
  dialog.AddIconButton("Home", Icon::Home, "HOME", {90, -235}, [gp] { gp->HomeClicked(); },
                       {150, 96});
  gameplay_.dialogs.levelComplete = dialog.root();
}

// A level the player made pays nothing for finishing and leads to no next level: the way back
// to where its ride was started from is the main button.
void GameplayDialogs::BuildOwnLevelComplete() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "LevelComplete", "LEVEL COMPLETE!", {760, 560});
  const LevelData* level = PlayerLevelSession::Current();
  dialog.AddText("Name", level ? LevelNames::OwnCaption(*level) : "", {0, 180}, 36, {700, 50})
      ->color = GameplayWidgetKit::kAccent;
  gameplay_.revival.coinlevelcomptext = Balance(dialog, 136);
  gameplay_.revival.coinlevelcomptext->color = GameplayWidgetKit::kSoftText;
  AddRideResult(dialog);
  dialog.AddButton(
      PlayerLevelEnding::kLeaveButton, PlayerLevelEnding::LeaveLabel(), {-170, -35},
      [] { PlayerLevelEnding::Leave(); }, {310, 96}, Key::Return, ButtonStyle::Primary);
  AddWatchReplay(dialog, {170, -35}, {310, 96});
  dialog.AddIconButton("Restart", Icon::Restart, "RESTART", {-90, -175},
                       [gp] { gp->RestartClicked(); }, {150, 96});
  dialog.AddIconButton("Home", Icon::Home, "HOME", {90, -175}, [gp] { gp->HomeClicked(); },
                       {150, 96});
  gameplay_.dialogs.levelComplete = dialog.root();
}

// The time used, the best time, the stars and "NEW BEST", filled as the dialog opens.
void GameplayDialogs::AddRideResult(DialogPanel& dialog) {
  auto* panel = dialog.root()->AddComponent<RideResultPanel>();
  panel->timeText = dialog.AddText("Time", "", {-150, 92}, 34, {280, 50});
  panel->bestText = dialog.AddText("Best", "", {150, 92}, 34, {280, 50});
  panel->bestText->color = GameplayWidgetKit::kSoftText;
  panel->stars.lit = MenuArt::Star(56, true);
  panel->stars.unlit = MenuArt::Star(56, false);
  for (int i = 0; i < StarRating::kMaxStars; ++i)
    panel->stars.stars[static_cast<size_t>(i)] = dialog.AddPicture(
        "Star" + std::to_string(i), {-70.0f + 70.0f * i, 44}, {56, 56}, panel->stars.unlit);
  engine::Text* newBest =
      dialog.AddText("NewBest", RideResultPanel::kNewBest, {240, 44}, 34, {200, 50});
  newBest->color = GameplayWidgetKit::kAccent;
  panel->newBest = newBest->gameObject();
}

// Shared by the level-complete and level-failed dialogs. The recorder is looked up once, while
// building, on the controller's own object; one added later is not found and the button then does
// nothing.
void GameplayDialogs::AddWatchReplay(DialogPanel& dialog, Vec2 position, Vec2 size) {
  engine::Ref<RideRecorder> recorder = gameplay_.GetComponent<RideRecorder>();
  dialog.AddButton(
      "WatchReplay", "WATCH REPLAY", position,
      [recorder] {
        if (recorder) recorder->WatchReplay();
      },
      size);
}

void GameplayDialogs::BuildLevelFailed() {
  Gameplay* gp = &gameplay_;
  DialogPanel dialog(kit_, canvas_, "LevelFailed", "LEVEL FAILED", {680, 540});
  // What ended the attempt, filled by the level controller as the dialog opens.
  gameplay_.dialogs.failReason = dialog.AddText("Reason", "", {0, 150}, 36, {640, 50});
  gameplay_.dialogs.failReason->color = GameplayWidgetKit::kAccent;
  dialog.AddText("Hint", "Try again: you can do it!", {0, 106}, 28, {560, 40})->color =
      GameplayWidgetKit::kSoftText;
  dialog.AddButton(
      "Restart", "RESTART", {0, 30}, [gp] { gp->RestartClicked(); }, {400, 96}, Key::Return,
      ButtonStyle::Primary);
  dialog.AddButton("Continue", "CONTINUE FROM CHECKPOINT", {0, -80},
                   [gp] { gp->ResumeGameAfterWatchVideo(); }, {540, kThumbSide});
  // A level the player made goes back where its ride was started from instead of home.
  if (ownLevel_)
    dialog.AddIconButton(PlayerLevelEnding::kLeaveButton, Icon::Back,
                         PlayerLevelEnding::LeaveCaption(), {-150, -190},
                         [] { PlayerLevelEnding::Leave(); }, {150, 96});
  else
    dialog.AddIconButton("Home", Icon::Home, "HOME", {-150, -190}, [gp] { gp->HomeClicked(); },
                         {150, 96});
  AddWatchReplay(dialog, {90, -190}, {300, 96});
  gameplay_.dialogs.levelFailed = dialog.root();
}

// Return takes the free revive and Escape declines, so a player on keys is offered it too.
void GameplayDialogs::BuildRevive() {
  Gameplay* gp = &gameplay_;
  Gameplay::Revival& r = gameplay_.revival;
  DialogPanel dialog(kit_, canvas_, "Revive", "REVIVE?", {680, 540});
  r.revivePanel = dialog.root();
  r.reviveBGPanel = dialog.panel();
  r.reviveTimerText = dialog.AddText("Timer", "10", {0, 140}, 60);
  r.reviveTimerText->color = GameplayWidgetKit::kAccent;
  engine::Image* back =
      dialog.AddPicture("ReviveBar", {0, 85}, {460, 24}, MenuArt::BarTrack(460, 24));
  engine::Image* bar = kit_.Picture("Fill", back->gameObject()->transform(), {0.5f, 0.5f}, {0, 0},
                                    {460, 24}, MenuArt::BarFill(460, 24));
  bar->type = engine::ImageType::Filled;
  bar->raycastTarget = false;
  gameplay_.revive_bar = bar;
  r.coinCountText = Balance(dialog, 40);
  r.coinCountText->color = GameplayWidgetKit::kSoftText;
  r.freeReviveButton =
      dialog
          .AddButton(
              "WatchVideo", "REVIVE  (WATCH VIDEO)", {0, -45},
              [gp] { gp->watch_video_to_revive(); }, {500, 96}, Key::Return, ButtonStyle::Buy)
          ->gameObject();
  r.coinReviveButton = dialog
                           .AddButton(
                               "Revive", "REVIVE", {-130, -160}, [gp] { gp->ReviveRewarded(); },
                               {240, kThumbSide}, Key::Unknown, ButtonStyle::Primary)
                           ->gameObject();
  dialog.AddButton(
      "Decline", "NO THANKS", {130, -160}, [gp] { gp->OnReviveCancel(); }, {240, kThumbSide},
      Key::Escape, ButtonStyle::Dark);
  r.moreCoinsBGPanel =
      dialog.AddImage("MoreCoins", {0, -240}, {420, 30}, {0, 0, 0, 0})->gameObject();
}

void GameplayDialogs::BuildObjective() {
  Gameplay* gp = &gameplay_;
  // Before a first ride the dialog is taller, with room for the controls card under the task;
  // GO stays clear of the banner along the bottom of the screen.
  const bool card = SavedState::Read(SavedState::ControlsCardSeen) == 0;
  DialogPanel dialog(kit_, canvas_, "Objective", "OBJECTIVE",
                     card ? Vec2(980, 620) : Vec2(760, 400));
  gameplay_.objectiveText =
      dialog.AddText("Text", "", card ? Vec2(0, 190) : Vec2(0, 30), card ? 30 : 34, {680, 80});
  gameplay_.objectiveText->color = GameplayWidgetKit::kSoftText;
  dialog.AddButton(
      "Go", "GO!", card ? Vec2(0, -246) : Vec2(0, -110), [gp] { gp->HideObjectiveDialog(); },
      {300, 96}, Key::Return, ButtonStyle::Primary);
  gameplay_.dialogs.levelObjective = dialog.root();
  // Built either way, so that every scene has the same objects; shown only before a first ride.
  BuildControlsCard(dialog);
}

// Two columns of key names for the keyboard's fourteen controls; one wider column for the
// on-screen buttons and the gamepad, whose lines say where to find them.
void GameplayDialogs::BuildControlsCard(DialogPanel& dialog) {
  Gameplay::Dialogs::ControlsCard& c = gameplay_.dialogs.controlsCard;
  c.card = kit_.Rect("Controls", dialog.root()->transform(), {0.5f, 0.5f}, {0, 0}, {980, 420});
  auto page = [&](ControlsGuide::Hand hand) {
    engine::GameObject* root = kit_.Rect(ControlsGuide::Title(hand), c.card->transform(),
                                         {0.5f, 0.5f}, {0, 0}, {980, 420});
    auto text = [&](const std::string& name, const std::string& line, Vec2 at, Vec2 size,
                    engine::TextAlignment alignment, Color color) {
      engine::GameObject* o = kit_.Rect(name, root->transform(), {0.5f, 0.5f}, at, size);
      auto* t = o->AddComponent<engine::Text>();
      t->text = line;
      t->fontSize = 28;
      t->alignment = alignment;
      t->color = color;
    };
    text("Heading", std::string("CONTROLS  -  ") + ControlsGuide::Title(hand), {0, 140}, {900, 44},
         engine::TextAlignment::Center, GameplayWidgetKit::kAccent);
    const std::vector<ControlsGuide::Line> lines = ControlsGuide::Lines(hand);
    const bool twoColumns = hand == ControlsGuide::Hand::Keys;
    const size_t perColumn = twoColumns ? (lines.size() + 1) / 2 : lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
      const float column = twoColumns ? (i < perColumn ? -240.0f : 240.0f) : -80.0f;
      const float y = 104.0f - 40.0f * static_cast<float>(i % perColumn);
      const float howWidth = twoColumns ? 200.0f : 560.0f;
      text("Control" + std::to_string(i), lines[i].control, {column - 115, y}, {210, 40},
           engine::TextAlignment::Right, GameplayWidgetKit::kSoftText);
      text("How" + std::to_string(i), lines[i].how, {column + 15 + howWidth * 0.5f, y},
           {howWidth, 40}, engine::TextAlignment::Left, Color::White());
    }
    return root;
  };
  c.keys = page(ControlsGuide::Hand::Keys);
  c.touch = page(ControlsGuide::Hand::Touch);
  c.gamepad = page(ControlsGuide::Hand::Gamepad);
  c.card->SetActive(false);
}

// Every control of the ride with the key it has, a button each; the next key pressed after a
// control's button becomes its key.
void GameplayDialogs::BuildKeyRemap() {
  Gameplay* gp = &gameplay_;
  // Three columns of five, so that every key button is thumb-sized and the panel still fits.
  constexpr size_t kRows = 5;
  DialogPanel dialog(kit_, canvas_, "KeyRemap", "CONTROLS", {1250, 700});
  auto* panel = dialog.root()->AddComponent<KeyRemapPanel>();
  const auto& controls = KeyRemap::Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    const float column = -400.0f + 400.0f * static_cast<float>(i / kRows);
    const float y = 190.0f - 92.0f * static_cast<float>(i % kRows);
    dialog
        .AddText(std::string(controls[i].id) + "Label", controls[i].label, {column - 105, y}, 24,
                 {190, 50})
        ->alignment = engine::TextAlignment::Right;
    const int index = static_cast<int>(i);
    engine::Button* button =
        dialog.AddButton(controls[i].id, "", {column + 110, y},
                         [panel, index] { panel->Choose(index); }, {210, kThumbSide});
    panel->keyTexts.push_back(button->gameObject()->GetComponentInChildren<engine::Text>(true));
  }
  panel->status = dialog.AddText("Status", KeyRemapPanel::kPick, {0, -240}, 26, {1100, 36});
  panel->status->color = GameplayWidgetKit::kAccent;
  dialog.AddButton("Reset", "RESET TO DEFAULTS", {-180, -298},
                   [panel] { panel->ResetToDefaults(); }, {360, kThumbSide});
  dialog.AddButton(
      "Back", "BACK", {180, -298}, [gp] { gp->HideKeyRemap(); }, {260, kThumbSide}, Key::Escape,
      ButtonStyle::Primary);
  gameplay_.dialogs.keyRemap = dialog.root();
}

void GameplayDialogs::BuildLoading() {
  // A veil over the whole screen that takes every press, the scenery on it: the picture keeps
  // its proportions and grows to cover any screen, the shade spans the screen's width.
  engine::GameObject* screen =
      kit_.Flat("Loading", canvas_, {0.5f, 0.5f}, {0, 0}, {0, 0}, engine::Color::Black())
          ->gameObject();
  engine::SetStretch(screen, engine::UIRect::Stretch::Screen);
  engine::Image* scenery = kit_.Picture(
      "Scenery", screen->transform(), {0.5f, 0.5f}, {0, 0},
      {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight}, MenuArt::Scenery(0));
  scenery->raycastTarget = false;
  engine::SetStretch(scenery->gameObject(), engine::UIRect::Stretch::CoverScreen);
  engine::Image* shade = kit_.Picture("Shade", screen->transform(), {0.5f, 0.0f}, {0, 0},
                                      {1280, 300}, MenuArt::Shade(1280, 300, false));
  shade->raycastTarget = false;
  engine::SetStretch(shade->gameObject(), engine::UIRect::Stretch::ScreenWidth);
  engine::GameObject* caption =
      kit_.Rect("Caption", screen->transform(), {0.5f, 0.0f}, {0, 110}, {900, 80});
  kit_.Label(caption, "LOADING...", 60, engine::Color::White());
  screen->SetActive(false);
  gameplay_.dialogs.loadingScreen = screen;
}

// The first group's levels, in the same grid as the menu's (LevelGridBuilder): locked until
// the level controller unlocks them, an entry whose level did not load held locked, and page
// tabs the grid offers only while its levels fill more than one page.
void GameplayDialogs::BuildLevelSelection() {
  Gameplay* gp = &gameplay_;
  Gameplay::Dialogs::LevelSelection& s = gameplay_.dialogs.levelSelection;
  DialogPanel dialog(kit_, canvas_, "LevelSelection", "CHOOSE A LEVEL", {940, 620});
  s.levelSelectionObj = dialog.root();
  WidgetKit widgets(kit_.scene());
  widgets.SetClickSound(&GameplayWidgetKit::PlayClick);
  LevelGridBuilder grids(widgets, catalogue_);
  LevelGridBuilder::Layout layout;
  layout.name = "Levels";
  layout.entries = Gameplay::kLastLevelOfFirstGroup + 1;
  layout.at = {0.0f, -40.0f};
  engine::GameObject* grid =
      grids.Build(dialog.root(), layout, [gp](int level) { gp->LevelSelected(level); });
  s.levels = grid;
  const auto tabs = grids.AddPageTabs(dialog.root(), grid, {0.0f, -140.0f},
                                      [gp](int page) { gp->LevelDifficultyButtonPressed(page); });
  s.easyLevels = tabs[0];
  s.mediumLevels = tabs[1];
  s.hardLevels = tabs[2];
  s.impossibleLevels = tabs[3];
  dialog.AddButton("Back", "BACK", {0, -250}, [gp] { gp->BackToLevelComplete(); },
                   {260, kThumbSide});
}

}  // namespace content
