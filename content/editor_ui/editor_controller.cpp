#include "content/editor_ui/editor_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "content/editor/editor_palette.h"
#include "content/editor/level_code.h"
#include "content/editor/level_writer.h"
#include "content/editor/player_level_session.h"
#include "content/editor/player_level_store.h"
#include "content/levels/level_look.h"
#include "content/sprites/menu_art.h"
#include "engine/core/clipboard.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_helpers.h"
#include "game/ads/services.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

using engine::Input;
using engine::Key;
using engine::PointerInput;
using engine::Vec2;
using engine::Vec3;

// Tuning of the editor's hands.
// A press that moves less than this (canvas units, about 2 mm on a phone) is a tap, not a drag.
constexpr float kTapSlop = 14.0f;
// Arrow keys move the selection by one grid step, with Shift by ten.
constexpr float kFarStepGrids = 10.0f;
// Held pan keys cross this share of the picture's height a second; held zoom keys double or
// halve the distance in about a second; a wheel step zooms by 15 %.
constexpr float kKeyPanPerSecond = 0.7f;
constexpr float kKeyZoomPerSecond = 2.0f;
constexpr float kWheelStep = 0.85f;
// The level's time limit, changed in steps of 5 s.
constexpr float kTimeStep = 5.0f;
// How long a notice ("SAVED") stays up.
constexpr float kNoticeSeconds = 2.5f;
// The share panel shows this much of a code and of a link (a big level's code runs to
// thousands of characters; COPY CODE takes all of it).
constexpr size_t kShownLineChars = 48;
constexpr size_t kShownLines = 3;
// The rain starts this far (m) above a point this far in front of the lens: with the drops'
// 18 m fall it crosses the near part of the picture in both views, never so close that single
// drops blot out the course.
constexpr float kRainAhead = 14.0f;
constexpr float kRainAbove = 9.0f;

// A modifier counts while held, and in the frame it was let go: a quick chord (or a script's)
// may lift it before the frame that reads the key it went with.
bool Modifier(Key key) {
  return Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key);
}

bool Ctrl() {
  return Modifier(Key::LeftCtrl) || Modifier(Key::RightCtrl);
}

bool Shift() {
  return Modifier(Key::LeftShift) || Modifier(Key::RightShift);
}

// The text cut into lines that fit the share panel, its end left out (and counted) past the
// panel's last line.
std::string Wrapped(const std::string& text) {
  std::string out;
  size_t i = 0;
  for (size_t line = 0; i < text.size() && line < kShownLines; ++line, i += kShownLineChars) {
    if (!out.empty()) out += '\n';
    out += text.substr(i, kShownLineChars);
  }
  if (i < text.size()) out += "...\n(" + std::to_string(text.size()) + " CHARACTERS IN ALL)";
  return out;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const char* KindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Piece:
      return "PIECE";
    case ItemKind::Checkpoint:
      return "CHECKPOINT";
    case ItemKind::ResetPoint:
      return "RESET POINT";
    case ItemKind::Coin:
      return "COIN";
    case ItemKind::CoinArea:
      return "COIN AREA";
    case ItemKind::FallZone:
      return "FALL ZONE";
    case ItemKind::FailZone:
      return "FAIL ZONE";
    case ItemKind::Hammer:
      return "HAMMER";
    case ItemKind::AutoStunt:
      return "STUNT ZONE";
    case ItemKind::OrbitingProp:
      return "ORBITING PROP";
    case ItemKind::Start:
      return "START";
  }
  return "ITEM";
}

}  // namespace

void EditorController::Start() {
  Begin();
}

// Also run by the first action that comes before Start (a script's command in the frame the
// scene was loaded).
void EditorController::Begin() {
  if (view_) return;
  // The work needs the whole screen: no banner over the palette.
  Services::ads().HideBanner();
  state_ = EditorSession::Current();
  if (!state_) state_ = &EditorSession::OpenNew();
  view_ = std::make_unique<EditorLevelView>(*scene());
  TakeRideOutcome();
  view_->ShowLevel(document().level());
  problems_ = document().Problems();
  RefreshLook();
  RefreshMarks();
  RefreshReadouts();
  RefreshPalette();
  engine::SetActive(shareDialog, false);
}

