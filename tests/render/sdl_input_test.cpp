// Window events reaching the widgets: mouse, fingers each on their own, held keys, the
// gamepad's triggers with their dead band, and letting go on focus loss.
#include <gtest/gtest.h>

#include "engine/core/pointer_input.h"
#include "engine/core/scene.h"
#include "engine/render/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "game/process_state.h"

using namespace engine;

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() {
    GameObject* canvas = scene_.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Canvas coordinates have y up: these sit in the bottom corners of a 1280x720 window.
    pedal_ = Widget(canvas, {1100, 50}, Key::Up);
    steer_ = Widget(canvas, {50, 50}, Key::Left);
    scene_.FinishBuilding();
  }
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  Button* Widget(GameObject* canvas, Vec2 corner, Key key) {
    GameObject* o = scene_.CreateObject("w", canvas->transform());
    o->AddComponent<UIRect>()->Place(Vec2(0.0f), corner, Vec2(100.0f));
    o->AddComponent<Image>();
    o->AddComponent<KeyBinding>(key);
    return o->AddComponent<Button>();
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }

  Scene scene_{"S", 0};
  Button* pedal_;
  Button* steer_;
  SdlInput input_{[this] { return std::vector<Scene*>{&scene_}; }, 1280, 720};
};

TEST_F(SdlInputTest, MouseAndFingersPressTheWidgetsUnderThem) {
  int clicks = 0;
  pedal_->onClick.AddListener([&] { ++clicks; });
  // The pedal covers window pixels x 1100..1200, y 570..670 (y down).
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1150, 620));
  EXPECT_TRUE(pedal_->isPressed());
  input_.Handle(Mouse(SDL_MOUSEBUTTONUP, 1150, 620));
  EXPECT_FALSE(pedal_->isPressed());
  EXPECT_EQ(clicks, 1);
  // SDL's mouse copy of a touch is not a second press.
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1150, 620, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(pedal_->isPressed());
  // Two thumbs: throttle and steering held at once, each let go on its own.
  // (Finger ids are whatever the device says, negative ones included.)
  input_.Handle(Finger(SDL_FINGERDOWN, 7, 1150.0f / 1280, 620.0f / 720));
  input_.Handle(Finger(SDL_FINGERDOWN, -1, 100.0f / 1280, 620.0f / 720));
  EXPECT_TRUE(pedal_->isPressed());
  EXPECT_TRUE(steer_->isPressed());
  input_.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 620));  // the mouse is not that finger
  EXPECT_TRUE(steer_->isPressed());
  input_.Handle(Finger(SDL_FINGERUP, -1, 100.0f / 1280, 620.0f / 720));
  EXPECT_TRUE(pedal_->isPressed());
  EXPECT_FALSE(steer_->isPressed());
  // A window twice the size maps to the same widgets.
  input_.SetWindowSize(2560, 1440);
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 1240));
  EXPECT_TRUE(steer_->isPressed());
}

TEST_F(SdlInputTest, ACancelledTouchPressesNothing) {
  int clicks = 0;
  pedal_->onClick.AddListener([&] { ++clicks; });
  const float x = 1150.0f / 1280, y = 620.0f / 720;
  input_.Handle(Finger(SDL_FINGERDOWN, 3, x, y));
  input_.Handle(Finger(SDL_FINGERDOWN, 4, 100.0f / 1280, y));
  ASSERT_TRUE(pedal_->isPressed());
  // As the page reports it: the cancel is queued first, then SDL's finger-up for the same
  // touch, still over the button.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SdlInput::PushFingerCancel(3);
  SDL_Event up = Finger(SDL_FINGERUP, 3, x, y);
  SDL_PushEvent(&up);
  for (SDL_Event ev; SDL_PollEvent(&ev);) input_.Handle(ev);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_FALSE(pedal_->isPressed());
  EXPECT_EQ(clicks, 0);
  // The other finger is not touched by it, and the next touch of the same finger works.
  EXPECT_TRUE(steer_->isPressed());
  input_.Handle(Finger(SDL_FINGERDOWN, 3, x, y));
  input_.Handle(Finger(SDL_FINGERUP, 3, x, y));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, AHeldKeyHoldsItsButtonAndReachesInput) {
  input_.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP));
  input_.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP, true));  // auto-repeat
  EXPECT_TRUE(pedal_->isPressed());
  EXPECT_TRUE(Input::GetKey(Key::Up));
  input_.Handle(KeyEvent(SDL_KEYUP, SDLK_UP));
  EXPECT_FALSE(pedal_->isPressed());
  EXPECT_FALSE(Input::GetKey(Key::Up));
  // Keys without a widget only reach Input: the bike's reset, the back key.
  input_.Handle(KeyEvent(SDL_KEYDOWN, SDLK_g));
  input_.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKeyDown(Key::G));
  EXPECT_TRUE(Input::BackKeyPressed());
}

