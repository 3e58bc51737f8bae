// EditorSession: the level being made, kept for the whole run of the game rather than by the
// editor scene, so that a test ride (another scene) and back, or a trip to the main menu, finds
// the level, its undo history, the view and the selection exactly as the player left them.
//
// It also remembers what the player's store has of the level (its number once saved, the text
// last saved) and the text of the level as its maker last finished it on a test ride: the level
// may be shared only while it is still that level, so an edit after the ride asks for another.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/editor/level_document.h"
#include "content/editor_ui/editor_view.h"

namespace content {

class EditorSession {
 public:
  struct State {
    explicit State(LevelDocument doc) : document(std::move(doc)) {}

    LevelDocument document;
    EditorView view;
    std::optional<ItemRef> selection;
    // The palette entry the next placement uses, and the strip's page.
    int paletteIndex = 0;
    int palettePage = 0;
    // The level's number in the player's store, -1 until it is first saved.
    int storedNumber = -1;
    // The name the store gave the level when the maker had not named it.
    std::string storedName;
    std::string savedText;
    std::string finishedText;

    // The level as the store and a ride know it: under its store number once it has one.
    LevelData StoredLevel() const;
    bool unsavedChanges() const;
    // Its maker has finished it as it stands now.
    bool finishedAsItIs() const;
  };

  // Null while no level is being edited.
  static State* Current();
  // A new level: the start, one straight and the finish.
  static State& OpenNew();
  // CREATE: the level left open with work the store could not take, or else a new level.
  static State& OpenForCreate();
  // A level from the player's store (MY LEVELS' EDIT); null when the store cannot load it.
  static State* OpenStored(int number);
  static void Close();

  // The address a share link opens: the page the game runs in (the browser build sets it), or
  // on the desktop the game's public page.
  static void SetPageAddress(std::string address);
  static const std::string& PageAddress();
};

}  // namespace content