bool EditorController::Ready() {
  if (!view_ && !left_) Begin();
  return state_ != nullptr;
}

// Back from a test ride: a finish by the maker makes the level, as it was ridden, shareable.
// The store's mark is the ride's to set (PlayerLevelEnding), and only when the course ridden is
// the one stored: a ride of edits the store refused to save proves nothing of the stored course.
// Here the editor remembers the course finished, and marks it as it saves exactly that course.
void EditorController::TakeRideOutcome() {
  const LevelData* ridden = PlayerLevelSession::Current();
  const std::optional<PlayerLevelSession::Outcome> outcome = PlayerLevelSession::lastOutcome();
  if (ridden && PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor && outcome &&
      outcome->finished)
    state().finishedText = LevelWriter::ToJson(*ridden);
  if (ridden) PlayerLevelSession::End();
}

void EditorController::Edited() {
  view_->ShowLevel(document().level());
  problems_ = document().Problems();
  // An undo may take away the selected item itself.
  if (state().selection && !document().IsValid(*state().selection)) state().selection.reset();
  RefreshLook();
  RefreshMarks();
  RefreshReadouts();
}

// The level under its own sky and light, with its rain, as the ride will show it. A clear
// level shows its usual (sunny) look rather than the cloudy one a ride may now and then pick.
void EditorController::RefreshLook() {
  const LevelData& level = document().level();
  const std::pair shown{level.palette, level.weather};
  if (lookShown_ == shown) return;
  lookShown_ = shown;
  const WeatherSystem::Weather look = LevelLook::Weathers(level.palette, level.weather).front();
  LevelLook::Apply(engine::RenderSettings::Of(*scene()), look);
  engine::SetActive(rain, LevelLook::Rains(look));
}

// The rain falls from above a point a little in front of the lens, straight down whichever way
// the view looks, so it streaks across the picture from above and at an angle alike.
void EditorController::PlaceRain() {
  if (!engine::IsShown(rain)) return;
  const engine::Transform* lens = cameraObject->transform();
  rain->transform()->SetPositionAndRotation(
      lens->position() + lens->forward() * kRainAhead + Vec3(0.0f, kRainAbove, 0.0f),
      engine::QuatFromEuler({90.0f, 0.0f, 0.0f}));
}

void EditorController::RefreshMarks() {
  std::vector<ItemRef> selected;
  if (state().selection) {
    if (state().selection->kind == ItemKind::Piece)
      for (int piece : document().PiecesOf(*state().selection))
        selected.push_back({ItemKind::Piece, piece});
    else
      selected.push_back(*state().selection);
  }
  view_->ShowMarks(document().level(), selected, problems_);
}

void EditorController::RefreshReadouts() {
  const LevelData& level = document().level();
  engine::SetText(timeText,
                  "TIME " + std::to_string(static_cast<int>(std::lround(level.time))) + " S");
  engine::SetText(weatherText, level.weather == LevelData::Weather::Rain ? "RAIN" : "CLEAR SKY");
  engine::SetText(viewText, state().view.fromAbove ? "ABOVE" : "ANGLE");
  engine::SetInteractable(undoButton, document().canUndo());
  engine::SetInteractable(redoButton, document().canRedo());
  const bool selected = state().selection.has_value();
  engine::SetInteractable(deleteButton, selected && state().selection->kind != ItemKind::Start);
  engine::SetInteractable(rotateLeftButton, selected);
  engine::SetInteractable(rotateRightButton, selected);
  engine::SetInteractable(shareButton, state().finishedAsItIs());

  std::string status;
  engine::Color colour{1.0f, 0.45f, 0.4f, 1.0f};
  const LevelProblem* shown = problems_.empty() ? nullptr : &problems_.front();
  for (const LevelProblem& p : problems_)
    if (state().selection && p.item == *state().selection) shown = &p;
  if (shown) {
    status = problems_.size() == 1 ? std::string("1 PROBLEM: ")
                                   : std::to_string(problems_.size()) + " PROBLEMS: ";
    status += Upper(shown->message);
  } else if (armed_) {
    status = "TAP THE GROUND TO PLACE " +
             EditorPalette::Entries()[static_cast<size_t>(state().paletteIndex)].label;
    colour = engine::Color(1.0f, 0.85f, 0.35f, 1.0f);
  } else if (!state().finishedAsItIs()) {
    status = "READY: TEST RIDE IT TO THE FINISH TO SHARE IT";
    colour = engine::Color(0.6f, 1.0f, 0.6f, 1.0f);
  } else {
    status = "FINISHED BY ITS MAKER: READY TO SHARE";
    colour = engine::Color(0.6f, 1.0f, 0.6f, 1.0f);
  }
  if (statusText) {
    statusText->text = status;
    statusText->color = colour;
  }
  engine::SetText(selectionText, SelectionLine());
}