TEST_F(SdlInputTest, TriggersAndStickPressPastTheirDeadBandAndFocusLossLetsGo) {
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 10000));
  EXPECT_FALSE(pedal_->isPressed());
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  EXPECT_TRUE(pedal_->isPressed());
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000));  // eased off a little: held
  EXPECT_TRUE(pedal_->isPressed());
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000));
  EXPECT_FALSE(pedal_->isPressed());
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000));
  EXPECT_TRUE(steer_->isPressed());
  // The stick's own position reaches the game as well, for steering by how far it is pushed.
  EXPECT_NEAR(Input::StickX(), -30000.0f / 32767.0f, 1e-6f);
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input_.Handle(focus);
  EXPECT_FALSE(steer_->isPressed());
  EXPECT_FALSE(pedal_->isPressed());
  EXPECT_FALSE(Input::GetKey(Key::Left));
  EXPECT_EQ(Input::StickX(), 0.0f);
  // The stick coming back after the focus loss presses nothing again by itself.
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  EXPECT_FALSE(steer_->isPressed());
}

TEST_F(SdlInputTest, EachPressNotesTheKindOfDeviceItCameFrom) {
  input_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Touch);
  input_.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
  EXPECT_EQ(Input::KeyboardKeyPressedThisFrame(), Key::W);
  input_.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Mouse);
  // A finger's copy as a mouse click does not pass for a mouse.
  input_.Handle(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Touch);
}

}  // namespace

// Screens that work the world under the widgets read every pointer's place: whether its press
// landed on a widget, where it moved, and the wheel; a lifted finger is gone a frame later, the
// mouse stays (hovering), and a cancelled touch is forgotten at once.
TEST_F(SdlInputTest, PointersTheirMovesAndTheWheelReachPointerInput) {
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));                           // open ground
  input_.Handle(Finger(SDL_FINGERDOWN, 4, 1150.0f / 1280.0f, 620.0f / 720.0f));  // on the pedal
  const PointerInput::Pointer* mouse = PointerInput::Find(SdlInput::kMousePointer);
  ASSERT_NE(mouse, nullptr);
  EXPECT_TRUE(mouse->down && mouse->pressedThisFrame);
  EXPECT_FALSE(mouse->onWidget);
  EXPECT_NEAR(mouse->window.x, 0.5f, 1e-4f);
  ASSERT_EQ(PointerInput::Pointers().size(), 2u);
  EXPECT_TRUE(PointerInput::Pointers()[1].onWidget);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 740;
  motion.motion.y = 300;
  input_.Handle(motion);
  EXPECT_NEAR(mouse->canvas.x - mouse->canvasAtPress.x, 100.0f, 0.01f);
  EXPECT_NEAR(mouse->canvas.y - mouse->canvasAtPress.y, 60.0f, 0.01f);  // canvas y runs up

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  input_.Handle(wheel);
  input_.Handle(wheel);
  EXPECT_FLOAT_EQ(PointerInput::Wheel(), 4.0f);

  input_.Handle(Mouse(SDL_MOUSEBUTTONUP, 740, 300));
  input_.Handle(Finger(SDL_FINGERUP, 4, 1150.0f / 1280.0f, 620.0f / 720.0f));
  EXPECT_TRUE(PointerInput::Find(SdlInput::kMousePointer)->releasedThisFrame);
  Input::EndFrame();
  EXPECT_FLOAT_EQ(PointerInput::Wheel(), 0.0f);
  ASSERT_EQ(PointerInput::Pointers().size(), 1u);
  EXPECT_FALSE(PointerInput::Pointers()[0].down);

  input_.Handle(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  EXPECT_EQ(PointerInput::Pointers().size(), 2u);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SdlInput::PushFingerCancel(9);
  for (SDL_Event ev; SDL_PollEvent(&ev);) input_.Handle(ev);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(PointerInput::Pointers().size(), 1u);
}
