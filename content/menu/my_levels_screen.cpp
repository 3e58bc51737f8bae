/*
 * Lists the player's stored levels in pages and runs the chosen one through play, edit, rename,
 * copy, delete, undo and import. The level store owns the data; the screen holds a list read from
 * it and remembers its choice by level number, not by position, so the choice survives a change in
 * the list. Actions that change the store or the choice end in Refresh, which reads the list
 * again, repairs the choice, derives the page from it and redraws the cells. The builder in the
 * second half creates the widgets, and their taps call back into the screen's public methods.
 */
#include "content/menu/my_levels_screen.h"

#include <algorithm>
#include <optional>

#include "content/editor/own_level_records.h"
#include "content/editor/player_level_session.h"
#include "content/editor_ui/editor_session.h"
#include "content/menu/keyboard_focus.h"
#include "content/menu/level_names.h"
#include "content/scenes/editor_scene.h"
#include "content/sprites/menu_art.h"
#include "content/widgets/widget_kit.h"
#include "engine/core/clipboard.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/front_end/main_menu.h"
#include "game/ride/ride_store.h"
#include "game/ride/star_rating.h"
#include "game/state/saved_state.h"

namespace content {

namespace {

using engine::SetActive;
using engine::Vec2;

const engine::Color kSoftText{0.85f, 0.9f, 1.0f, 1.0f};
const engine::Color kGoldText{1.0f, 0.85f, 0.35f, 1.0f};

// Four entries across with room for the paging arrows at the screen's sides, two rows under the
// title and the message line, and the action bar under them above the banner.
constexpr Vec2 kCell{240.0f, 140.0f};
// Used both across and down, so columns sit 256 apart and rows 156.
constexpr float kCellGap = 16.0f;
// BuildCells takes a further 60 off this, which puts the first row's centres at 90.
constexpr float kTopRowY = 150.0f;
// The most characters of a name an entry shows on its one line; the chosen level's whole name
// stands over the action bar.
constexpr size_t kEntryNameChars = 11;
// Shared by the action bar and UNDO, which have different parents, so that both stand at one
// height.
constexpr float kAboveTheBanner = 70.0f;

// The on-screen keys of the rename dialog, a row each; the dialog fits four rows of thumb-sized
// keys on a phone's short side.
constexpr const char* kKeyRows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ -.", "0123456789"};

// "KeyA", "KeySpace", "KeyMinus": the on-screen key's object name.
std::string KeyName(char c) {
  switch (c) {
    case ' ':
      return "Space";
    case '-':
      return "Minus";
    case '.':
      return "Dot";
    default:
      return std::string(1, c);
  }
}

// Type tests every character with this, whether it came from the keyboard or from an on-screen
// key. The ranges are plain ASCII and do not depend on the locale.
bool Typable(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '.';
}

// The typed characters a key stands for: letters as capitals, like every other name shown.
char CharOf(engine::Key key) {
  using engine::Key;
  // The full stop has no entry here, so it is typed with the dialog's own key. A new entry must
  // also pass Typable, or Type drops it.
  static constexpr std::pair<Key, char> kLetters[] = {
      {Key::A, 'A'},    {Key::B, 'B'},     {Key::C, 'C'},    {Key::D, 'D'},    {Key::E, 'E'},
      {Key::F, 'F'},    {Key::G, 'G'},     {Key::H, 'H'},    {Key::I, 'I'},    {Key::J, 'J'},
      {Key::K, 'K'},    {Key::L, 'L'},     {Key::M, 'M'},    {Key::N, 'N'},    {Key::O, 'O'},
      {Key::P, 'P'},    {Key::Q, 'Q'},     {Key::R, 'R'},    {Key::S, 'S'},    {Key::T, 'T'},
      {Key::U, 'U'},    {Key::V, 'V'},     {Key::W, 'W'},    {Key::X, 'X'},    {Key::Y, 'Y'},
      {Key::Z, 'Z'},    {Key::Num0, '0'},  {Key::Num1, '1'}, {Key::Num2, '2'}, {Key::Num3, '3'},
      {Key::Num4, '4'}, {Key::Num5, '5'},  {Key::Num6, '6'}, {Key::Num7, '7'}, {Key::Num8, '8'},
      {Key::Num9, '9'}, {Key::Space, ' '}, {Key::Minus, '-'}};
  for (const auto& [k, c] : kLetters)
    if (k == key) return c;
  // Zero means the key types nothing; it is distinct from the character '0', so the caller can
  // test the result as a condition.
  return 0;
}

// Zero stands for no time at all, which is also what Fill passes for a level it could not load.
std::string BestLine(int centiseconds) {
  return centiseconds > 0 ? "BEST " + StarRating::FormatTime(centiseconds) + " S" : "NOT FINISHED";
}

}  // namespace

void MyLevelsScreen::Start() {
  if (!openOnArrival) return;
  // The flag is static and outlives the scene, so it is cleared as it is used; otherwise each
  // later main menu would open here too.
  openOnArrival = false;
  Open();
}

void MyLevelsScreen::Open() {
  SetActive(home, false);
  if (menu) SetActive(menu->bikerider1.get(), false);
  SetActive(cameFrom, false);
  SetActive(screen, true);
  // A message from an earlier visit would otherwise still be standing, as Refresh leaves the
  // message line alone.
  Say("");
  Refresh();
}

void MyLevelsScreen::Close() {
  // The dialog hangs from the canvas rather than from this screen, so hiding the screen would
  // leave it open, with the keyboard focus still switched off.
  if (renaming_) CancelRename();
  SetActive(screen, false);
  SetActive(cameFrom, true);
  if (menu) SetActive(menu->bikerider1.get(), true);
}

// Brings everything on show into line with the store. The order matters: the list first, then a
// valid choice, then the page that holds it, and only then the cells and buttons that depend on
// all three.
void MyLevelsScreen::Refresh() {
  entries_ = PlayerLevelStore::List();
  // Rounds up, so 9 levels make (9 + 7) / 8 = 2 pages; an empty list still counts as one page,
  // which keeps the clamp below valid.
  const int pages = std::max(1, (static_cast<int>(entries_.size()) + kPageSize - 1) / kPageSize);
  // A choice that is no longer in the list falls back to the first level, so a list with levels in
  // it has one chosen from here on.
  if (ChosenIndex() < 0) chosen_ = entries_.empty() ? -1 : entries_.front().number;
  // The page that shows the chosen level, so a duplicate or an import is in view.
  if (ChosenIndex() >= 0) page_ = ChosenIndex() / kPageSize;
  // This matters when the list is empty: no choice has set the page then, and the old one may be
  // past the end.
  page_ = std::clamp(page_, 0, pages - 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The position in the whole list: cell 3 on page 1 shows entry 11. The last page may have
    // fewer entries than cells, and the cells left over are hidden.
    const size_t index = static_cast<size_t>(page_ * kPageSize) + i;
    Cell& cell = cells[i];
    const bool shown = index < entries_.size();
    SetActive(cell.button->gameObject(), shown);
    if (shown) Fill(cell, entries_[index]);
  }
  SetActive(previousPage, page_ > 0);
  SetActive(nextPage, page_ < pages - 1);
  SetActive(emptyNotice ? emptyNotice->gameObject() : nullptr, entries_.empty());
  SetActive(actions, !entries_.empty());
  // Depends on the deletions made here and not on the list, so UNDO stays on offer after the last
  // level is deleted.
  SetActive(undo, !deleted_.empty());
  const int chosenIndex = ChosenIndex();
  const std::string name = chosenIndex >= 0 ? entries_[static_cast<size_t>(chosenIndex)].name : "";
  for (engine::Text* text : {chosenName, chosenShadow})
    if (text) text->text = name;
}

void MyLevelsScreen::Fill(Cell& cell, const PlayerLevelEntry& entry) const {
  cell.name->text = entry.name.size() <= kEntryNameChars
                        ? entry.name
                        : entry.name.substr(0, kEntryNameChars - 2) + "...";
  // The records of a course changed since they were set belong to no course on show.
  const std::optional<LevelData> level = PlayerLevelStore::Load(entry.number);
  // Zero covers both a level that cannot be read and one with no time that counts; the entry then
  // shows no stars and no ghost mark.
  const int best = level ? OwnLevelRecords::BestTime(*level) : 0;
  cell.best->text = BestLine(best);
  // The level is read only when there is a best time, and a best time above zero means that the
  // level was loaded, so the optional is never empty here.
  cell.stars.Show(best > 0 ? StarRating::Stars(best, level->time, level->stars) : 0);
  // The time is tested first, so a ghost without a counted time gets no mark and is not even
  // loaded.
  SetActive(cell.ghost, best > 0 && RideStore::LoadGhost(entry.number).has_value());
  SetActive(cell.chosen, entry.number == chosen_);
}

// The position of the chosen level in the list as last read, or -1 when nothing is chosen or the
// level is gone. Positions shift when the list is read again, so callers ask anew after a Refresh.
int MyLevelsScreen::ChosenIndex() const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].number == chosen_) return static_cast<int>(i);
  return -1;
}

