// The editor scene as the content builds it, worked the way a player's hands work it: a palette
// tile and a tap on the ground place a piece where the finger was; a drag on the ground pans
// with the ground staying under the finger, a pinch and the wheel zoom; a drag on the selection
// moves it as one undo step; the keys turn, step, delete, undo and place; and the level, its
// history, the view and the selection outlive the scene, as a test ride needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/editor/editor_palette.h"
#include "content/editor/level_writer.h"
#include "content/editor/player_level_session.h"
#include "content/editor/player_level_store.h"
#include "content/editor_ui/editor_controller.h"
#include "content/editor_ui/editor_session.h"
#include "content/scenes/build_list.h"
#include "content/scenes/editor_scene.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/pointer_input.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/safe_file.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_router.h"
#include "game/ads/services.h"
#include "game/level_objects/weather_system.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"

namespace {

using content::EditorSession;
using content::ItemKind;
using engine::Input;
using engine::Key;
using engine::PointerInput;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFinger = 7;
constexpr int kSecondFinger = 8;

class EditorSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    EditorSession::Close();
    engine::Log::SetConsoleEnabled(false);
    services = Services::InstallRecording();
    PointerInput::SetWindowAspect(16.0f / 9.0f);
    content::RegisterScenes(rt);
    ASSERT_TRUE(rt.LoadSceneNow(content::kEditorSceneName));
    rt.Frame(kFrame);
  }
  void TearDown() override {
    content::PlayerLevelSession::End();
    EditorSession::Close();
    Services::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  EditorSession::State& state() { return *EditorSession::Current(); }
  const content::LevelData& level() { return state().document.level(); }

  // A point of the window (0..1 from the top left) as the platform reports it.
  static Vec2 Canvas(Vec2 window) {
    return engine::Canvas::WindowToCanvas({window.x * 1280.0f, window.y * 720.0f}, 1280, 720);
  }
  void Down(int id, Vec2 window) {
    PointerInput::Press(id, Canvas(window), window, false);
    rt.Frame(kFrame);
  }
  void MoveTo(int id, Vec2 window) {
    PointerInput::Move(id, Canvas(window), window);
    rt.Frame(kFrame);
  }
  void Up(int id, Vec2 window) {
    PointerInput::Release(id, Canvas(window), window);
    rt.Frame(kFrame);
  }
  void Tap(Vec2 window) {
    Down(kFinger, window);
    Up(kFinger, window);
  }
  void Drag(Vec2 from, Vec2 to) {
    Down(kFinger, from);
    for (int step = 1; step <= 4; ++step) MoveTo(kFinger, from + (to - from) * (step / 4.0f));
    Up(kFinger, to);
  }
  void Click(const std::string& path) {
    engine::GameObject* o = rt.activeScene()->Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click(kFinger)) << path;
    rt.Frame(kFrame);
  }
  void Press(engine::Key key, engine::Key held = engine::Key::Unknown) {
    // As the platform reports a key: to Input, and to the button bound to it.
    if (held != engine::Key::Unknown) Input::PressKey(held);
    Input::PressKey(key);
    keys.Press(key, rt.Layers());
    rt.Frame(kFrame);
    Input::ReleaseKey(key);
    keys.Release(key);
    if (held != engine::Key::Unknown) Input::ReleaseKey(held);
    rt.Frame(kFrame);
  }
  // Where on the ground (the road's top) a point of the window looks.
  Vec3 GroundAt(Vec2 window) {
    return state().view.GroundPoint(window, 16.0f / 9.0f, 0.0f).value_or(Vec3(1e9f));
  }
  int PaletteTileOf(const std::string& id) {
    const auto& entries = content::EditorPalette::Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].id == id) return static_cast<int>(i);
    return -1;
  }

  engine::Runtime rt;
  engine::KeyRouter keys;
  Services::Recording services{};
};

TEST_F(EditorSceneTest, ATileThenATapOnTheGroundPlacesThatEntryWhereTheFingerWas) {
  const size_t coins = level().coins.size();
  const int tile = PaletteTileOf("coin");
  ASSERT_GE(tile, 0);
  state().palettePage = tile / content::EditorController::kTilesPerPage;
  rt.Frame(kFrame);
  Click("Canvas/Palette/Tile" + std::to_string(tile % content::EditorController::kTilesPerPage));
  const Vec2 spot{0.45f, 0.4f};
  const Vec3 wanted = GroundAt(spot);
  Tap(spot);
  ASSERT_EQ(level().coins.size(), coins + 1);
  const Vec3 placed = level().coins.back();
  EXPECT_NEAR(placed.x, wanted.x, 1.0f);
  EXPECT_NEAR(placed.z, wanted.z, 1.0f);
  ASSERT_TRUE(state().selection.has_value());
  EXPECT_EQ(state().selection->kind, ItemKind::Coin);

  // Another tap places another; the lit tile tapped again stops placing, and a tap on empty
  // ground then only lets go of the selection.
  Tap({0.6f, 0.4f});
  EXPECT_EQ(level().coins.size(), coins + 2);
  Click("Canvas/Palette/Tile" + std::to_string(tile % content::EditorController::kTilesPerPage));
  Tap({0.9f, 0.2f});
  EXPECT_EQ(level().coins.size(), coins + 2);
  EXPECT_FALSE(state().selection.has_value());
}

