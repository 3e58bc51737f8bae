// GameplayDialogs: every dialog of the gameplay scene, bound to the level controller's
// operations: pause, settings (music, sound, ghost, the ride's keys), level complete (next level,
// level selection, double coins, restart, home, the ride's time and stars, watch replay), level
// failed (restart, home, continue from checkpoint, watch replay), loading, objective (with the
// controls card before a first ride), the revive offer (video, direct revive, decline) and the
// in-level level selection. For a level the player made, the way back to the editor or to MY
// LEVELS takes the place of the next level (and of home in the pause and failed dialogs), and
// nothing speaks of coins for finishing.
#pragma once

#include "content/gameplay/gameplay_widget_kit.h"
#include "content/levels/level_catalogue.h"

class Gameplay;

namespace content {

class GameplayDialogs {
 public:
  GameplayDialogs(const GameplayWidgetKit& kit, engine::Transform* canvas, Gameplay& gameplay,
                  const LevelCatalogue& catalogue, bool ownLevel = false)
      : kit_(kit),
        canvas_(canvas),
        gameplay_(gameplay),
        catalogue_(catalogue),
        ownLevel_(ownLevel) {}

  // Fills the controller's dialog, revival and objective fields.
  void Build();

 private:
  void BuildPause();
  void BuildSettings();
  void BuildLevelComplete();
  void BuildOwnLevelComplete();
  void BuildLevelFailed();
  void BuildLoading();
  void BuildObjective();
  void BuildControlsCard(class DialogPanel& dialog);
  void BuildKeyRemap();
  void BuildRevive();
  void BuildLevelSelection();
  void AddRideResult(class DialogPanel& dialog);
  void AddWatchReplay(class DialogPanel& dialog, engine::Vec2 position, engine::Vec2 size);
  engine::Text* Balance(class DialogPanel& dialog, float y);
  engine::Image* SettingSwitch(class DialogPanel& dialog, const char* name, const char* label,
                               float y, void (Gameplay::*toggle)());
  void AddPixelModeSwitch(class DialogPanel& dialog, float y);

  const GameplayWidgetKit& kit_;
  engine::Transform* canvas_;
  Gameplay& gameplay_;
  const LevelCatalogue& catalogue_;
  bool ownLevel_;
};

}  // namespace content