void MyLevelsScreen::Say(const std::string& text) {
  if (message) message->text = text;
}

void MyLevelsScreen::Choose(int cell) {
  const size_t index = static_cast<size_t>(page_ * kPageSize + cell);
  // The cell is tested by itself because on a later page a negative one could still give a valid
  // index: cell -1 on page 1 would be entry 7, on the page before.
  if (cell < 0 || index >= entries_.size()) return;
  chosen_ = entries_[index].number;
  Refresh();
}

void MyLevelsScreen::TurnPage(int delta) {
  const int pages = std::max(1, (static_cast<int>(entries_.size()) + kPageSize - 1) / kPageSize);
  const int next = std::clamp(page_ + delta, 0, pages - 1);
  // Also covers the empty list, where the one page there is leaves nowhere to go, so the entry
  // read below exists.
  if (next == page_) return;
  page_ = next;
  // The first entry of the new page is chosen, so the bar acts on a level in view.
  chosen_ = entries_[static_cast<size_t>(page_ * kPageSize)].number;
  Refresh();
}

void MyLevelsScreen::Play() {
  // Loaded afresh by number, because the list's entries serve only for display and the session
  // needs the whole level.
  std::optional<LevelData> level = PlayerLevelStore::Load(chosen_);
  if (!level) {
    Say("That level could not be read; it is left out.");
    Refresh();
    return;
  }
  // The session takes the level over. When it declines, the loading screen stays hidden and this
  // screen remains as it was.
  if (!PlayerLevelSession::Begin(std::move(*level), PlayerLevelSession::Origin::MyLevels)) return;
  // The menu's loading screen hands over to the gameplay scene, as after the garage.
  if (menu) SetActive(menu->loadingScreenObj, true);
}