TEST_F(EditorSceneTest, DragPinchAndWheelMoveTheViewAndNeverTheLevel) {
  const std::string before = content::LevelWriter::ToJson(level());
  // A drag keeps the ground that was under the finger under it.
  const Vec2 from{0.3f, 0.5f}, to{0.6f, 0.45f};
  const Vec3 grabbed = GroundAt(from);
  Drag(from, to);
  const Vec3 under = GroundAt(to);
  EXPECT_NEAR(under.x, grabbed.x, 0.5f);
  EXPECT_NEAR(under.z, grabbed.z, 0.5f);

  // Two fingers moving apart zoom in; together, out.
  const float far = state().view.distance;
  Down(kFinger, {0.4f, 0.5f});
  Down(kSecondFinger, {0.6f, 0.5f});
  MoveTo(kFinger, {0.3f, 0.5f});
  MoveTo(kSecondFinger, {0.7f, 0.5f});
  Up(kFinger, {0.3f, 0.5f});
  Up(kSecondFinger, {0.7f, 0.5f});
  EXPECT_NEAR(state().view.distance, far / 2.0f, far * 0.05f);

  const float near = state().view.distance;
  PointerInput::AddWheel(-2.0f);
  rt.Frame(kFrame);
  EXPECT_GT(state().view.distance, near * 1.2f);
  EXPECT_EQ(content::LevelWriter::ToJson(level()), before);
  EXPECT_FALSE(state().document.canUndo());
}

TEST_F(EditorSceneTest, DraggingTheSelectionMovesItAsOneUndoStep) {
  ASSERT_TRUE(rt.activeScene()->FindObjectOfType<content::EditorController>()->SelectAt(
      {0.0f, 0.0f, 4.0f}));
  ASSERT_EQ(state().selection->kind, ItemKind::Checkpoint);
  const Vec3 was = level().checkpoints.back().pose.position;
  // Aim at the finish through the camera, drag it 6 m to the right of where it is.
  state().view.fromAbove = true;
  state().view.focus = {was.x, 0.0f, was.z};
  rt.Frame(kFrame);
  const Vec2 centre{0.5f, 0.5f};
  const Vec3 grabbed = GroundAt(centre);
  Vec2 target = centre;
  while (GroundAt(target).x < grabbed.x + 6.0f && target.x < 1.0f) target.x += 0.005f;
  Drag(centre, target);
  const Vec3 now = level().checkpoints.back().pose.position;
  EXPECT_NEAR(now.x - was.x, 6.0f, 0.6f);
  EXPECT_NEAR(now.z, was.z, 0.01f);
  Press(Key::Z, Key::LeftCtrl);
  EXPECT_NEAR(level().checkpoints.back().pose.position.x, was.x, 0.01f);
  EXPECT_FALSE(state().document.canUndo());
}

TEST_F(EditorSceneTest, KeysTurnStepDeleteUndoAndPlace) {
  auto* editor = rt.activeScene()->FindObjectOfType<content::EditorController>();
  ASSERT_EQ(editor->PlaceEntry("kicker", {0.0f, 0.0f, 2.0f}, 0.0f), "");
  const size_t pieces = level().pieces.size();
  const int kicker = state().selection->index;
  const float z = level().pieces[static_cast<size_t>(kicker)].pose.position.z;
  Press(Key::E);
  EXPECT_NEAR(level().pieces[static_cast<size_t>(kicker)].pose.rotation.y, 15.0f, 0.01f);
  Press(Key::Up);
  EXPECT_NEAR(level().pieces[static_cast<size_t>(kicker)].pose.position.z,
              z + content::LevelDocument::kGridMetres, 0.01f);
  Press(Key::Delete);
  EXPECT_LT(level().pieces.size(), pieces);
  EXPECT_FALSE(state().selection.has_value());
  Press(Key::Z, Key::LeftCtrl);
  EXPECT_EQ(level().pieces.size(), pieces);
  Press(Key::Y, Key::LeftCtrl);
  EXPECT_LT(level().pieces.size(), pieces);

  // Tab picks the next palette entry, Return places it in the middle of the view.
  const int chosen = state().paletteIndex;
  Press(Key::Tab);
  EXPECT_EQ(state().paletteIndex, chosen + 1);
  const size_t total = level().pieces.size() + level().checkpoints.size() + level().coins.size();
  Press(Key::Return);
  EXPECT_GT(level().pieces.size() + level().checkpoints.size() + level().coins.size(), total);
}