std::string EditorController::SelectionLine() const {
  if (!state_ || !state().selection) return {};
  const ItemShape shape = EditorLevelView::ShapeOf(document().level(), *state().selection);
  char where[96];
  std::snprintf(where, sizeof where, "  X %.1f  Z %.1f  TURN %d",
                static_cast<double>(shape.centre.x), static_cast<double>(shape.centre.z),
                static_cast<int>(std::lround(engine::WrapDegrees(shape.yaw))));
  return ItemName(*state().selection) + where;
}

// What the player would call the item: a piece by its shape, the last gate the finish.
std::string EditorController::ItemName(ItemRef item) const {
  const LevelData& level = document().level();
  if (item.kind == ItemKind::Piece && document().IsValid(item)) {
    bool ramp = false, road = false, pillar = false;
    for (int i : document().PiecesOf(item)) {
      const LevelData::Piece& piece = level.pieces[static_cast<size_t>(i)];
      ramp = ramp || piece.kind == LevelData::PieceKind::Ramp;
      pillar = pillar || piece.kind == LevelData::PieceKind::Cylinder;
      road = road || piece.surface == "Road";
    }
    if (ramp) return "RAMP";
    if (road) return "ROAD";
    if (pillar) return "PILLAR";
    return level.pieces[static_cast<size_t>(item.index)].solid ? "BLOCK" : "SCENERY";
  }
  if (item.kind == ItemKind::Checkpoint &&
      item.index + 1 == static_cast<int>(level.checkpoints.size()))
    return "FINISH";
  return KindName(item.kind);
}

std::vector<std::string> EditorController::ProblemLines() const {
  std::vector<std::string> lines;
  for (const LevelProblem& p : problems_)
    lines.push_back(std::string(KindName(p.item.kind)) + " " + std::to_string(p.item.index) + ": " +
                    p.message);
  return lines;
}

void EditorController::RefreshPalette() {
  const auto& entries = EditorPalette::Entries();
  const int pages = static_cast<int>((entries.size() + kTilesPerPage - 1) / kTilesPerPage);
  state().palettePage = std::clamp(state().palettePage, 0, std::max(pages - 1, 0));
  for (size_t t = 0; t < tiles.size(); ++t) {
    const size_t entry = static_cast<size_t>(state().palettePage * kTilesPerPage) + t;
    const bool shown = entry < entries.size();
    engine::SetActive(tiles[t].button ? tiles[t].button->gameObject() : nullptr, shown);
    if (!shown) continue;
    engine::SetText(tiles[t].label, entries[entry].label);
    const bool chosen = static_cast<int>(entry) == state().paletteIndex;
    const ButtonStyle style =
        chosen ? (armed_ ? ButtonStyle::Buy : ButtonStyle::Primary) : ButtonStyle::Dark;
    if (tiles[t].face) {
      const Vec2 size = tiles[t].face->gameObject()->GetComponent<engine::UIRect>()->size;
      tiles[t].face->sprite =
          MenuArt::Button(style, static_cast<int>(size.x), static_cast<int>(size.y));
    }
  }
  engine::SetText(pageText, std::to_string(state().palettePage + 1) + "/" + std::to_string(pages));
}

void EditorController::Notice(const std::string& text) {
  engine::SetText(noticeText, text);
  noticeLeft_ = kNoticeSeconds;
}