void MyLevelsScreen::Edit() {
  // The scene changes only once the editor session has the level; on failure the player stays here
  // with a message.
  if (!EditorSession::OpenStored(chosen_)) {
    Say("That level could not be read; it is left out.");
    Refresh();
    return;
  }
  engine::SceneManager::LoadScene(kEditorSceneName);
}

void MyLevelsScreen::Duplicate() {
  const int copy = PlayerLevelStore::Duplicate(chosen_);
  // A negative number means that no copy was made, and the choice stays on the original.
  if (copy < 0) {
    Say("The level could not be copied.");
    return;
  }
  // Choosing the copy makes Refresh turn to the page where it landed.
  chosen_ = copy;
  Say("Copied.");
  Refresh();
}

void MyLevelsScreen::Delete() {
  const int index = ChosenIndex();
  if (index < 0) return;
  // The list is not read again until Refresh, so the index, this name and the neighbours used
  // below still describe the state before the deletion.
  const std::string name = entries_[static_cast<size_t>(index)].name;
  if (!PlayerLevelStore::Delete(chosen_)) {
    Say("The level could not be deleted.");
    return;
  }
  // The next level along takes the choice, or the one before when the last one went.
  const size_t next = static_cast<size_t>(index) + 1;
  // With levels 4, 7 and 9, deleting 7 chooses 9 and deleting 9 chooses 7; deleting the only level
  // leaves -1.
  chosen_ = next < entries_.size() ? entries_[next].number
            : index > 0            ? entries_[static_cast<size_t>(index) - 1].number
                                   : -1;
  // Recorded only after the store has deleted the level, so a failed attempt adds nothing for UNDO
  // to bring back.
  deleted_.push_back(entries_[static_cast<size_t>(index)].number);
  Say("Deleted " + name + ".");
  Refresh();
}

