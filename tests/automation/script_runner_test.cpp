// The automation runner on a small menu scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/automation/script_runner.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

// Counts frames and the frames on which Escape went down, into texts a script can read.
class FrameCounter : public Component {
 public:
  // BuildMenu sets both pointers after adding the component. Update writes through them without a
  // null check, so they must be set before the first frame runs.
  Text* frames = nullptr;
  Text* backPresses = nullptr;
  void Update() override {
    // The count goes up before it is written, so after a script's "frames 3" the text reads 3. It
    // counts frames and not time, so the pause's tiny time scale doesn't slow it.
    frames->text = std::to_string(++count_);
    if (Input::BackKeyPressed()) backPresses->text = std::to_string(++back_);
  }

 private:
  int count_ = 0;
  int back_ = 0;
};

// Side by side along the bottom, so that none covers another.
Button* AddButton(Scene& s, GameObject* parent, const char* name) {
  // The offset is read before the new object is created, so a button doesn't count itself. Texts
  // under the same parent do count: with Status already there, Pause lands at 110 and Pedal at
  // 220, and a width of 100 leaves a gap of 10 between them.
  const float x = 110.0f * static_cast<float>(parent->transform()->childCount());
  GameObject* o = s.CreateObject(name, parent->transform());
  o->AddComponent<UIRect>()->Place(Vec2(0.0f), Vec2(x, 0.0f), Vec2(100.0f));
  return o->AddComponent<Button>();
}

Text* AddText(Scene& s, GameObject* parent, const char* name, const char* text) {
  auto* t = s.CreateObject(name, parent->transform())->AddComponent<Text>();
  t->text = text;
  return t;
}

// Builds one control for each thing the scripts check: a click, a press and release pair, a locked
// button, a hidden one and a scene change. The listeners hold the raw Status pointer, so they are
// valid only while this scene's objects live.
void BuildMenu(Scene& s) {
  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Text* status = AddText(s, canvas, "Status", "Playing");
  Button* pause = AddButton(s, canvas, "Pause");
  // The label is a child of the button, and the script reads it by the button's own path, so a
  // text look-up has to reach into children.
  AddText(s, pause->gameObject(), "Label", "Pause game");
  pause->onClick.AddListener([status] {
    status->text = "Paused";
    // Close to zero but not zero, so a script can tell this value from a full stop when it checks
    // the time scale.
    Time::SetTimeScale(0.00001f);
    Log::Info("Game Paused");
  });
  pause->gameObject()->AddComponent<KeyBinding>(Key::P);
  Button* pedal = AddButton(s, canvas, "Pedal");
  pedal->onPress.AddListener([status] { status->text = "Riding"; });
  pedal->onRelease.AddListener([status] { status->text = "Rolling"; });
  // Locked is active but not interactable, while Hidden is not active at all; the runner must
  // refuse each with its own message.
  AddButton(s, canvas, "Locked")->interactable = false;
  AddButton(s, canvas, "Hidden")->gameObject()->SetActive(false);
  AddButton(s, canvas, "Next")->onClick.AddListener([] { SceneManager::LoadScene("Garage"); });
  auto* counter = canvas->AddComponent<FrameCounter>();
  counter->frames = AddText(s, canvas, "Frames", "0");
  counter->backPresses = AddText(s, canvas, "Back", "0");
}

// Time, input and the log console are global, so the fixture resets them before building the scene
// and again when it goes, which keeps tests from affecting each other. The menu is scene 0 and is
// loaded at once, but no frame has run when a test begins, so frame counts start at 0.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    Time::Reset();
    Input::Reset();
    Log::SetConsoleEnabled(false);
    runtime_.AddScene("Menu", BuildMenu);
    runtime_.AddScene("Garage", [](Scene& s) { s.CreateObject("Garage"); });
    runtime_.LoadSceneNow(0);
    // A host command reports failure by returning a non-empty text, which becomes the message of
    // the failed line; an empty string means success. The fixture adds "grant" to try that path
    // along with the "granted" read-out.
    runner_.AddCommand("grant", [this](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return "usage: grant NAME";
      granted_.push_back(args[0]);
      return {};
    });
    runner_.AddReadout("granted", [this] { return granted_; });
  }
  ~ScriptRunnerTest() override {
    Time::Reset();
    Input::Reset();
    Log::SetConsoleEnabled(true);
  }

  Runtime runtime_;
  std::ostringstream out_;
  // The runner is built from references to the runtime and the stream, so both must be declared
  // above it: members are constructed in order of declaration and destroyed in reverse.
  ScriptRunner runner_{runtime_, out_};
  std::vector<std::string> granted_;
};

