// Pointer dispatch: which button a press reaches, clicks, and pointers held on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

class PointerDispatchTest : public ::testing::Test {
 protected:
  PointerDispatchTest() {
    canvas_ = scene_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    scene_.FinishBuilding();
  }

  // A 100x100 widget with its bottom left corner at `corner`.
  GameObject* Widget(const char* name, Vec2 corner, GameObject* parent = nullptr) {
    GameObject* o = scene_.CreateObject(name, (parent ? parent : canvas_)->transform());
    o->AddComponent<UIRect>()->Place(Vec2(0.0f), corner, Vec2(100.0f));
    o->AddComponent<Image>();
    return o;
  }
  Button* ButtonAt(const char* name, Vec2 corner, GameObject* parent = nullptr) {
    auto* b = Widget(name, corner, parent)->AddComponent<Button>();
    b->onPress.AddListener([this, name] { log_.push_back(std::string(name) + " press"); });
    b->onRelease.AddListener([this, name] { log_.push_back(std::string(name) + " release"); });
    b->onClick.AddListener([this, name] { log_.push_back(std::string(name) + " click"); });
    return b;
  }
  std::string HitName(Vec2 p) {
    Button* b = PointerDispatcher::HitTest(p, {&scene_});
    return b ? b->name() : "none";
  }

  Scene scene_{"Menu", 0};
  GameObject* canvas_;
  std::vector<std::string> log_;
};

TEST_F(PointerDispatchTest, PressReachesTheTopmostPressableButton) {
  ButtonAt("Below", Vec2(0.0f));
  Button* above = ButtonAt("Above", Vec2(50.0f, 0.0f));
  EXPECT_EQ(HitName(Vec2(25, 50)), "Below");
  EXPECT_EQ(HitName(Vec2(75, 50)), "Above");  // later sibling is drawn on top
  EXPECT_EQ(HitName(Vec2(500, 500)), "none");

  above->gameObject()->SetActive(false);  // hidden: the press falls to the one below
  EXPECT_EQ(HitName(Vec2(75, 50)), "Below");
  above->gameObject()->SetActive(true);
  above->interactable = false;  // shown but locked: it swallows the press
  EXPECT_EQ(HitName(Vec2(75, 50)), "none");
  above->interactable = true;

  // A child image of a button (an icon, a lock overlay) presses its button.
  Widget("Icon", Vec2(0.0f), above->gameObject());
  EXPECT_EQ(HitName(Vec2(75, 50)), "Above");

  // A panel drawn above covers both; one that is not a raycast target does not.
  GameObject* panel = Widget("Panel", Vec2(0.0f));
  panel->GetComponent<UIRect>()->size = Vec2(400.0f);
  EXPECT_EQ(HitName(Vec2(75, 50)), "none");
  panel->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName(Vec2(75, 50)), "Above");
}

TEST_F(PointerDispatchTest, LaterCanvasesAndLayersLieOnTop) {
  ButtonAt("Game", Vec2(0.0f));
  GameObject* popupCanvas = scene_.CreateObject("Popup");
  popupCanvas->AddComponent<Canvas>();
  ButtonAt("PopupButton", Vec2(0.0f), popupCanvas);
  EXPECT_EQ(HitName(Vec2(50, 50)), "PopupButton");
  popupCanvas->GetComponent<Canvas>()->sortingOrder = -1;  // now drawn first, underneath
  EXPECT_EQ(HitName(Vec2(50, 50)), "Game");

  Scene overlay("Overlay", -1);
  GameObject* overlayCanvas = overlay.CreateObject("AdsCanvas");
  overlayCanvas->AddComponent<Canvas>();
  GameObject* ad = overlay.CreateObject("Ad", overlayCanvas->transform());
  ad->AddComponent<UIRect>()->Place(Vec2(0.0f), Vec2(0.0f), Vec2(1280.0f, 720.0f));
  ad->AddComponent<Button>();
  overlay.FinishBuilding();
  Button* hit = PointerDispatcher::HitTest(Vec2(50, 50), {&scene_, &overlay});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Ad");
}

TEST_F(PointerDispatchTest, ClickIsPressAndReleaseOnTheSameButton) {
  ButtonAt("A", Vec2(0.0f));
  ButtonAt("B", Vec2(200.0f, 0.0f));
  PointerDispatcher d;
  d.Press(0, Vec2(50, 50), {&scene_});
  d.Release(0, Vec2(50, 50), {&scene_});
  d.Press(0, Vec2(50, 50), {&scene_});
  d.Release(0, Vec2(250, 50), {&scene_});  // slid off onto B: A lets go, nobody clicks
  EXPECT_EQ(log_,
            (std::vector<std::string>{"A press", "A release", "A click", "A press", "A release"}));
}

TEST_F(PointerDispatchTest, EachPointerHoldsItsOwnButton) {
  Button* pedal = ButtonAt("Pedal", Vec2(0.0f));
  Button* steer = ButtonAt("Steer", Vec2(1000.0f, 0.0f));
  PointerDispatcher d;
  d.Press(1, Vec2(50, 50), {&scene_});
  d.Press(2, Vec2(1050, 50), {&scene_});
  EXPECT_TRUE(pedal->isPressed());
  EXPECT_TRUE(steer->isPressed());
  d.Release(2, Vec2(1050, 50), {&scene_});
  EXPECT_TRUE(pedal->isPressed());
  EXPECT_FALSE(steer->isPressed());

  // A second finger on the held pedal: it stays held until the last finger lifts.
  d.Press(3, Vec2(60, 60), {&scene_});
  d.Release(1, Vec2(50, 50), {&scene_});
  EXPECT_TRUE(pedal->isPressed());
  // The pedal is hidden while held (the level slows down); lifting still lets go of it.
  pedal->gameObject()->SetActive(false);
  d.Release(3, Vec2(60, 60), {&scene_});
  EXPECT_FALSE(pedal->isPressed());
  EXPECT_EQ(log_, (std::vector<std::string>{"Pedal press", "Steer press", "Steer release",
                                            "Steer click", "Pedal click", "Pedal release"}));
}

}  // namespace
