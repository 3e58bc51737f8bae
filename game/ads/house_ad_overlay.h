// HouseAdOverlay: the widgets of the local advertising service, on a canvas of their own that
// lives outside the game's scenes (it survives scene loads and lies above every game canvas).
// All panels start hidden; LocalAds shows and hides them.
//
//   AdsOverlay/Banner              a strip along the bottom edge
//   AdsOverlay/BigBanner           a large box at the left or right edge
//   AdsOverlay/Interstitial        covers the screen; its Close button appears later
//   AdsOverlay/RewardedVideo       covers the screen; a Countdown text and a Close button
//   AdsOverlay/ExitAd              covers the screen; Quit and Stay buttons
//   AdsOverlay/Consent             covers the screen; Accept and Decline buttons
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

class HouseAdOverlay {
 public:
  // Above any canvas of the game's scenes.
  static constexpr int kSortingOrder = 1000;

  HouseAdOverlay();

  engine::Scene& scene() { return *scene_; }

  engine::GameObject* banner;
  engine::GameObject* bigBanner;
  engine::UIRect* bigBannerRect;
  engine::GameObject* interstitial;
  engine::Button* interstitialClose;
  engine::GameObject* rewardedVideo;
  engine::Text* videoCountdown;
  engine::Button* videoClose;
  engine::GameObject* exitAd;
  engine::Button* exitQuit;
  engine::Button* exitStay;
  engine::GameObject* consent;
  engine::Button* consentAccept;
  engine::Button* consentDecline;

 private:
  engine::GameObject* Panel(const char* name, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size, const engine::Color& color);
  engine::Text* Label(engine::GameObject* parent, const char* name, const char* text,
                      engine::Vec2 position, float fontSize);
  engine::Button* ButtonOn(engine::GameObject* parent, const char* name, const char* label,
                           engine::Vec2 anchor, engine::Vec2 position);

  std::unique_ptr<engine::Scene> scene_;
  engine::GameObject* canvas_;
};
