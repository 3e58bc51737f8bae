// EditorController: the editor scene's one brain. It works the level in the EditorSession through
// the document's edits (each one undo step), keeps the level view, the marks and the on-screen
// read-outs in step with it, and turns the player's hands into edits:
//
//   touch and mouse  tap a palette tile, then tap the ground to place it; tap an item to select
//                    it, drag it to move it; drag the ground to pan, pinch or wheel to zoom
//   keys             arrows move the selection (Shift: further) or pan without one; W A S D
//                    pan; + - and Page Up/Down zoom; Q E rotate; Delete or Backspace delete;
//                    Ctrl+Z undo, Ctrl+Y (or Ctrl+Shift+Z) redo; Tab picks the next palette
//                    entry and Return places it in the middle of the view; V changes the view;
//                    T test-rides; Escape goes back (or closes the share panel)
//
// Every button's action is a public call here too, so a script places and edits through the
// same code a finger does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/editor/level_document.h"
#include "content/editor_ui/editor_level_view.h"
#include "content/editor_ui/editor_session.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pointer_input.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace content {

class EditorController : public engine::Component {
 public:
  static constexpr int kTilesPerPage = 8;

  struct PaletteTile {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* label = nullptr;
  };
  // Wired by the scene builder.
  engine::Ref<engine::GameObject> cameraObject;
  // The level's rain, falling in front of the view while the level is rainy.
  engine::GameObject* rain = nullptr;
  std::vector<PaletteTile> tiles;
  engine::Text* pageText = nullptr;
  engine::Text* statusText = nullptr;
  engine::Text* selectionText = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* weatherText = nullptr;
  engine::Text* viewText = nullptr;
  engine::Text* noticeText = nullptr;
  engine::Button* undoButton = nullptr;
  engine::Button* redoButton = nullptr;
  engine::Button* deleteButton = nullptr;
  engine::Button* rotateLeftButton = nullptr;
  engine::Button* rotateRightButton = nullptr;
  engine::Button* shareButton = nullptr;
  engine::GameObject* shareDialog = nullptr;
  engine::Text* shareCodeText = nullptr;
  engine::Text* shareLinkText = nullptr;
  engine::Text* shareNote = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The buttons' actions.
  void ChooseTile(int tile);
  void TurnPage(int pages);
  void PlaceAtFocus();
  void Undo();
  void Redo();
  void DeleteSelection();
  void RotateSelection(float degrees);
  void ToggleView();
  void ChangeTime(float seconds);
  void ToggleWeather();
  void TestRide();
  void Save();
  void OpenShare();
  void CloseShare();
  void CopyCode();
  void Back();

  // For scripts: a palette entry placed at a point of the ground, and an item picked there.
  std::string PlaceEntry(const std::string& paletteId, engine::Vec3 at, float yaw);
  bool SelectAt(engine::Vec3 ground);
  void MoveSelection(engine::Vec3 delta);
  const std::string& shareCode() const { return shareCode_; }
  bool hasSelection() const { return state_ && state_->selection.has_value(); }
  // "RAMP  X 0.0  Z 40.0  TURN 15", or "" with nothing selected.
  std::string SelectionLine() const;
  std::vector<std::string> ProblemLines() const;

 private:
  EditorSession::State& state() const { return *state_; }
  LevelDocument& document() const { return state_->document; }

  void Begin();
  bool Ready();
  void TakeRideOutcome();
  void Edited();
  void RefreshMarks();
  void RefreshLook();
  void PlaceRain();
  void RefreshReadouts();
  void RefreshPalette();
  void Notice(const std::string& text);
  void PlaceChosen(engine::Vec3 at);
  float PlacementYaw() const;
  bool SaveQuietly();
  void Select(std::optional<ItemRef> item);
  std::optional<ItemRef> PickAt(engine::Vec2 window) const;
  // The item is the selection or one of its group.
  bool IsSelected(ItemRef item) const;
  std::string ItemName(ItemRef item) const;
  std::optional<engine::Vec3> Ground(engine::Vec2 window, float height = 0.0f) const;

  void HandleKeys();
  void HandlePointers();
  void PanAndZoomByKeys(float dt);
  void StepSelection(engine::Vec2 direction, bool far);
  void Pinch(const engine::PointerInput::Pointer& a, const engine::PointerInput::Pointer& b);
  void BeginTouch(const engine::PointerInput::Pointer& p);
  void FollowTouch(const engine::PointerInput::Pointer& p);
  void EndTouch(const engine::Vec2& window);
  float SelectionHeight() const;

  EditorSession::State* state_ = nullptr;
  bool left_ = false;         // BACK left the editor
  bool backUnsaved_ = false;  // BACK was told the store could not take the level
  std::unique_ptr<EditorLevelView> view_;
  std::vector<LevelProblem> problems_;
  bool armed_ = false;
  std::string shareCode_;
  float noticeLeft_ = 0.0f;
  // The palette and weather the scene's sky and light were last dressed for.
  std::optional<std::pair<LevelData::Palette, LevelData::Weather>> lookShown_;

  // The touch or click under way on the world (not on a widget).
  struct Touch {
    int pointer = -1;
    engine::Vec2 startCanvas{0.0f};
    engine::Vec2 lastWindow{0.0f};
    bool moved = false;
    bool onSelection = false;
    bool pinched = false;
    engine::Vec3 dragFrom{0.0f};
    engine::Vec3 dragBy{0.0f};
  };
  Touch touch_;
  float pinchDistance_ = 0.0f;
  engine::Vec2 pinchCentre_{0.0f};
};

}  // namespace content