void MyLevelsScreen::Undo() {
  if (deleted_.empty()) return;
  // The number is kept so that the restored level can be chosen; the store's call is given no
  // number.
  const int back = deleted_.back();
  deleted_.pop_back();
  if (!PlayerLevelStore::UndoDelete()) {
    // The store keeps fewer deletions than were made here: the rest are gone for good.
    deleted_.clear();
    Say("Nothing more to bring back.");
    Refresh();
    return;
  }
  chosen_ = back;
  Say("Brought back.");
  Refresh();
}

void MyLevelsScreen::PasteCode() {
  const std::optional<std::string> text = engine::Clipboard::Paste();
  if (!text || text->empty()) {
    Say("The clipboard holds no text: copy a level's code or link first.");
    return;
  }
  std::string error;
  bool alreadyStored = false;
  // A negative number means nothing was imported. The error text is the store's own reason and may
  // be empty, hence the general message below.
  const int number = PlayerLevelStore::Import(*text, error, &alreadyStored);
  if (number < 0) {
    Say(error.empty() ? "That is not a level code." : error);
    return;
  }
  chosen_ = number;
  // The list must be read again before the name is looked up, since a newly added level is not in
  // the old one.
  Refresh();
  const int index = ChosenIndex();
  const std::string name =
      index >= 0 ? entries_[static_cast<size_t>(index)].name : std::string("it");
  Say(alreadyStored ? name + " is already here." : "Added " + name + ".");
}

void MyLevelsScreen::StartRename() {
  const int index = ChosenIndex();
  if (index < 0) return;
  // The dialog starts from the present name, so it can be corrected rather than typed afresh.
  typed_ = entries_[static_cast<size_t>(index)].name;
  renaming_ = true;
  // Typed letters must not press the highlighted button meanwhile (A and Space do that), and
  // its frame would stay where it was.
  if (focus) {
    focus->SetEnabled(false);
    SetActive(focus->highlight.get(), false);
  }
  SetActive(renameDialog, true);
  ShowTyped();
}

void MyLevelsScreen::Type(char c) {
  // The length is tested before the character is added, so typing never takes a name past the
  // limit; a character too many is dropped without a message.
  if (!renaming_ || !Typable(c) || typed_.size() >= LevelData::kMaxNameChars) return;
  typed_ += c;
  ShowTyped();
}

void MyLevelsScreen::Erase() {
  if (!renaming_ || typed_.empty()) return;
  typed_.pop_back();
  ShowTyped();
}

void MyLevelsScreen::KeepName() {
  if (!renaming_) return;
  // Spaces at either end are cut and those inside stay. Two spaces, MY RAMP and one more space
  // give first 2 and last 8, so 8 - 2 + 1 = 7 characters are kept.
  const size_t first = typed_.find_first_not_of(' ');
  if (first == std::string::npos) {
    // Returns with the dialog still open, so the player can go on typing.
    Say("A name needs a letter or a digit.");
    return;
  }
  const std::string name = typed_.substr(first, typed_.find_last_not_of(' ') - first + 1);
  // The rename comes before the dialog closes, and its result is kept for the message; closing
  // happens either way.
  const bool renamed = PlayerLevelStore::Rename(chosen_, name);
  CancelRename();
  Say(renamed ? "Renamed." : "The level could not be renamed.");
  Refresh();
}

// The one way out of the dialog, shared by the close button, KeepName and Close. It must undo what
// StartRename did to the focus, or the menu would stay without keyboard control. The stored name
// is not touched, and the typed text can stay, as StartRename sets it again.
void MyLevelsScreen::CancelRename() {
  renaming_ = false;
  SetActive(renameDialog, false);
  if (focus) focus->SetEnabled(true);
}

void MyLevelsScreen::ShowTyped() {
  // The bar shows where the next letter goes.
  if (renameText) renameText->text = typed_ + "|";
}

void MyLevelsScreen::Update() {
  // Keys count as text only while the dialog is open.
  if (renaming_) TypeFromKeys();
}

void MyLevelsScreen::TypeFromKeys() {
  using engine::Input;
  using engine::Key;
  // Return ends the handling for this frame, so nothing more is typed into a name that has just
  // been kept.
  if (Input::GetKeyDown(Key::Return)) return KeepName();
  if (Input::GetKeyDown(Key::Backspace)) Erase();
  const Key pressed = Input::KeyboardKeyPressedThisFrame();
  // Backspace has no character in the table, so the frame that erases one does not also type one.
  if (const char c = CharOf(pressed)) Type(c);
}

