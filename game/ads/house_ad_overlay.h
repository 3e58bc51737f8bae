// HouseAdOverlay: the widgets of the local advertising service, on a canvas of their own that
// lives outside the game's scenes (it survives scene loads and lies above every game canvas).
// All panels start hidden; LocalAds shows and hides them. Every ad carries an "AD" tag, so
// nobody takes it for part of the game.
//
//   AdsOverlay/Banner              a strip along the bottom edge
//   AdsOverlay/BigBanner           a large box at the left or right edge
//   AdsOverlay/Interstitial        a veil over the whole window with a card in the middle:
//     Card/Picture, Card/Tag ("AD"), Card/Title, Card/Copy, Card/Action and Card/Close, which
//     is there from the start
//   AdsOverlay/RewardedVideo       covers the screen; a Countdown text and a Close button
//   AdsOverlay/ExitAd              a dialog over the whole window: Panel, Title, Text, and the
//                                  Quit and Stay buttons
//   AdsOverlay/Consent             the same with Accept and Decline
//
// The two dialogs are laid out as the game's own (a veil over the whole window, a panel with
// its title at the top, the question, two answers a thumb can hit on a phone). The widgets are
// plain rectangles until the app gives them the game's look (the images are public so that the
// content that paints the menus can paint these too).
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

class HouseAdOverlay {
 public:
  // Above any canvas of the game's scenes.
  static constexpr int kSortingOrder = 1000;
  // A close button a thumb finds at once: on a phone held sideways (844x390, the canvas drawn
  // at 0.54) this is 52 of the page's pixels on each side.
  static constexpr float kCloseSize = 96.0f;
  // A phone's banner, in the bottom middle; screens keep their buttons above it.
  static constexpr engine::Vec2 kBannerSize{320.0f, 50.0f};

  HouseAdOverlay();

  engine::Scene& scene() { return *scene_; }

  engine::GameObject* banner;
  engine::Image* bannerTag;  // RR_KEPT
  engine::GameObject* bigBanner;
  engine::UIRect* bigBannerRect;
  engine::Image* bigBannerTag;  // RR_KEPT

  engine::GameObject* interstitial;
  engine::Image* interstitialCard;
  engine::Image* interstitialPicture;
  engine::Image* interstitialTag;
  engine::Button* interstitialAction;
  engine::Button* interstitialClose;

  engine::GameObject* rewardedVideo;
  engine::Text* videoCountdown;
  engine::Button* videoClose;
  engine::GameObject* exitAd;
  engine::Image* exitPanel;
  engine::Button* exitQuit;
  engine::Button* exitStay;
  engine::GameObject* consent;
  engine::Image* consentPanel;
  engine::Button* consentAccept;
  engine::Button* consentDecline;

 private:
  engine::GameObject* Panel(engine::GameObject* parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size, const engine::Color& color);
  engine::GameObject* Screen(const char* name);
  engine::GameObject* Veil(const char* name, const engine::Color& color);
  engine::Text* Label(engine::GameObject* parent, const char* name, const char* text,
                      engine::Vec2 position, float fontSize);
  engine::Text* LabelIn(engine::GameObject* parent, const char* name, const char* text,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        float fontSize);
  engine::Button* ButtonOn(engine::GameObject* parent, const char* name, const char* label,
                           engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size = engine::Vec2(0.0f));
  engine::Image* Tag(engine::GameObject* on);
  // A question with two answers; the buttons hang directly under the veil, as the game's
  // dialogs' do, so they are "AdsOverlay/<Dialog>/<Button>".
  engine::GameObject* Question(const char* name, const char* title, const char* text,
                               const char* yes, const char* no, engine::Image** panel,
                               engine::Button** yesButton, engine::Button** noButton);
  void BuildInterstitial();

  std::unique_ptr<engine::Scene> scene_;
  engine::GameObject* canvas_;
};
