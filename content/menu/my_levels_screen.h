// MyLevelsScreen: the main menu's screen of the levels the player made or imported.
//
// A grid of the store's levels, a page of eight at a time, each entry with its name, its best
// time, its stars and a mark when it has a ghost. A tap chooses an entry; the bar under the grid
// acts on the chosen one: PLAY rides it in the gameplay scene (and the ride's end dialogs lead
// back here), EDIT opens it in the editor scene, RENAME, DUPLICATE and DELETE, with UNDO bringing
// back the level deleted last. PASTE CODE adds a level from a share code on the clipboard, after
// the same checks as any import, and says what came of it.
//
// RENAME opens a small dialog: letters, digits, space and minus typed on the keyboard, or
// pressed on the dialog's own keys on a touch screen; Backspace (or DEL) takes one back,
// Return (or OK) keeps the name.
#pragma once

#include <string>
#include <vector>

#include "content/editor/player_level_store.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ride/star_row.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MainMenu;

namespace content {

class KeyboardFocus;

class MyLevelsScreen : public engine::Component {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 2;
  static constexpr int kPageSize = kColumns * kRows;

  // Set on the way back from a ride started here: the next main menu opens on this screen.
  static inline bool openOnArrival = false;

  // One entry of the grid, filled from the level shown in it.
  struct Cell {
    engine::Button* button = nullptr;
    engine::Text* name = nullptr;
    engine::Text* best = nullptr;
    StarRow stars;
    engine::GameObject* ghost = nullptr;
    engine::GameObject* chosen = nullptr;
  };

  // Set by the builder.
  MainMenu* menu = nullptr;
  engine::GameObject* screen = nullptr;
  engine::GameObject* cameFrom = nullptr;  // the mode choice, where the back button leads
  engine::GameObject* home = nullptr;
  std::vector<Cell> cells;
  engine::Text* message = nullptr;
  engine::Text* emptyNotice = nullptr;
  engine::Text* chosenName = nullptr;
  engine::Text* chosenShadow = nullptr;
  engine::GameObject* actions = nullptr;
  engine::GameObject* undo = nullptr;
  engine::GameObject* previousPage = nullptr;
  engine::GameObject* nextPage = nullptr;
  engine::GameObject* renameDialog = nullptr;
  engine::Text* renameText = nullptr;
  engine::Ref<KeyboardFocus> focus;

  void Start() override;
  void Update() override;

  void Open();
  void Close();
  void Choose(int cell);
  void TurnPage(int delta);
  void Play();
  void Edit();
  void Duplicate();
  void Delete();
  void Undo();
  void PasteCode();

  void StartRename();
  void Type(char c);
  void Erase();
  void KeepName();
  void CancelRename();

  int chosen() const { return chosen_; }
  int page() const { return page_; }
  const std::vector<PlayerLevelEntry>& entries() const { return entries_; }
  bool renaming() const { return renaming_; }

 private:
  void Refresh();
  void Fill(Cell& cell, const PlayerLevelEntry& entry) const;
  int ChosenIndex() const;
  void Say(const std::string& text);
  void TypeFromKeys();
  void ShowTyped();

  std::vector<PlayerLevelEntry> entries_;
  int page_ = 0;
  int chosen_ = -1;  // the chosen level's number, -1: none
  bool renaming_ = false;
  std::string typed_;
  // The levels deleted from this screen, the latest last: what UNDO brings back.
  std::vector<int> deleted_;
};

// The screen under `canvas`, reached from `modeSelection`'s MY LEVELS button.
MyLevelsScreen* BuildMyLevelsScreen(class WidgetKit& kit, engine::GameObject* canvas,
                                    MainMenu* menu, engine::GameObject* modeSelection,
                                    engine::GameObject* home);

}  // namespace content