TEST_F(ScriptRunnerTest, AKeyAlsoWorksTheButtonBoundToIt) {
  // Escape is pressed first to show that a key with no binding leaves the button alone; only P
  // carries the KeyBinding on Pause.
  ScriptRunner::Result r = runner_.Run(
      "key escape\nexpect text Canvas/Status Playing\n"
      "key p\nexpect text Canvas/Status Paused\n");
  EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
}

TEST_F(ScriptRunnerTest, AGoodScriptDrivesTheSceneAndPasses) {
  // Each line depends on the state left by those before it. "seconds 0.5" takes the counter from 3
  // to 33, which is 30 frames of 1/60 s. The last "frames 1" gives the scene change asked for by
  // Next a frame to happen before the scene's name is checked.
  const char* script = R"(# a walk through the menu
frames 3
expect text Canvas/Frames 3
seconds 0.5
expect text Canvas/Frames 33
expect text Canvas/Pause "Pause game"
press Canvas/Pedal
expect text Canvas/Status Riding
release Canvas/Pedal
expect text Canvas/Status Rolling
click Canvas/Pause
expect text Canvas/Status Paused
expect timescale 0.00001
expect log "Game Paused"
key escape
expect text Canvas/Back 1
set-pref Coins 250
set-pref Volume 0.5
expect pref Coins 250
expect pref Volume 0.5
expect pref Missing (unset)
expect active Canvas/Hidden false
grant coins
expect granted coins
print scene
print pref Coins
print granted
click Canvas/Next
frames 1
expect scene Garage
)";
  ScriptRunner::Result r = runner_.Run(script);
  EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
  // Only the three print lines write to the stream; passing expectations and commands add nothing
  // to it.
  EXPECT_EQ(out_.str(), "scene: Menu\npref Coins: 250\ngranted: coins\n");
  // "0.5" was stored as a float, since it reads back through GetFloat and not as the fallback 0.
  EXPECT_EQ(runtime_.prefs().GetFloat("Volume", 0.0f), 0.5f);
}

TEST_F(ScriptRunnerTest, PoseGivesTheWorldPositionAndEulerAnglesOfAChild) {
  Scene& s = *runtime_.activeScene();
  GameObject* carrier = s.CreateObject("Carrier");
  carrier->transform()->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  carrier->transform()->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  GameObject* rider = s.CreateObject("Rider", carrier->transform());
  rider->transform()->SetLocalPosition(Vec3(0.0f, 1.0f, 2.0f));
  rider->transform()->SetLocalEulerAngles(Vec3(30.0f, 0.0f, 0.0f));
  ScriptRunner::Result r = runner_.Run("print pose Carrier/Rider\n");
  EXPECT_TRUE(r.ok) << r.message;
  // Two metres ahead of a carrier that faces +x, and its pitch on top of the carrier's yaw.
  EXPECT_EQ(out_.str(), "pose Carrier/Rider: position 12.000 1.000 0.000 euler 30.0 90.0 0.0\n");
  EXPECT_FALSE(runner_.Run("print pose Carrier/Nobody\n").ok);
}

TEST_F(ScriptRunnerTest, EachKindOfBadLineStopsWithItsLineNumber) {
  // One runner and one scene serve all rows, so a refused line must leave no trace: the row
  // expecting Paused relies on Status still being Playing. No preference kinds are set here, so
  // the number's spelling decides: 99999999999 is refused as an int and 1.5e99 as a float.
  struct Case {
    const char* line;
    const char* message;  // part of the message
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames many", "usage: frames N"},
      {"frames -1", "usage: frames N"},
      {"seconds", "usage: seconds S"},
      {"click Canvas/Nowhere", "no object at Canvas/Nowhere"},
      {"click Canvas/Hidden", "Canvas/Hidden is inactive"},
      {"click Canvas/Locked", "Canvas/Locked is not interactable"},
      {"click Canvas/Status", "Canvas/Status is not a button"},
      {"release Canvas/Pedal", "not held by the script"},
      {"key hyperspace", "unknown key 'hyperspace'"},
      {"set-pref Coins lots", "'lots' is not a number"},
      {"set-pref Volume 1.5e99", "'1.5e99' is beyond the range of a 32-bit float"},
      {"set-pref Coins nan", "'nan' is not a number"},
      {"set-pref Coins 99999999999", "is not a 32-bit int"},
      {"print weather", "unknown read-out 'weather'"},
      {"print text", "text needs a PATH"},
      {"print pose", "pose needs a PATH"},
      {"expect text Canvas/Status Paused",
       "expected text Canvas/Status to be \"Paused\", found "
       "\"Playing\""},
      {"expect scene", "missing the expected value"},
      {"expect log \"never logged\"", "expected log to contain \"never logged\""},
      {"expect granted gold", "expected granted to hold \"gold\""},
      {"grant", "usage: grant NAME"},
      {"click \"Canvas/Pause", "unclosed quote"},
  };
  for (const Case& c : cases) {
    // The blank line and the comment count as lines, which puts the bad one at 4. The valid line
    // after it shows that the runner stops at the failure, as a later line would change the
    // reported number.
    std::string script = std::string("frames 1\n\n# comment\n") + c.line + "\nframes 1\n";
    ScriptRunner::Result r = runner_.Run(script);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.line, 4) << c.line;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << " -> " << r.message;
  }
}