// ---------------------------------------------------------------------------------------------
// Building

namespace {

// Creates the widgets and stores in the screen those that it changes later. It is needed only
// while Build runs, so the button actions capture the screen's pointer and never the builder
// itself.
class MyLevelsBuilder {
 public:
  MyLevelsBuilder(WidgetKit& kit, engine::GameObject* canvas, MyLevelsScreen& screen)
      : kit_(kit), canvas_(canvas), s_(screen) {}

  void Build() {
    s_.screen = kit_.Screen("MyLevels", canvas_, false);
    kit_.EdgeShade("TopShade", s_.screen, true, 170.0f);
    kit_.Title("Title", s_.screen, {anchor::kTop, Vec2(0.0f, -28.0f), Vec2(700.0f, 70.0f)},
               "MY LEVELS", 56.0f);
    // A local copy of the pointer for the actions to capture by value; capturing this would leave
    // them with a builder that is gone by the time of a tap.
    MyLevelsScreen* s = &s_;
    kit_.IconButton("Back", s_.screen, {anchor::kTopLeft, Vec2(24.0f, -24.0f), Vec2(kThumbSide)},
                    ButtonStyle::Dark, Icon::Back, [s] { s->Close(); });
    kit_.TextButton(
        "PasteCode", s_.screen, {anchor::kTopRight, Vec2(-24.0f, -24.0f), Vec2(250.0f, kThumbSide)},
        ButtonStyle::Secondary, "PASTE CODE", [s] { s->PasteCode(); }, 30.0f);
    s_.message =
        kit_.Label("Message", s_.screen, {anchor::kTop, Vec2(0.0f, -122.0f), Vec2(1100.0f, 32.0f)},
                   "", 24.0f, kGoldText);
    s_.emptyNotice = kit_.Label(
        "Empty", s_.screen, {anchor::kCentre, Vec2(0.0f, 30.0f), Vec2(1000.0f, 40.0f)},
        "No levels yet: make one with CREATE, or paste a level's code.", 28.0f, kSoftText);
    BuildCells();
    s_.previousPage =
        kit_.IconButton("Left", s_.screen, {anchor::kLeft, Vec2(24.0f, 20.0f), Vec2(kThumbSide)},
                        ButtonStyle::Dark, Icon::Left, [s] { s->TurnPage(-1); })
            ->gameObject();
    s_.nextPage =
        kit_.IconButton("Right", s_.screen, {anchor::kRight, Vec2(-24.0f, 20.0f), Vec2(kThumbSide)},
                        ButtonStyle::Dark, Icon::Right, [s] { s->TurnPage(1); })
            ->gameObject();
    BuildActions();
    BuildRenameDialog();
  }