TEST_F(EditorSceneTest, TheLevelItsHistoryTheViewAndTheSelectionOutliveTheScene) {
  auto* editor = rt.activeScene()->FindObjectOfType<content::EditorController>();
  ASSERT_EQ(editor->PlaceEntry("ramp", {0.0f, 0.0f, 12.0f}, 0.0f), "");
  state().view.fromAbove = true;
  state().view.distance = 70.0f;
  const std::string text = content::LevelWriter::ToJson(level());
  const content::ItemRef selected = *state().selection;

  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.Frame(kFrame);
  ASSERT_TRUE(rt.LoadSceneNow(content::kEditorSceneName));
  rt.Frame(kFrame);
  EXPECT_EQ(content::LevelWriter::ToJson(level()), text);
  EXPECT_TRUE(state().view.fromAbove);
  EXPECT_FLOAT_EQ(state().view.distance, 70.0f);
  ASSERT_TRUE(state().selection.has_value());
  EXPECT_EQ(*state().selection, selected);
  Click("Canvas/Undo");
  EXPECT_NE(content::LevelWriter::ToJson(level()), text);
  EXPECT_FALSE(state().selection.has_value());
}

// The weather toggle dresses the editor as the ride will look: a rainy level under the gameplay
// scene's own rain sky, its light dimmed, the rain falling in the view; and back again.
TEST_F(EditorSceneTest, TheWeatherToggleShowsTheLevelUnderItsWeatherAsTheRideDoes) {
  engine::RenderSettings& look = engine::RenderSettings::Of(*rt.activeScene());
  const engine::Color clearAmbient = look.ambientSkyColor;
  ASSERT_NE(look.skybox, nullptr);
  const engine::Color clearZenith = look.skybox->zenith;
  engine::GameObject* rain = rt.activeScene()->Find("Rain", true);
  ASSERT_NE(rain, nullptr);
  EXPECT_FALSE(rain->activeInHierarchy());

  Click("Canvas/Weather");
  ASSERT_EQ(level().weather, content::LevelData::Weather::Rain);
  EXPECT_LT(look.ambientSkyColor.r, clearAmbient.r * 0.8f) << "the light is dimmed under rain";
  EXPECT_NE(look.skybox->zenith, clearZenith);
  ASSERT_TRUE(rain->activeInHierarchy());
  rt.RunFrames(30, kFrame);
  EXPECT_GT(rain->GetComponent<engine::ParticleSystem>()->particleCount(), 50);
  const engine::Color rainAmbient = look.ambientSkyColor;
  const engine::SkyMaterial rainSky = *look.skybox;

  // The ride of the same level rains under the very same sky and light.
  ASSERT_TRUE(
      content::PlayerLevelSession::Begin(level(), content::PlayerLevelSession::Origin::Editor));
  const std::string text = content::LevelWriter::ToJson(level());
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
  rt.RunFrames(10, kFrame);
  auto* weather = rt.activeScene()->FindObjectOfType<WeatherSystem>();
  ASSERT_NE(weather, nullptr);
  ASSERT_EQ(weather->weathers.size(), 1u);
  EXPECT_EQ(weather->weathers[0].weatherType, WeatherSystem::WeatherType::Rainy);
  EXPECT_EQ(weather->weathers[0].skyGradient, rainAmbient);
  EXPECT_EQ(weather->weathers[0].skybox->zenith, rainSky.zenith);
  EXPECT_EQ(weather->weathers[0].skybox->horizon, rainSky.horizon);
  EXPECT_EQ(engine::RenderSettings::Of(*rt.activeScene()).ambientSkyColor, rainAmbient);

  // Back in the editor it still rains; a second toggle (or an undo) clears the sky again.
  ASSERT_TRUE(rt.LoadSceneNow(content::kEditorSceneName));
  rt.Frame(kFrame);
  ASSERT_EQ(content::LevelWriter::ToJson(level()), text);
  engine::RenderSettings& again = engine::RenderSettings::Of(*rt.activeScene());
  EXPECT_EQ(again.ambientSkyColor, rainAmbient);
  rain = rt.activeScene()->Find("Rain", true);
  ASSERT_NE(rain, nullptr);
  EXPECT_TRUE(rain->activeInHierarchy());
  Press(Key::Z, Key::LeftCtrl);
  EXPECT_EQ(level().weather, content::LevelData::Weather::Clear);
  EXPECT_EQ(again.ambientSkyColor, clearAmbient);
  EXPECT_EQ(again.skybox->zenith, clearZenith);
  EXPECT_FALSE(rain->activeInHierarchy());
}