void EditorController::ChooseTile(int tile) {
  if (!Ready()) return;
  const int entry = state().palettePage * kTilesPerPage + tile;
  if (entry < 0 || entry >= static_cast<int>(EditorPalette::Entries().size())) return;
  // A second tap on the lit tile puts it down again.
  armed_ = !(armed_ && entry == state().paletteIndex);
  state().paletteIndex = entry;
  RefreshPalette();
  RefreshReadouts();
}

void EditorController::TurnPage(int pages) {
  if (!Ready()) return;
  state().palettePage += pages;
  const int count = static_cast<int>(EditorPalette::Entries().size());
  const int last = (count + kTilesPerPage - 1) / kTilesPerPage - 1;
  if (state().palettePage < 0) state().palettePage = last;
  if (state().palettePage > last) state().palettePage = 0;
  RefreshPalette();
}

float EditorController::PlacementYaw() const {
  if (!state().selection) return 0.0f;
  return EditorLevelView::ShapeOf(document().level(), *state().selection).yaw;
}

void EditorController::PlaceChosen(Vec3 at) {
  const auto& entries = EditorPalette::Entries();
  const std::string& id = entries[static_cast<size_t>(state().paletteIndex)].id;
  PlaceEntry(id, at, PlacementYaw());
}

std::string EditorController::PlaceEntry(const std::string& paletteId, Vec3 at, float yaw) {
  if (!Ready()) return "the editor has no level open";
  const auto& entries = EditorPalette::Entries();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const PaletteEntry& e) { return e.id == paletteId; });
  if (entry == entries.end()) return "no palette entry " + paletteId;
  const std::vector<ItemRef> placed = document().Place(paletteId, at, yaw);
  if (placed.empty()) return "the editor could not place " + paletteId;
  state().selection = placed.front();
  Edited();
  return {};
}

void EditorController::PlaceAtFocus() {
  if (!Ready()) return;
  PlaceChosen(state().view.focus);
}

void EditorController::Select(std::optional<ItemRef> item) {
  state().selection = item;
  RefreshMarks();
  RefreshReadouts();
}

bool EditorController::SelectAt(Vec3 ground) {
  if (!Ready()) return false;
  const std::optional<ItemRef> item = document().ItemAt(ground);
  Select(item);
  return item.has_value();
}

std::optional<ItemRef> EditorController::PickAt(Vec2 window) const {
  const EditorView& v = state().view;
  const Vec3 from = v.cameraPosition();
  const std::optional<Vec3> far = v.GroundPoint(window, PointerInput::WindowAspect(), -1000.0f);
  if (!far) return std::nullopt;
  return document().ItemAt(from, glm::normalize(*far - from));
}

bool EditorController::IsSelected(ItemRef item) const {
  if (!state().selection) return false;
  if (item == *state().selection) return true;
  const std::vector<int> pieces = document().PiecesOf(*state().selection);
  return item.kind == ItemKind::Piece &&
         std::find(pieces.begin(), pieces.end(), item.index) != pieces.end();
}

std::optional<Vec3> EditorController::Ground(Vec2 window, float height) const {
  return state().view.GroundPoint(window, PointerInput::WindowAspect(), height);
}

void EditorController::MoveSelection(Vec3 delta) {
  if (!Ready()) return;
  if (!state().selection) return;
  document().Move(*state().selection, delta);
  Edited();
}

void EditorController::Undo() {
  if (!Ready()) return;
  if (document().Undo()) Edited();
}

void EditorController::Redo() {
  if (!Ready()) return;
  if (document().Redo()) Edited();
}

void EditorController::DeleteSelection() {
  if (!Ready()) return;
  if (!state().selection || state().selection->kind == ItemKind::Start) return;
  document().Delete(*state().selection);
  state().selection.reset();
  Edited();
}

void EditorController::RotateSelection(float degrees) {
  if (!Ready()) return;
  if (!state().selection) return;
  document().Rotate(*state().selection, degrees);
  Edited();
}

void EditorController::ToggleView() {
  if (!Ready()) return;
  state().view.fromAbove = !state().view.fromAbove;
  RefreshReadouts();
}

void EditorController::ChangeTime(float seconds) {
  if (!Ready()) return;
  const float now = document().level().time;
  document().SetTime(std::round((now + seconds) / kTimeStep) * kTimeStep);
  Edited();
}

