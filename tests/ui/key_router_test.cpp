// Keys working their bound buttons: held while the key is, the topmost bound button winning,
// and a release always letting go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_router.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

class KeyRouterTest : public ::testing::Test {
 protected:
  KeyRouterTest() : overlay_("Overlay", -1) {
    canvas_ = scene_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    overlayCanvas_ = overlay_.CreateObject("OverlayCanvas");
    overlayCanvas_->AddComponent<Canvas>();
  }
  void SetUp() override {
    scene_.FinishBuilding();
    overlay_.FinishBuilding();
  }
  // A bound button; given a position, a 100 x 100 one there, otherwise the whole canvas.
  Button* Bound(const char* name, Key key, GameObject* canvas = nullptr, const Vec2* at = nullptr) {
    GameObject* o = (canvas ? canvas : canvas_)
                        ->scene()
                        ->CreateObject(name, (canvas ? canvas : canvas_)->transform());
    if (at) o->AddComponent<UIRect>()->Place(Vec2(0.0f), *at, Vec2(100.0f));
    o->AddComponent<KeyBinding>(key);
    auto* b = o->AddComponent<Button>();
    b->onPress.AddListener([this, name] { log_.push_back(std::string(name) + " press"); });
    b->onRelease.AddListener([this, name] { log_.push_back(std::string(name) + " release"); });
    b->onClick.AddListener([this, name] { log_.push_back(std::string(name) + " click"); });
    return b;
  }
  std::vector<Scene*> Layers() { return {&scene_, &overlay_}; }

  Scene scene_{"S", 0};
  Scene overlay_;
  GameObject* canvas_;
  GameObject* overlayCanvas_;
  KeyRouter router_;
  std::vector<std::string> log_;
};

TEST_F(KeyRouterTest, HoldingAKeyHoldsItsButtonAndLettingGoClicksIt) {
  Button* pedal = Bound("Pedal", Key::Up);
  EXPECT_EQ(router_.Press(Key::Up, Layers()), pedal);
  EXPECT_EQ(router_.Press(Key::Up, Layers()), nullptr);  // a repeat is not a second press
  EXPECT_TRUE(pedal->isPressed());
  EXPECT_EQ(router_.Press(Key::Down, Layers()), nullptr);  // nothing bound
  router_.Release(Key::Up);
  EXPECT_FALSE(pedal->isPressed());
  EXPECT_EQ(log_, (std::vector<std::string>{"Pedal press", "Pedal release", "Pedal click"}));
}

TEST_F(KeyRouterTest, TheTopmostReachableBoundButtonTakesTheKey) {
  const Vec2 left{100.0f, 100.0f}, right{400.0f, 100.0f};
  Button* underneath = Bound("Underneath", Key::P, nullptr, &left);
  Button* above = Bound("Above", Key::P, nullptr, &right);
  Button* overlay = Bound("Overlay", Key::P, overlayCanvas_);
  overlay->gameObject()->SetActive(false);
  above->interactable = false;
  EXPECT_EQ(router_.Press(Key::P, Layers()), underneath);
  router_.Release(Key::P);
  above->interactable = true;
  EXPECT_EQ(router_.Press(Key::P, Layers()), above);
  router_.Release(Key::P);
  overlay->gameObject()->SetActive(true);  // the advertising overlay lies above the game
  EXPECT_EQ(router_.Press(Key::P, Layers()), overlay);
  router_.Release(Key::P);
}

TEST_F(KeyRouterTest, NoButtonUnderADialogTakesAKey) {
  Button* start = Bound("Start", Key::Return);
  // A dialog that covers the screen, of the same scene or of an overlay, catches taps and so
  // keys too; a locked button on top swallows them as it swallows a tap.
  struct Case {
    GameObject* canvas;
    bool locked;
  };
  for (Case c : {Case{canvas_, false}, Case{overlayCanvas_, false}, Case{canvas_, true}}) {
    GameObject* dialog = c.canvas->scene()->CreateObject("Dialog", c.canvas->transform());
    if (c.locked)
      dialog->AddComponent<Button>()->interactable = false;
    else
      dialog->AddComponent<Image>();
    EXPECT_EQ(router_.Press(Key::Return, Layers()), nullptr);
    dialog->SetActive(false);
    EXPECT_EQ(router_.Press(Key::Return, Layers()), start);
    router_.Release(Key::Return);
  }
}

TEST_F(KeyRouterTest, AButtonHiddenWhileHeldIsStillLetGoAndReleaseAllDoesNotClick) {
  const Vec2 right{400.0f, 100.0f}, left{100.0f, 100.0f};
  Button* pedal = Bound("Pedal", Key::Up, nullptr, &right);
  Button* steer = Bound("Steer", Key::Left, nullptr, &left);
  router_.Press(Key::Up, Layers());
  router_.Press(Key::Left, Layers());
  pedal->gameObject()->SetActive(false);
  router_.Release(Key::Up);
  EXPECT_FALSE(pedal->isPressed());
  router_.ReleaseAll();
  EXPECT_FALSE(steer->isPressed());
  EXPECT_EQ(log_, (std::vector<std::string>{"Pedal press", "Steer press", "Pedal release",
                                            "Steer release"}));
}

}  // namespace