 private:
  void BuildCells() {
    MyLevelsScreen* s = &s_;
    for (int i = 0; i < MyLevelsScreen::kPageSize; ++i) {
      const int column = i % MyLevelsScreen::kColumns, row = i / MyLevelsScreen::kColumns;
      // Centres the columns about the middle: with a step of 256 they stand at -384, -128, 128 and
      // 384, and the rows at 90 and -66. The 1.5 is half of one less than the four columns, so it
      // must change with kColumns.
      const Vec2 at{(static_cast<float>(column) - 1.5f) * (kCell.x + kCellGap),
                    kTopRowY - static_cast<float>(row) * (kCell.y + kCellGap) - 60.0f};
      MyLevelsScreen::Cell cell;
      // The action carries the cell's place on the page and not a level number; Choose adds the
      // page, so the same button serves every page.
      cell.button = kit_.TextButton(
          "Level" + std::to_string(i), s_.screen, {anchor::kCentre, at, kCell},
          ButtonStyle::Primary, "", [s, i] { s->Choose(i); }, 26.0f);
      engine::GameObject* o = cell.button->gameObject();
      // The frame is 12 units larger than the cell each way, 252 by 152, so 6 show on every side.
      cell.chosen = kit_.Picture("Chosen", o, {anchor::kCentre, Vec2(0.0f), kCell + Vec2(12.0f)},
                                 MenuArt::FocusFrame(static_cast<int>(kCell.x) + 12,
                                                     static_cast<int>(kCell.y) + 12))
                        ->gameObject();
      // The frame covers the whole button, so it must let taps through to it.
      cell.chosen->GetComponent<engine::Image>()->raycastTarget = false;
      cell.name = kit_.Label("Name", o, {anchor::kTop, Vec2(0.0f, -10.0f), Vec2(kCell.x - 16, 38)},
                             "", 30.0f);
      cell.best = kit_.Label("Best", o, {anchor::kTop, Vec2(0.0f, -52.0f), Vec2(kCell.x - 16, 30)},
                             "", 24.0f, kSoftText);
      cell.ghost = kit_.Label("Ghost", o, {anchor::kBottomRight, Vec2(-8.0f, 8.0f), Vec2(90, 28)},
                              "GHOST", 22.0f, kGoldText)
                       ->gameObject();
      constexpr int kStarSize = 30;
      cell.stars.lit = MenuArt::Star(kStarSize, true);
      cell.stars.unlit = MenuArt::Star(kStarSize, false);
      for (int k = 0; k < StarRating::kMaxStars; ++k) {
        engine::Image* star = kit_.Picture(
            "Star" + std::to_string(k), o,
            {anchor::kBottomLeft, Vec2(10.0f + static_cast<float>(k) * (kStarSize + 4.0f), 8.0f),
             Vec2(kStarSize)},
            cell.stars.unlit);
        star->raycastTarget = false;
        cell.stars.stars[static_cast<size_t>(k)] = star;
      }
      // The cell is copied into the list, so it has to be complete by now. Its position there
      // equals the number its button passes to Choose.
      s_.cells.push_back(cell);
    }
  }

  void BuildActions() {
    MyLevelsScreen* s = &s_;
    s_.actions = kit_.Rect("Actions", s_.screen,
                           {anchor::kBottom, Vec2(0.0f, kAboveTheBanner), Vec2(910.0f, 140.0f)});
    // A title's dark copy behind it keeps the name readable over the course behind the menu.
    s_.chosenName = kit_.Title("Chosen", s_.actions,
                               {anchor::kTop, Vec2(0.0f, 0.0f), Vec2(900.0f, 40.0f)}, "", 30.0f);
    // Found by its object name, which follows from the title's name above, so the two must change
    // together. Refresh writes both texts.
    s_.chosenShadow =
        s_.actions->transform()->Find("ChosenShadow")->gameObject()->GetComponent<engine::Text>();
    struct Action {
      const char* name;
      const char* label;
      ButtonStyle style;
      float width;
      WidgetKit::Action act;
    };
    const Action actions[] = {
        {"Play", "PLAY", ButtonStyle::Primary, 190.0f, [s] { s->Play(); }},
        {"Edit", "EDIT", ButtonStyle::Secondary, 150.0f, [s] { s->Edit(); }},
        {"Rename", "RENAME", ButtonStyle::Secondary, 170.0f, [s] { s->StartRename(); }},
        {"Duplicate", "DUPLICATE", ButtonStyle::Secondary, 170.0f, [s] { s->Duplicate(); }},
        {"Delete", "DELETE", ButtonStyle::Danger, 170.0f, [s] { s->Delete(); }},
    };
    constexpr float kGap = 10.0f;
    // Starts at minus one gap because the loop adds a gap for every button, one more than lies
    // between them: 850 of buttons and 40 of gaps make 890, within the bar's 910.
    float width = -kGap;
    for (const Action& a : actions) width += a.width + kGap;
    // From here x is the left edge of the next button and half its width gives the centre: PLAY
    // starts at -445 with its centre at -350, and EDIT starts at -245.
    float x = -width * 0.5f;
    for (const Action& a : actions) {
      kit_.TextButton(a.name, s_.actions,
                      {anchor::kBottom, Vec2(x + a.width * 0.5f, 0.0f), Vec2(a.width, kThumbSide)},
                      a.style, a.label, a.act, 28.0f);
      x += a.width + kGap;
    }
    // A child of the screen and not of the action bar, because the bar is hidden when the list is
    // empty, which is just when the last deletion may need undoing.
    s_.undo =
        kit_.TextButton(
                "Undo", s_.screen,
                {anchor::kBottomRight, Vec2(-20.0f, kAboveTheBanner), Vec2(160.0f, kThumbSide)},
                ButtonStyle::Dark, "UNDO", [s] { s->Undo(); }, 28.0f)
            ->gameObject();
  }