// A level may be shared only once its maker has finished exactly that course. When the store
// refuses the save TEST RIDE makes (a full disk, say), the ride goes ahead on the edits under
// the level's number while the store still holds the course before them: a finish of the edits
// must not mark that stored course as finished, or it could be shared unridden. The finish
// counts once the course ridden is the one stored.
TEST(EditorTestRide, AFinishOfEditsTheStoreRefusedLeavesTheStoredCourseUnfinished) {
  namespace fs = std::filesystem;
  ResetProcessState();
  EditorSession::Close();
  content::PlayerLevelSession::End();
  engine::Log::SetConsoleEnabled(false);
  Services::InstallRecording();
  const fs::path dir =
      fs::temp_directory_path() / ("editor_test_ride_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Paths::SetDataDir(dir);
  content::PlayerLevelStore::ForgetInMemory();
  {
    engine::Runtime rt(engine::Preferences::OpenFile(dir / "preferences.json"));
    content::RegisterScenes(rt);
    ASSERT_TRUE(rt.LoadSceneNow(content::kEditorSceneName));
    rt.Frame(kFrame);
    auto editor = [&] { return rt.activeScene()->FindObjectOfType<content::EditorController>(); };
    auto click = [&](const std::string& path) {
      engine::GameObject* o = rt.activeScene()->Find(path);
      ASSERT_NE(o, nullptr) << path;
      ASSERT_TRUE(o->GetComponent<engine::Button>()->Click(kFinger)) << path;
    };
    auto shareable = [](int number) {
      for (const content::PlayerLevelEntry& e : content::PlayerLevelStore::List())
        if (e.number == number) return e.shareable;
      return false;
    };
    click("Canvas/Save");
    rt.Frame(kFrame);
    const int number = EditorSession::Current()->storedNumber;
    ASSERT_GE(number, content::LevelData::kFirstPlayerLevel);
    const std::string stored =
        content::LevelWriter::ToJson(*content::PlayerLevelStore::Load(number));

    // An edit, then TEST RIDE while the disk refuses every write.
    ASSERT_EQ(editor()->PlaceEntry("coin", {0.0f, 0.0f, 6.0f}, 0.0f), "");
    engine::SafeFile::SetStepHook([](std::string_view) { return false; });
    click("Canvas/TestRide");
    engine::SafeFile::SetStepHook({});
    ASSERT_EQ(content::LevelWriter::ToJson(*content::PlayerLevelStore::Load(number)), stored);
    rt.RunFrames(30, kFrame);
    ASSERT_EQ(rt.activeScene()->name(), "GamePlay");
    auto* gameplay = rt.activeScene()->FindObjectOfType<Gameplay>();
    ASSERT_NE(gameplay, nullptr);
    rt.RunFrames(60, kFrame);
    click("Canvas/Objective/Go");
    rt.Frame(kFrame);
    gameplay->outcome.Complete();
    rt.RunFrames(120, kFrame);
    ASSERT_TRUE(content::PlayerLevelSession::lastOutcome().has_value());
    ASSERT_TRUE(content::PlayerLevelSession::lastOutcome()->finished);

    // Back in the editor, the edits are finished but the stored course is not.
    ASSERT_TRUE(rt.LoadSceneNow(content::kEditorSceneName));
    rt.Frame(kFrame);
    EXPECT_TRUE(EditorSession::Current()->finishedAsItIs());
    EXPECT_FALSE(shareable(number)) << "the stored course was never finished";
    EXPECT_EQ(content::LevelWriter::ToJson(*content::PlayerLevelStore::Load(number)), stored);

    // Once the disk takes the save, the course stored is the one finished.
    click("Canvas/Save");
    rt.Frame(kFrame);
    EXPECT_NE(content::LevelWriter::ToJson(*content::PlayerLevelStore::Load(number)), stored);
    EXPECT_TRUE(shareable(number));
  }
  EditorSession::Close();
  content::PlayerLevelSession::End();
  content::PlayerLevelStore::ForgetInMemory();
  engine::Paths::SetDataDir({});
  fs::remove_all(dir);
  Services::Reset();
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
