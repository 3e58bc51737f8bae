// LocalAds: the app's advertising service. It shows house ads on its own overlay canvas (see
// HouseAdOverlay), which the app draws above the game and hit-tests first:
//   banner: a strip at the bottom; big banner: a box at the left or right edge;
//   interstitial: a card over the whole screen, closed at any time by its close button; what
//     each placement shows is this service's choice (kPlacements) and a house ad is paced by
//     play (InterstitialPacing), so most requests show nothing;
//   rewarded video: covers the screen and counts 5 s down; watched to the end it closes and
//     raises `rewardedVideoCompleted`, closed early it grants nothing;
//   exit ad: asks whether to quit; staying leaves the calling screen as it was;
//   consent dialog: shown on request while "ConsentAccepted" is 0.
// Native ads are never shown, so hiding one has nothing to do. The rating page opens the
// rating address (the publisher's page for this game, OutsideLinks) in the system browser. Timers
// run on real time (Tick), because the game stands still behind these screens: while an
// interstitial or a rewarded video is up the runtime is suspended (no frames for the game, its
// sounds paused, its time and real-time waits held), as a phone's own ad screen pauses the game,
// and it goes on where it was when the ad closes (before a completed video's reward is handed out).
#pragma once

#include <cstdint>

#include "game/ads/ads_service.h"
#include "game/ads/house_ad_overlay.h"
#include "game/ads/interstitial_pacing.h"

class LocalAds : public AdsService {
 public:
  static constexpr double kRewardedVideoSeconds = 5.0;

  // What an interstitial placement shows.
  enum class Shows { Nothing, HouseAd };
  struct Placement {
    int32_t index;
    Shows shows;
  };
  // The placements the game requests. The pause is the player's own stop in the middle of a
  // ride, so an ad there only stands between them and the resume button: it shows nothing.
  // Placements not listed show nothing either.
  static constexpr Placement kPlacements[] = {
      {1, Shows::HouseAd},  // play pressed on the home screen; home from a level's end
      {2, Shows::HouseAd},  // a level's complete or failed dialog
      {3, Shows::Nothing},  // pause
      {5, Shows::HouseAd},  // on the way into a level from the menu
  };
  static Shows WhatShows(int32_t placement);

  LocalAds();
  ~LocalAds() override;

  void ShowBanner() override;
  void HideBanner() override;
  void ShowBigBanner(BigBannerPosition position) override;
  void HideBigBanner() override;
  void ShowInterstitial(int32_t placement) override;
  void ShowRewardedVideo() override;
  void ShowExitAd() override;
  void HideNativeAd(int32_t placement) override;
  void OpenRatingPage() override;
  std::string RatingAddress() override;
  void RequestConsent() override;
  void LevelRidden() override;

  // Advances the timers by real seconds; the app calls it once a frame.
  void Tick(double realSeconds);
  engine::Scene& overlay() { return overlay_.scene(); }
  const HouseAdOverlay& widgets() const { return overlay_; }
  // For the app to give the widgets the game's look.
  HouseAdOverlay& widgets() { return overlay_; }
  const InterstitialPacing& pacing() const { return pacing_; }
  // The player's consent answer once given (personalised ads), false before.
  bool consentGiven() const { return consentGiven_; }

 protected:
  void StartWithConsent(bool accepted) override;

 private:
  void CloseInterstitial();
  void FollowInterstitialAction();
  void CloseVideo(bool watchedToTheEnd);
  void UpdateCountdown();
  // Suspends the game while a full-screen ad covers it, and lets it go on once none does.
  void HoldGameWhileCovered();

  HouseAdOverlay overlay_;
  InterstitialPacing pacing_;
  double videoLeft_ = 0.0;
  bool consentGiven_ = false;
  bool holdingGame_ = false;
};