  // The typed name between DEL and OK, the keys under it and the close button in the title row:
  // the dialog stays above the banner at the bottom edge with every key a thumb's size.
  void BuildRenameDialog() {
    MyLevelsScreen* s = &s_;
    // Its parent is the canvas, so it does not disappear with the screen; Close cancels the rename
    // for that reason.
    s_.renameDialog = kit_.Dialog("Rename", canvas_, Vec2(1200.0f, 600.0f), "RENAME", false);
    engine::GameObject* panel = s_.renameDialog->transform()->Find("Panel")->gameObject();
    kit_.IconButton("Close", panel, {anchor::kTopRight, Vec2(-12.0f, -12.0f), Vec2(kThumbSide)},
                    ButtonStyle::Danger, Icon::Close, [s] { s->CancelRename(); });
    // One height for the field, its text, DEL and OK. The field reaches 360 to each side and the
    // buttons begin at 380, which leaves 20 between them.
    constexpr float kFieldY = 150.0f;
    kit_.Picture("Field", panel, {anchor::kCentre, Vec2(0.0f, kFieldY), Vec2(720.0f, 80.0f)},
                 MenuArt::Panel(720, 80, engine::Vec4(0.02f, 0.03f, 0.08f, 0.9f)))
        ->raycastTarget = false;
    s_.renameText = kit_.Label(
        "Typed", panel, {anchor::kCentre, Vec2(0.0f, kFieldY), Vec2(700.0f, 50.0f)}, "", 36.0f);
    kit_.TextButton(
        "Erase", panel, {anchor::kCentre, Vec2(-480.0f, kFieldY), Vec2(200.0f, kThumbSide)},
        ButtonStyle::Dark, "DEL", [s] { s->Erase(); }, 30.0f);
    kit_.TextButton(
        "Ok", panel, {anchor::kCentre, Vec2(480.0f, kFieldY), Vec2(200.0f, kThumbSide)},
        ButtonStyle::Primary, "OK", [s] { s->KeepName(); }, 30.0f);
    constexpr float kKey = kThumbSide, kGap = 6.0f;
    // The count must match the rows of kKeyRows.
    for (int row = 0; row < 4; ++row) {
      const std::string keys = kKeyRows[row];
      const float y = 48.0f - static_cast<float>(row) * (kKey + kGap);
      // Centres each row by its own length: ten keys start 4.5 steps left of the middle, the nine
      // of the third row 4 steps.
      const float first = -(static_cast<float>(keys.size()) - 1.0f) * (kKey + kGap) * 0.5f;
      for (size_t k = 0; k < keys.size(); ++k) {
        const char c = keys[k];
        const std::string label = c == ' ' ? "SPACE" : std::string(1, c);
        // The character is captured by value, as the loop variable is gone when the key is
        // pressed. The word SPACE gets smaller type because its key is no wider than the others.
        kit_.TextButton(
            "Key" + KeyName(c), panel,
            {anchor::kCentre, Vec2(first + static_cast<float>(k) * (kKey + kGap), y), Vec2(kKey)},
            ButtonStyle::Dark, label, [s, c] { s->Type(c); }, c == ' ' ? 20.0f : 36.0f);
      }
    }
  }

  WidgetKit& kit_;
  engine::GameObject* canvas_;
  MyLevelsScreen& s_;
};

}  // namespace

// Puts the component on the canvas and not on the screen object that it shows and hides, so hiding
// that object does not disable the component. The keyboard focus is not set here and is left to
// the caller.
MyLevelsScreen* BuildMyLevelsScreen(WidgetKit& kit, engine::GameObject* canvas, MainMenu* menu,
                                    engine::GameObject* modeSelection, engine::GameObject* home) {
  auto* screen = canvas->AddComponent<MyLevelsScreen>();
  screen->menu = menu;
  screen->cameFrom = modeSelection;
  screen->home = home;
  MyLevelsBuilder(kit, canvas, *screen).Build();
  return screen;
}

}  // namespace content