void EditorController::ToggleWeather() {
  if (!Ready()) return;
  const bool rain = document().level().weather == LevelData::Weather::Rain;
  document().SetWeather(rain ? LevelData::Weather::Clear : LevelData::Weather::Rain);
  Edited();
}

bool EditorController::SaveQuietly() {
  const LevelData level = state().StoredLevel();
  if (state().storedNumber < 0) {
    const int number = PlayerLevelStore::Add(level, false);
    if (number < 0) return false;
    state().storedNumber = number;
    if (const std::optional<LevelData> stored = PlayerLevelStore::Load(number))
      state().storedName = stored->name;
  } else if (!PlayerLevelStore::Save(level)) {
    return false;
  }
  state().savedText = LevelWriter::ToJson(state().StoredLevel());
  if (state().finishedAsItIs()) PlayerLevelStore::MarkShareable(state().storedNumber);
  return true;
}

void EditorController::Save() {
  if (!Ready()) return;
  Notice(SaveQuietly() ? "SAVED" : "COULD NOT SAVE THE LEVEL");
}

void EditorController::TestRide() {
  if (!Ready()) return;
  if (document().level().checkpoints.empty()) {
    Notice("PLACE A FINISH FIRST");
    return;
  }
  // The ride's best time and ghost are kept by the level's number: a level the store never
  // numbered would ride under a number another level of the store may hold.
  if (!SaveQuietly() && state().storedNumber < 0) {
    Notice("COULD NOT SAVE THE LEVEL");
    return;
  }
  if (!PlayerLevelSession::Begin(state().StoredLevel(), PlayerLevelSession::Origin::Editor)) {
    Notice("THIS LEVEL CANNOT BE RIDDEN");
    return;
  }
  engine::SceneManager::LoadScene(GameConstants::GamePlayScene);
}

void EditorController::OpenShare() {
  if (!Ready()) return;
  if (!state().finishedAsItIs()) {
    Notice("FINISH A TEST RIDE FIRST");
    return;
  }
  SaveQuietly();
  shareCode_ = LevelCode::Encode(state().StoredLevel());
  if (shareCode_.empty()) {
    Notice("THIS LEVEL IS TOO BIG TO SHARE AS A CODE");
    return;
  }
  engine::SetText(shareCodeText, Wrapped(shareCode_));
  engine::SetText(shareLinkText,
                  Wrapped(LevelCode::Link(EditorSession::PageAddress(), shareCode_)));
  engine::SetText(shareNote, "");
  engine::SetActive(shareDialog, true);
}

void EditorController::CloseShare() {
  engine::SetActive(shareDialog, false);
}

void EditorController::CopyCode() {
  engine::SetText(shareNote, engine::Clipboard::Copy(shareCode_)
                                 ? "THE CODE IS ON THE CLIPBOARD"
                                 : "THE CLIPBOARD REFUSED THE CODE");
}

void EditorController::Back() {
  if (!Ready()) return;
  // Nothing is lost: a level with any work in it goes to MY LEVELS first. When the store
  // cannot take it, a second BACK leaves anyway and the level stays open in the session, where
  // CREATE finds it again while the game runs.
  const bool work = (document().canUndo() || state().storedNumber >= 0) && state().unsavedChanges();
  if (work && !SaveQuietly()) {
    if (!backUnsaved_) {
      backUnsaved_ = true;
      Notice("COULD NOT SAVE THE LEVEL: BACK AGAIN TO LEAVE IT UNSAVED");
      return;
    }
  } else {
    EditorSession::Close();
  }
  state_ = nullptr;
  left_ = true;
  engine::SceneManager::LoadScene(GameConstants::MainMenuScene);
}

void EditorController::Update() {
  if (!state_) return;
  if (noticeLeft_ > 0.0f) {
    noticeLeft_ -= engine::Time::unscaledDeltaTime();
    if (noticeLeft_ <= 0.0f) engine::SetText(noticeText, "");
  }
  HandleKeys();
  if (!state_) return;
  if (engine::IsShown(shareDialog)) return;
  HandlePointers();
  PanAndZoomByKeys(engine::Time::unscaledDeltaTime());
}