TEST_F(ScriptRunnerTest, AnOverlongLineIsRefusedWithItsNumber) {
  // The command word, the space and the two quotes add 8 characters to the limit, so the line is
  // 4104 characters long against 4096.
  const std::string longLine = "print \"" + std::string(ScriptRunner::kMaxLineLength, 'x') + "\"";
  ScriptRunner::Result r = runner_.Run("frames 1\n" + longLine + "\nframes 1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.message, "the line is longer than 4096 characters");
}

// set-pref writes the type the game reads the key as, and refuses what that type cannot hold.
TEST_F(ScriptRunnerTest, SetPrefStoresTheTypeTheKeyHas) {
  // Coins is an int and PosX a float whatever the number looks like: "1e5" is stored as the int
  // 100000 and "2" as a float. Fresh has no known kind, so its spelling decides and 7 becomes an
  // int.
  runner_.SetPrefKinds([](std::string_view key) {
    if (key == "Coins") return ScriptRunner::PrefKind::Int;
    return key == "PosX" ? ScriptRunner::PrefKind::Float : ScriptRunner::PrefKind::Unknown;
  });
  struct Case {
    const char* line;
    const char* stored;  // what `print pref` shows afterwards, or the error's text
    bool ok;
  } cases[] = {
      {"set-pref Coins 1e5", "100000", true},
      {"set-pref Coins -2147483648", "-2147483648", true},
      {"set-pref Coins 1.5", "is not a whole number", false},
      {"set-pref Coins 2147483648", "is not a 32-bit int", false},
      {"set-pref PosX 2", "2", true},
      {"set-pref PosX -0.25", "-0.25", true},
      {"set-pref PosX 1.5e99", "beyond the range of a 32-bit float", false},
      {"set-pref Fresh 7", "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Starting each row with no preferences means that a key found after a refused line could only
    // have been written by that line.
    runtime_.prefs().DeleteAll();
    // Word 0 is the command, so word 1 is the key.
    const std::string key = ScriptLine::Parse(c.line, nullptr)->words()[1];
    ScriptRunner::Result r = runner_.Run(std::string(c.line) + "\n");
    EXPECT_EQ(r.ok, c.ok) << r.message;
    if (c.ok) {
      // The stream gathers output across rows, so it is emptied before the exact comparison.
      out_.str("");
      ASSERT_TRUE(runner_.Run("print pref " + key + "\n").ok);
      EXPECT_EQ(out_.str(), "pref " + key + ": " + c.stored + "\n");
      // Stored as the type the game will read it as.
      const bool isFloat = key == "PosX";
      // -7 is a fallback that no row stores. Getting it back means the key holds no int, which
      // must be so for PosX and for no other key.
      EXPECT_EQ(runtime_.prefs().GetInt(key, -7) == -7, isFloat);
    } else {
      EXPECT_NE(r.message.find(c.stored), std::string::npos) << r.message;
      EXPECT_FALSE(runtime_.prefs().HasKey(key));
    }
  }
}

TEST_F(ScriptRunnerTest, AStopCheckEndsTheScriptBetweenFrames) {
  int asked = 0;
  runner_.SetStopCheck([&asked] { return ++asked > 10; });
  ScriptRunner::Result r = runner_.Run("frames 3\nseconds 100000\nframes 1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(Time::frameCount(), 10);
}

TEST_F(ScriptRunnerTest, NothingRunsAfterTheGameQuits) {
  runner_.AddCommand("quit", [this](const std::vector<std::string>&) {
    runtime_.RequestQuit();
    return std::string();
  });
  EXPECT_TRUE(runner_.Run("frames 1\nquit\n# the end\n").ok);
  ScriptRunner::Result r = runner_.Run("\nexpect scene Menu\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.message, "the game has quit, so this line cannot run");
}

TEST_F(ScriptRunnerTest, HostNamesCannotShadowBuiltIns) {
  EXPECT_THROW(runner_.AddCommand("click", {}), std::invalid_argument);
  EXPECT_THROW(runner_.AddReadout("scene", {}), std::invalid_argument);
  // "grant" is a command the fixture added, not a built-in, so commands and read-outs share one
  // set of names.
  EXPECT_THROW(runner_.AddReadout("grant", {}), std::invalid_argument);
}

}  // namespace
