/*
 * Keeps at most one open level in a function-local static, so it outlives any scene. Opening a
 * level replaces the held State and closing destroys it, so pointers and references from earlier
 * calls die with it. Whether the level is saved or finished is decided by comparing its JSON text
 * with remembered texts, not by flags.
 */
#include "content/editor_ui/editor_session.h"

#include <algorithm>
#include <cmath>

#include "content/editor/level_writer.h"
#include "content/editor/player_level_store.h"

namespace content {

namespace {

std::unique_ptr<EditorSession::State>& Held() {
  static std::unique_ptr<EditorSession::State> state;
  return state;
}

// The view a level opens with: at an angle, looking up the course from its start, far enough
// back to show the way from the start to the finish.
EditorView OpeningView(const LevelData& level) {
  // A new level's short road still gets a close view; the longest courses a wide one.
  constexpr float kNearest = 40.0f, kFarthest = 250.0f, kBackOff = 1.1f;
  EditorView view;
  const engine::Vec3 start = level.start.position;
  const engine::Vec3 finish =
      level.checkpoints.empty() ? start : level.checkpoints.back().pose.position;
  const float yaw = level.start.rotation.y * engine::kDegToRad;
  const engine::Vec3 ahead(std::sin(yaw), 0.0f, std::cos(yaw));
  view.focus = (start + finish) * 0.5f + ahead * 4.0f;
  view.focus.y = 0.0f;
  view.yaw = level.start.rotation.y;
  // A finish 100 away gives a distance of 110; one 20 away gives 22, raised to 40.
  view.distance = std::clamp(glm::length(finish - start) * kBackOff, kNearest, kFarthest);
  return view;
}

}  // namespace

// Works on a copy, so the document keeps its own number and empty name while the compared texts
// use the store's.
LevelData EditorSession::State::StoredLevel() const {
  LevelData level = document.level();
  if (storedNumber >= 0) level.number = storedNumber;
  if (level.name.empty()) level.name = storedName;
  return level;
}

bool EditorSession::State::unsavedChanges() const {
  return savedText.empty() || LevelWriter::ToJson(StoredLevel()) != savedText;
}

bool EditorSession::State::finishedAsItIs() const {
  return !finishedText.empty() && LevelWriter::ToJson(StoredLevel()) == finishedText;
}

EditorSession::State* EditorSession::Current() {
  return Held().get();
}

EditorSession::State& EditorSession::OpenNew() {
  Held() = std::make_unique<State>(LevelDocument::NewLevel(LevelData::kFirstPlayerLevel));
  Held()->view = OpeningView(Held()->document.level());
  return *Held();
}

EditorSession::State& EditorSession::OpenForCreate() {
  // A new level counts as unsaved even when untouched, because it has no saved text; canUndo is
  // what shows that work was done.
  if (State* open = Current(); open && open->document.canUndo() && open->unsavedChanges())
    return *open;
  return OpenNew();
}

EditorSession::State* EditorSession::OpenStored(int number) {
  // Loaded before the held level is replaced, so a failed load leaves the open one as it was.
  std::optional<LevelData> level = PlayerLevelStore::Load(number);
  if (!level) return nullptr;
  Held() = std::make_unique<State>(LevelDocument(*level));
  State& state = *Held();
  state.view = OpeningView(*level);
  state.storedNumber = number;
  state.storedName = level->name;
  // Must follow the number and name above, which StoredLevel puts into the text.
  state.savedText = LevelWriter::ToJson(state.StoredLevel());
  for (const PlayerLevelEntry& entry : PlayerLevelStore::List())
    if (entry.number == number && entry.shareable) state.finishedText = state.savedText;
  return &state;
}

void EditorSession::Close() {
  Held().reset();
}

namespace {

std::string& Address() {
  static std::string address = "https://ramprider.example/play/";
  return address;
}

}  // namespace

void EditorSession::SetPageAddress(std::string address) {
  if (!address.empty()) Address() = std::move(address);
}

const std::string& EditorSession::PageAddress() {
  return Address();
}

}  // namespace content