void EditorController::HandleKeys() {
  if (Input::BackKeyPressed()) {
    if (engine::IsShown(shareDialog))
      CloseShare();
    else
      Back();
    return;
  }
  if (engine::IsShown(shareDialog)) return;
  if (Ctrl() && Input::GetKeyDown(Key::Z)) Shift() ? Redo() : Undo();
  if (Ctrl() && Input::GetKeyDown(Key::Y)) Redo();
  if (Input::GetKeyDown(Key::Backspace)) DeleteSelection();
  if (Input::GetKeyDown(Key::Tab)) {
    const int count = static_cast<int>(EditorPalette::Entries().size());
    state().paletteIndex = (state().paletteIndex + (Shift() ? count - 1 : 1)) % count;
    state().palettePage = state().paletteIndex / kTilesPerPage;
    RefreshPalette();
    RefreshReadouts();
  }
  if (state().selection) {
    const bool far = Shift();
    if (Input::GetKeyDown(Key::Up)) StepSelection({0.0f, 1.0f}, far);
    if (Input::GetKeyDown(Key::Down)) StepSelection({0.0f, -1.0f}, far);
    if (Input::GetKeyDown(Key::Left)) StepSelection({-1.0f, 0.0f}, far);
    if (Input::GetKeyDown(Key::Right)) StepSelection({1.0f, 0.0f}, far);
  }
}

