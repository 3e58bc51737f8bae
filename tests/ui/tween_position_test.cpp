// The position tween on game time.
#include <gtest/gtest.h>

#include "engine/anim/tween_position.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rect.h"

using namespace engine;

namespace {

class TweenPositionTest : public ::testing::Test {
 protected:
  TweenPositionTest() {
    Time::Reset();
    runtime_.AddScene("Menu", [this](Scene& s) {
      GameObject* grid = s.CreateObject("Levels");
      rect_ = grid->AddComponent<UIRect>();
      tween_ = TweenPosition::Attach(grid, Vec3(900, 0, 0), Vec3(0, 0, 0), 0.25f);
    });
    runtime_.LoadSceneNow(0);
  }
  ~TweenPositionTest() override { Time::Reset(); }

  Runtime runtime_;
  UIRect* rect_ = nullptr;
  TweenPosition* tween_ = nullptr;
};

TEST_F(TweenPositionTest, SlidesInOverItsDurationAndStops) {
  rect_->SetPosition(Vec2(-50.0f, 0.0f));
  runtime_.RunFrames(5);  // disabled: does not move
  EXPECT_EQ(rect_->position(), Vec2(-50.0f, 0.0f));

  tween_->ResetToBeginning();
  EXPECT_EQ(rect_->position(), Vec2(900.0f, 0.0f));  // at the start at once
  tween_->PlayForward();
  runtime_.RunFrames(6);  // 0.1 s of 0.25 s
  EXPECT_NEAR(rect_->position().x, 540.0f, 0.5f);
  runtime_.RunFrames(8);
  EXPECT_GT(rect_->position().x, 0.0f);
  EXPECT_TRUE(tween_->enabled());
  runtime_.RunFrames(1);  // the 15th frame: 0.25 s
  EXPECT_EQ(rect_->position(), Vec2(0.0f, 0.0f));
  EXPECT_FALSE(tween_->enabled());

  // Enabled again without a reset it stays at the end; a reset replays it.
  rect_->SetPosition(Vec2(7.0f, 0.0f));
  tween_->PlayForward();
  runtime_.RunFrames(1);
  EXPECT_EQ(rect_->position(), Vec2(0.0f, 0.0f));
  tween_->ResetToBeginning();
  tween_->PlayForward();
  runtime_.RunFrames(1);
  EXPECT_GT(rect_->position().x, 800.0f);
}

TEST_F(TweenPositionTest, BarelyMovesWhileTheLevelStandsStill) {
  Time::SetTimeScale(0.00001f);
  tween_->ResetToBeginning();
  tween_->PlayForward();
  runtime_.RunFrames(60);  // one real second is 0.00001 s of game time
  EXPECT_NEAR(tween_->factor(), 0.00004f, 1e-6f);
  EXPECT_GT(rect_->position().x, 899.9f);
  EXPECT_TRUE(tween_->enabled());
  Time::SetTimeScale(1.0f);
  runtime_.RunFrames(15);
  EXPECT_EQ(rect_->position(), Vec2(0.0f, 0.0f));
}

}  // namespace
