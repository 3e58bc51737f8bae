// The garage bike's paint chosen by the saved colour number.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/fx/mesh_renderer.h"
#include "game/front_end/selected_car.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

// Builds a one-scene garage whose bike body and tank start in a plain grey, lets SelectedCar
// choose their paint, and checks the colours after one frame. SetUp only registers the scene
// builder; Open runs it, so a number saved before Open is already there when the component starts.
// The builder points body and tank at the new objects of each load, which lets one test open the
// garage several times.
struct SelectedCarTest : ::testing::Test {
  void SetUp() override {
    ResetProcessState();
    rt.AddScene("Garage", [this](engine::Scene& s) {
      engine::GameObject* bike = s.CreateObject("Bike");
      body = bike->AddComponent<engine::MeshRenderer>();
      tank = s.CreateObject("Tank", bike->transform())->AddComponent<engine::MeshRenderer>();
      body->material.color = kScenePaint;
      tank->material.color = kScenePaint;
      auto* paint = bike->AddComponent<SelectedCar>();
      paint->carMat = {body, tank};
    });
  }
  void Open() {
    ASSERT_TRUE(rt.LoadSceneNow(0));
    rt.Frame(1.0 / 60.0);
  }

  static constexpr engine::Vec4 kScenePaint{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Runtime rt;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* tank = nullptr;
};

TEST_F(SelectedCarTest, NeverWrittenNumberPaintsTheFirstColour) {
  Open();
  EXPECT_EQ(body->material.color, engine::Vec4(0.27450982f, 0.5176471f, 0.9529412f, 1.0f));
  EXPECT_EQ(tank->material.color, body->material.color);
}

TEST_F(SelectedCarTest, EachNumberHasItsColourAndOthersKeepTheScenePaint) {
  struct Case {
    int number;
    engine::Vec4 colour;
  };
  for (Case c : {Case{2, {0.94509804f, 0.38431373f, 0.007843138f, 1.0f}},
                 Case{3, {1.0f, 0.105882354f, 0.0f, 1.0f}},
                 Case{4, {0.58431375f, 0.60784316f, 0.23137255f, 1.0f}}, Case{0, kScenePaint},
                 Case{5, kScenePaint}}) {
    // The scene is built anew for each case, so the body starts in kScenePaint again and a colour
    // left from the case before cannot pass for the result of 0 or 5.
    SavedState::Write(SavedState::SelectedCarNum, c.number);
    Open();
    EXPECT_EQ(body->material.color, c.colour) << c.number;
  }
}

}  // namespace