// One grid step along the picture's own axes, snapped to the world's nearer axis so that the
// item stays on the grid whatever way the view is turned.
void EditorController::StepSelection(Vec2 direction, bool far) {
  const float step = LevelDocument::kGridMetres * (far ? kFarStepGrids : 1.0f);
  const float yaw = state().view.yaw * engine::kDegToRad;
  const Vec3 ahead(std::sin(yaw), 0.0f, std::cos(yaw));
  const Vec3 side(ahead.z, 0.0f, -ahead.x);
  Vec3 move = side * direction.x + ahead * direction.y;
  if (std::fabs(move.x) >= std::fabs(move.z))
    move = Vec3(move.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  else
    move = Vec3(0.0f, 0.0f, move.z > 0.0f ? 1.0f : -1.0f);
  MoveSelection(move * step);
}

void EditorController::PanAndZoomByKeys(float dt) {
  EditorView& v = state().view;
  Vec2 pan(0.0f);
  if (Input::GetKey(Key::W)) pan.y += 1.0f;
  if (Input::GetKey(Key::S) && !Ctrl()) pan.y -= 1.0f;
  if (Input::GetKey(Key::A)) pan.x -= 1.0f;
  if (Input::GetKey(Key::D)) pan.x += 1.0f;
  if (!state().selection && !Ctrl()) {
    if (Input::GetKey(Key::Up)) pan.y += 1.0f;
    if (Input::GetKey(Key::Down)) pan.y -= 1.0f;
    if (Input::GetKey(Key::Left)) pan.x -= 1.0f;
    if (Input::GetKey(Key::Right)) pan.x += 1.0f;
  }
  const float metres = v.MetresPerPictureHeight() * kKeyPanPerSecond * dt;
  if (pan != Vec2(0.0f)) v.Pan(pan.x * metres, pan.y * metres);
  float zoom = 0.0f;
  if (Input::GetKey(Key::PageUp) || Input::GetKey(Key::Equals)) zoom -= 1.0f;
  if (Input::GetKey(Key::PageDown) || Input::GetKey(Key::Minus)) zoom += 1.0f;
  if (zoom != 0.0f) v.Zoom(std::pow(kKeyZoomPerSecond, zoom * dt));
  if (PointerInput::Wheel() != 0.0f) v.Zoom(std::pow(kWheelStep, PointerInput::Wheel()));
}

// The pointers on the world (not on a widget): two fingers pinch, one taps or drags.
void EditorController::HandlePointers() {
  std::vector<const PointerInput::Pointer*> world, down;
  for (const PointerInput::Pointer& p : PointerInput::Pointers()) {
    if (p.onWidget || !(p.down || p.releasedThisFrame)) continue;
    world.push_back(&p);
    if (p.down) down.push_back(&p);
  }
  if (down.size() >= 2) {
    Pinch(*down[0], *down[1]);
    return;
  }
  pinchDistance_ = 0.0f;
  const PointerInput::Pointer* p = nullptr;
  for (const auto* candidate : world)
    if (touch_.pointer < 0 ? candidate->pressedThisFrame : candidate->id == touch_.pointer)
      p = candidate;
  if (!p) {
    if (touch_.pointer >= 0 && !PointerInput::Find(touch_.pointer)) touch_ = Touch();
    return;
  }
  if (touch_.pointer < 0) BeginTouch(*p);
  FollowTouch(*p);
  if (p->releasedThisFrame) EndTouch(p->window);
}

// Fingers moving apart zoom in, together out; moving together they pan. The touch is no tap
// and no drag any more.
void EditorController::Pinch(const PointerInput::Pointer& a, const PointerInput::Pointer& b) {
  EditorView& v = state().view;
  const float distance = glm::length(a.canvas - b.canvas);
  const Vec2 centre = (a.window + b.window) * 0.5f;
  if (touch_.pinched && pinchDistance_ > 1.0f && distance > 1.0f) {
    v.Zoom(pinchDistance_ / distance);
    const auto before = Ground(pinchCentre_), after = Ground(centre);
    if (before && after) v.focus += *before - *after;
  }
  touch_.pinched = true;
  touch_.moved = true;
  view_->OffsetSelection(Vec3(0.0f));
  pinchDistance_ = distance;
  pinchCentre_ = centre;
}

float EditorController::SelectionHeight() const {
  return EditorLevelView::ShapeOf(document().level(), *state().selection).centre.y;
}

void EditorController::BeginTouch(const PointerInput::Pointer& p) {
  touch_ = Touch();
  touch_.pointer = p.id;
  touch_.startCanvas = p.canvasAtPress;
  touch_.lastWindow = p.window;
  const std::optional<ItemRef> under = PickAt(p.window);
  touch_.onSelection = under && IsSelected(*under);
  if (touch_.onSelection)
    touch_.dragFrom = Ground(p.window, SelectionHeight()).value_or(Vec3(0.0f));
}

// Past the tap's slop a drag that began on the selection carries its frame along (the edit
// comes when it ends); any other drag pans, keeping the ground under the finger.
void EditorController::FollowTouch(const PointerInput::Pointer& p) {
  if (glm::length(p.canvas - touch_.startCanvas) > kTapSlop) touch_.moved = true;
  if (touch_.moved && !touch_.pinched) {
    if (touch_.onSelection) {
      if (auto now = Ground(p.window, SelectionHeight())) {
        touch_.dragBy = *now - touch_.dragFrom;
        touch_.dragBy.y = 0.0f;
        view_->OffsetSelection(touch_.dragBy);
      }
    } else {
      const auto before = Ground(touch_.lastWindow), after = Ground(p.window);
      if (before && after) state().view.focus += *before - *after;
    }
  }
  touch_.lastWindow = p.window;
}

void EditorController::EndTouch(const Vec2& window) {
  const Touch touch = touch_;
  touch_ = Touch();
  if (touch.pinched) return;
  if (touch.moved) {
    if (touch.onSelection && glm::length(touch.dragBy) > 0.0f) {
      view_->OffsetSelection(Vec3(0.0f));
      MoveSelection(touch.dragBy);
    }
    return;
  }
  // With a palette entry lit every tap places it (a road is built by tapping where it goes on,
  // over the end of the road before); without one a tap picks what it lands on.
  if (armed_) {
    if (auto at = Ground(window)) PlaceChosen(*at);
    return;
  }
  // A fall zone lies under the whole course, so a tap on open ground first lets go of the
  // selection, and only a tap there with nothing selected picks the zone.
  std::optional<ItemRef> under = PickAt(window);
  if (under && under->kind == ItemKind::FallZone && state().selection && !IsSelected(*under))
    under.reset();
  Select(under);
}

void EditorController::LateUpdate() {
  if (!state_ || !cameraObject) return;
  const EditorView& v = state().view;
  cameraObject->transform()->SetPositionAndRotation(v.cameraPosition(), v.rotation());
  PlaceRain();
}

}  // namespace content
