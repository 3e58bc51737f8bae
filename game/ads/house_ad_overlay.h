// HouseAdOverlay: the widgets of the local advertising service, on a canvas of their own that
// lives outside the game's scenes (it survives scene loads and lies above every game canvas).
// All panels start hidden; LocalAds shows and hides them.
//
//   AdsOverlay/Banner              a strip along the bottom edge
//   AdsOverlay/BigBanner           a large box at the left or right edge
//   AdsOverlay/Interstitial        covers the screen; its Close button appears later
//   AdsOverlay/RewardedVideo       covers the screen; a Countdown text and a Close button
//   AdsOverlay/ExitAd              a dialog over the whole screen; Quit and Stay buttons
//   AdsOverlay/Consent             a dialog over the whole screen; Accept and Decline buttons
//
// The two dialogs are laid out as the game's own (a veil over the whole window, a panel with
// its title at the top, the question, two buttons a thumb can hit) and take the game's look
// from Dress: the game's pictures live with its content, which this service does not know.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class Sprite;
}

class HouseAdOverlay {
 public:
  // Above any canvas of the game's scenes.
  static constexpr int kSortingOrder = 1000;

  // The pictures of the game's dialogs, painted at the size they are shown.
  struct DialogArt {
    using Picture = std::shared_ptr<const engine::Sprite>;
    std::function<Picture(int width, int height)> panel;
    // The main answer's face when `main`, the other answer's otherwise.
    std::function<Picture(bool main, int width, int height)> button;
  };

  HouseAdOverlay();

  // Gives the consent and exit dialogs the game's pictures (without, they are flat colours).
  void Dress(const DialogArt& art);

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
  // A question with two answers; the buttons hang directly under the veil, as the game's
  // dialogs' do, so they are "AdsOverlay/<Dialog>/<Button>".
  engine::GameObject* Question(const char* name, const char* title, const char* text,
                               const char* yes, const char* no, engine::Button** yesButton,
                               engine::Button** noButton);

  std::unique_ptr<engine::Scene> scene_;
  engine::GameObject* canvas_;
};
