// The MY LEVELS screen of the real main menu: the store's levels in its grid with their best
// times and stars, and every action on the chosen one through its own buttons as a finger
// presses them: edit in the editor, rename on the screen's keys and by typing, duplicate, delete
// and undo, a code pasted from the clipboard (a good one added, a bad one refused with its
// message), and PLAY riding the level, whose finish makes it shareable and whose end dialog leads
// back here.
#include <gtest/gtest.h>

#include <string>

#include "content/editor/level_code.h"
#include "content/editor/player_level_session.h"
#include "content/editor/player_level_store.h"
#include "content/editor_ui/editor_session.h"
#include "content/menu/my_levels_screen.h"
#include "content/scenes/build_list.h"
#include "content/scenes/editor_scene.h"
#include "engine/core/clipboard.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/services.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"
#include "tests/editor/straight_road.h"

namespace {

using content::LevelData;
using content::MyLevelsScreen;
using content::PlayerLevelSession;
using content::PlayerLevelStore;

// One frame at 60 per second, the fixed step for the runtime, so that timings don't depend on the
// machine.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFinger = 2;

// The roads share one number; the tests use the number that Add returns to tell stored levels
// apart.
LevelData Road(const std::string& name) {
  return StraightRoad(LevelData::kFirstPlayerLevel, name);
}

// Runs the real scenes in a runtime without waiting for real time. Tests reach objects by their
// path in the hierarchy, so renaming or moving an object in the menu breaks them. GoogleTest
// builds a new fixture for each test, giving each its own runtime, but the static sessions and
// stores outlive it and must be cleared by hand.
class MyLevelsScreenTest : public ::testing::Test {
 protected:
  // Clears static state before anything uses it, so a level or session from an earlier test can't
  // appear in this one. Scenes must be registered before LoadSceneNow can find them by name.
  void SetUp() override {
    ResetProcessState();
    PlayerLevelSession::End();
    PlayerLevelStore::ForgetInMemory();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    PlayerLevelSession::End();
    PlayerLevelStore::ForgetInMemory();
    // This flag is static: left set, it would make the menu of a later test open on this screen
    // instead of its home page.
    MyLevelsScreen::openOnArrival = false;
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // Dereferences the active scene without a check, so a scene must have been loaded first. It is
  // looked up on each call because play and edit switch scenes.
  engine::Scene& scene() { return *rt.activeScene(); }
  // Presses the button as a finger would, then runs one frame so that the screen has reacted
  // before the next line looks at it. A failed ASSERT leaves only this helper: the calling test
  // goes on.
  void Click(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path << " is not shown";
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->Click(kFinger)) << path << " cannot be pressed";
    rt.Frame(kFrame);
  }
  // Returns a readable placeholder when the object or its text is missing, so that a comparison
  // fails with the path in its message instead of crashing.
  std::string Text(const std::string& path) {
    engine::GameObject* o = scene().Find(path, true);
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  // Searches with the flag that Click leaves out, then asks whether the object is active along
  // with its parents. A missing object counts as not shown, so a misspelt path would satisfy an
  // EXPECT_FALSE.
  bool Shown(const std::string& path) {
    engine::GameObject* o = scene().Find(path, true);
    return o && o->activeInHierarchy();
  }
  MyLevelsScreen* screen() { return scene().FindObjectOfType<MyLevelsScreen>(); }
  // Goes through the menu's own buttons, so levels must be in the store before this call for the
  // tests to see them in the grid.
  void OpenMyLevels() {
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    rt.Frame(kFrame);
    Click("Canvas/Home/Play");
    Click("Canvas/ModeSelection/MyLevels");
    ASSERT_TRUE(Shown("Canvas/MyLevels"));
  }
  // Adds a half before truncating, because a quotient such as 0.5 / kFrame may land just under 30
  // and lose a frame.
  void Seconds(double s) { rt.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

  engine::Runtime rt;
  Services::Recording services{};
};

TEST_F(MyLevelsScreenTest, ShowsEachLevelWithItsBestTimeAndStars) {
  const int first = PlayerLevelStore::Add(Road("FIRST"), false);
  const int second = PlayerLevelStore::Add(Road("SECOND"), true);
  // Best times are stored in hundredths of a second: 2000 is shown as 20.00 S.
  SavedState::WriteBestTime(second, 2000);  // 20 s of 60: three stars
  OpenMyLevels();
  EXPECT_FALSE(Shown("Canvas/ModeSelection"));
  EXPECT_EQ(Text("Canvas/MyLevels/Level0/Name"), "FIRST");
  EXPECT_EQ(Text("Canvas/MyLevels/Level0/Best"), "NOT FINISHED");
  EXPECT_EQ(Text("Canvas/MyLevels/Level1/Name"), "SECOND");
  EXPECT_EQ(Text("Canvas/MyLevels/Level1/Best"), "BEST 20.00 S");
  EXPECT_EQ(screen()->cells[1].stars.shown(), 3);
  EXPECT_EQ(screen()->cells[0].stars.shown(), 0);
  EXPECT_FALSE(Shown("Canvas/MyLevels/Level2"));
  EXPECT_FALSE(Shown("Canvas/MyLevels/Empty"));
  EXPECT_FALSE(Shown("Canvas/MyLevels/Undo"));
  // On opening, the first level is already chosen, so the action buttons have a target before
  // anything is pressed.
  EXPECT_EQ(screen()->chosen(), first);
  Click("Canvas/MyLevels/Level1");
  EXPECT_EQ(screen()->chosen(), second);
  EXPECT_EQ(Text("Canvas/MyLevels/Actions/Chosen"), "SECOND");
  Click("Canvas/MyLevels/Back");
  EXPECT_TRUE(Shown("Canvas/ModeSelection"));
  EXPECT_FALSE(Shown("Canvas/MyLevels"));
}

TEST_F(MyLevelsScreenTest, RenameDuplicateDeleteAndUndo) {
  const int number = PlayerLevelStore::Add(Road("ROAD"), false);
  OpenMyLevels();
  // On the screen's own keys: two letters off, two on.
  Click("Canvas/MyLevels/Actions/Rename");
  ASSERT_TRUE(Shown("Canvas/Rename"));
  Click("Canvas/Rename/Panel/Erase");
  Click("Canvas/Rename/Panel/Erase");
  Click("Canvas/Rename/Panel/KeyA");
  Click("Canvas/Rename/Panel/KeyMinus");
  Click("Canvas/Rename/Panel/Key7");
  // ROAD loses D and A, then gains A, - and 7. The bar at the end is the cursor and isn't part of
  // the name, as the stored ROA-7 shows.
  EXPECT_EQ(Text("Canvas/Rename/Panel/Typed"), "ROA-7|");
  Click("Canvas/Rename/Panel/Ok");
  EXPECT_FALSE(Shown("Canvas/Rename"));
  EXPECT_EQ(PlayerLevelStore::Load(number)->name, "ROA-7");
  // By the keyboard: typed letters go into the name and press no button.
  Click("Canvas/MyLevels/Actions/Rename");
  // Backspace removes the 7, then a space and an A are added: ROA-7 becomes ROA- and then ROA- A.
  // The space matters most, as it could also press a focused button.
  for (engine::Key key : {engine::Key::Backspace, engine::Key::Space, engine::Key::A}) {
    engine::Input::PressKey(key);
    engine::Input::NoteKeyboardPress(key);
    // One frame sees the key down and the next sees it up, so the following key counts as a new
    // press.
    rt.Frame(kFrame);
    engine::Input::ReleaseKey(key);
    rt.Frame(kFrame);
  }
  EXPECT_EQ(Text("Canvas/Rename/Panel/Typed"), "ROA- A|");
  engine::Input::PressKey(engine::Key::Return);
  rt.Frame(kFrame);
  engine::Input::ReleaseKey(engine::Key::Return);
  EXPECT_EQ(PlayerLevelStore::Load(number)->name, "ROA- A");
  EXPECT_FALSE(Shown("Canvas/Rename"));

  Click("Canvas/MyLevels/Actions/Duplicate");
  ASSERT_EQ(screen()->entries().size(), 2u);
  EXPECT_NE(screen()->chosen(), number) << "the copy is chosen";
  // Remembers the copy's number, since undo must bring the level back under the same number and
  // choose it again.
  const int copy = screen()->chosen();
  Click("Canvas/MyLevels/Actions/Delete");
  ASSERT_EQ(screen()->entries().size(), 1u);
  // With the chosen level gone, the choice falls to the one that remains, so the actions never
  // point at a deleted level.
  EXPECT_EQ(screen()->chosen(), number);
  ASSERT_TRUE(Shown("Canvas/MyLevels/Undo"));
  Click("Canvas/MyLevels/Undo");
  ASSERT_EQ(screen()->entries().size(), 2u);
  EXPECT_EQ(screen()->chosen(), copy);
  EXPECT_FALSE(Shown("Canvas/MyLevels/Undo"));
  // The last one gone, the screen says how to get one.
  Click("Canvas/MyLevels/Actions/Delete");
  Click("Canvas/MyLevels/Actions/Delete");
  EXPECT_TRUE(screen()->entries().empty());
  EXPECT_TRUE(Shown("Canvas/MyLevels/Empty"));
  // The actions are hidden because there is no chosen level for them to work on.
  EXPECT_FALSE(Shown("Canvas/MyLevels/Actions"));
}

TEST_F(MyLevelsScreenTest, PasteCodeAddsAGoodCodeAndSaysWhyABadOneIsRefused) {
  OpenMyLevels();
  ASSERT_TRUE(Shown("Canvas/MyLevels/Empty"));
  engine::Clipboard::Copy("");
  Click("Canvas/MyLevels/PasteCode");
  EXPECT_NE(Text("Canvas/MyLevels/Message").find("clipboard holds no text"), std::string::npos);
  engine::Clipboard::Copy("certainly not a level");
  Click("Canvas/MyLevels/PasteCode");
  // Refused text must leave the store as it was; the next line asks only for some message, without
  // fixing its wording.
  EXPECT_TRUE(screen()->entries().empty());
  EXPECT_FALSE(Text("Canvas/MyLevels/Message").empty());
  // The code is made from a level that was never added to the store, as one sent by another player
  // would be.
  engine::Clipboard::Copy(content::LevelCode::Encode(Road("SENT")));
  Click("Canvas/MyLevels/PasteCode");
  ASSERT_EQ(screen()->entries().size(), 1u);
  EXPECT_EQ(Text("Canvas/MyLevels/Level0/Name"), "SENT");
  EXPECT_EQ(Text("Canvas/MyLevels/Message"), "Added SENT.");
  // The same code again adds nothing and says where it is.
  Click("Canvas/MyLevels/PasteCode");
  // The clipboard still holds the code just added, so this paste must be recognised as a duplicate
  // by its content.
  EXPECT_EQ(screen()->entries().size(), 1u);
  EXPECT_EQ(Text("Canvas/MyLevels/Message"), "SENT is already here.");
}

TEST_F(MyLevelsScreenTest, EditOpensTheChosenLevelInTheEditor) {
  PlayerLevelStore::Add(Road("ONE"), false);
  // The second level is the one edited, since the first is chosen by default and would pass even
  // if the click on the grid did nothing.
  const int two = PlayerLevelStore::Add(Road("TWO"), false);
  OpenMyLevels();
  Click("Canvas/MyLevels/Level1");
  Click("Canvas/MyLevels/Actions/Edit");
  // Half a second of frames lets the scene change finish before the active scene is examined.
  Seconds(0.5);
  EXPECT_EQ(scene().name(), content::kEditorSceneName);
  ASSERT_NE(content::EditorSession::Current(), nullptr);
  EXPECT_EQ(content::EditorSession::Current()->storedNumber, two);
  // The editor session is static and TearDown doesn't close it, so the test does this itself. An
  // ASSERT that fails above would skip it.
  content::EditorSession::Close();
}

TEST_F(MyLevelsScreenTest, PlayRidesTheChosenLevelAndItsEndLeadsBackHere) {
  PlayerLevelStore::Add(Road("ONE"), false);
  const int two = PlayerLevelStore::Add(Road("TWO"), false);
  OpenMyLevels();
  Click("Canvas/MyLevels/Level1");
  Click("Canvas/MyLevels/Actions/Play");
  // Gives the level time to load; pressing Play doesn't bring up the game scene within the same
  // frame.
  Seconds(3.0);
  ASSERT_EQ(scene().name(), "GamePlay");
  Gameplay* gameplay = scene().FindObjectOfType<Gameplay>();
  ASSERT_NE(gameplay, nullptr);
  EXPECT_EQ(gameplay->currentLevel, two);
  // The opening scene and the objective panel are dismissed in order, as a player must do before
  // riding.
  Click("Canvas/CutSceneButtons/Skip");
  Seconds(1.0);
  Click("Canvas/Objective/Go");
  // Reports the finish directly instead of steering the vehicle along the road, then leaves two
  // seconds for the end dialog to appear.
  gameplay->outcome.Complete();
  Seconds(2.0);
  // A finish from the start of the course the store holds: it may be shared now.
  EXPECT_FALSE(PlayerLevelStore::List()[0].shareable);
  // List follows the order of adding, so index 1 is TWO. ONE was never finished and stays
  // unshareable, which shows that the finish was credited to the level ridden.
  EXPECT_TRUE(PlayerLevelStore::List()[1].shareable);
  Click("Canvas/LevelComplete/Leave");
  Seconds(1.0);
  ASSERT_EQ(scene().name(), "MainMenu");
  EXPECT_TRUE(Shown("Canvas/MyLevels"));
  EXPECT_FALSE(Shown("Canvas/Home"));
  // Leaving ends the play session; if it lingered, the next level started could still be taken for
  // this player's level.
  EXPECT_EQ(PlayerLevelSession::Current(), nullptr);
}

}  // namespace
