// Keys working their bound buttons: held while the key is, the topmost bound button winning,
// and a release always letting go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_router.h"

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
  Button* Bound(const char* name, Key key, GameObject* canvas = nullptr) {
    GameObject* o = (canvas ? canvas : canvas_)
                        ->scene()
                        ->CreateObject(name, (canvas ? canvas : canvas_)->transform());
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

TEST_F(KeyRouterTest, TheTopmostPressableBoundButtonTakesTheKey) {
  Button* underneath = Bound("Underneath", Key::P);
  Button* above = Bound("Above", Key::P);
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

TEST_F(KeyRouterTest, AButtonHiddenWhileHeldIsStillLetGoAndReleaseAllDoesNotClick) {
  Button* pedal = Bound("Pedal", Key::Up);
  Button* steer = Bound("Steer", Key::Left);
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
