// The ride's keys as the player chooses them: saved, still there after a restart of the game,
// and working the on-screen button from the new key, while the gamepad and the menus keep theirs.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "game/process_state.h"
#include "game/state/key_remap.h"

using engine::Key;

namespace {

const KeyRemap::Control& ControlNamed(const char* id) {
  for (const KeyRemap::Control& c : KeyRemap::Controls())
    if (std::string(c.id) == id) return c;
  throw std::logic_error(id);
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

struct KeyRemapTest : ::testing::Test {
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

TEST_F(KeyRemapTest, AChosenKeyIsSavedAndWorksTheButtonAfterTheGameRestarts) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "ramprider_key_remap_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "prefs.json";
  {
    engine::Runtime first(engine::Preferences::OpenFile(file));
    EXPECT_EQ(KeyRemap::Assign(ControlNamed("Gas"), Key::W), KeyRemap::Result::Assigned);
    ASSERT_TRUE(first.prefs().Flush());
  }
  engine::Runtime second(engine::Preferences::OpenFile(file));
  EXPECT_EQ(KeyRemap::KeyFor(ControlNamed("Gas")), Key::W);

  // The gas pedal stays bound to its own key; the map makes W read as it.
  engine::Scene scene("S", 0);
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* o = scene.CreateObject("Gas", canvas->transform());
  o->AddComponent<engine::UIRect>()->Place(engine::Vec2(0.0f), {1100, 50}, engine::Vec2(100.0f));
  o->AddComponent<engine::Image>();
  o->AddComponent<engine::KeyBinding>(Key::Up);
  engine::Button* pedal = o->AddComponent<engine::Button>();
  scene.FinishBuilding();
  engine::SdlInput input([&] { return std::vector<engine::Scene*>{&scene}; }, 1280, 720);

  KeyRemap::Apply();
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w));
  EXPECT_TRUE(pedal->isPressed());
  EXPECT_TRUE(engine::Input::GetKey(Key::Up));
  input.Handle(KeyEvent(SDL_KEYUP, SDLK_w));
  EXPECT_FALSE(pedal->isPressed());
  // The old key no longer drives; the gamepad's trigger still does.
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP));
  EXPECT_FALSE(pedal->isPressed());
  input.Handle(KeyEvent(SDL_KEYUP, SDLK_UP));
  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 30000;
  input.Handle(trigger);
  EXPECT_TRUE(pedal->isPressed());
  trigger.caxis.value = 0;
  input.Handle(trigger);

  // Out of the level the plain keys are back.
  KeyRemap::Clear();
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP));
  EXPECT_TRUE(pedal->isPressed());
  std::filesystem::remove_all(dir);
}

TEST_F(KeyRemapTest, ATakenKeySwapsTheScreensKeysAreRefusedAndResetBringsBackEveryOwnKey) {
  engine::Runtime rt;
  const KeyRemap::Control& gas = ControlNamed("Gas");
  const KeyRemap::Control& brake = ControlNamed("Brake");
  EXPECT_EQ(KeyRemap::Assign(gas, Key::Down), KeyRemap::Result::Swapped);
  EXPECT_EQ(KeyRemap::KeyFor(gas), Key::Down);
  EXPECT_EQ(KeyRemap::KeyFor(brake), Key::Up);
  for (Key reserved : {Key::Escape, Key::Return, Key::F11, Key::Unknown}) {
    SCOPED_TRACE(engine::Input::KeyName(reserved));
    EXPECT_EQ(KeyRemap::Assign(brake, reserved), KeyRemap::Result::Refused);
    EXPECT_EQ(KeyRemap::KeyFor(brake), Key::Up);
  }
  // Swapped both ways round, the arrows read as each other while riding.
  KeyRemap::Apply();
  EXPECT_EQ(engine::Input::MapKeyboardKey(Key::Down), Key::Up);
  EXPECT_EQ(engine::Input::MapKeyboardKey(Key::Up), Key::Down);
  EXPECT_EQ(engine::Input::MapKeyboardKey(Key::Left), Key::Left);

  KeyRemap::ResetToDefaults();
  for (const KeyRemap::Control& c : KeyRemap::Controls()) EXPECT_EQ(KeyRemap::KeyFor(c), c.ownKey);

  // A damaged saved number, or a screen's key written by hand, keeps the control's own key.
  for (int saved : {-3, 9999, static_cast<int>(Key::Count), static_cast<int>(Key::Escape)}) {
    rt.prefs().SetInt("KeyFor_Gas", saved);
    EXPECT_EQ(KeyRemap::KeyFor(gas), Key::Up) << saved;
  }
}

}  // namespace
