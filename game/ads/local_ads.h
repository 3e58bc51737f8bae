// LocalAds: the app's advertising service. It shows house-ad placeholders on its own overlay
// canvas (see HouseAdOverlay), which the app draws above the game and hit-tests first:
//   banner: a strip at the bottom; big banner: a box at the left or right edge;
//   interstitial: covers the screen, its close button appears after 2 s;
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

#include "game/ads/ads_service.h"
#include "game/ads/house_ad_overlay.h"

class LocalAds : public AdsService {
 public:
  static constexpr double kInterstitialCloseDelay = 2.0;
  static constexpr double kRewardedVideoSeconds = 5.0;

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

  // Advances the timers by real seconds; the app calls it once a frame.
  void Tick(double realSeconds);
  engine::Scene& overlay() { return overlay_.scene(); }
  const HouseAdOverlay& widgets() const { return overlay_; }
  // The game's look for the consent and exit dialogs (see HouseAdOverlay::Dress).
  void DressDialogs(const HouseAdOverlay::DialogArt& art) { overlay_.Dress(art); }
  // The player's consent answer once given (personalised ads), false before.
  bool consentGiven() const { return consentGiven_; }

 protected:
  void StartWithConsent(bool accepted) override;

 private:
  void CloseInterstitial();
  void CloseVideo(bool watchedToTheEnd);
  void UpdateCountdown();
  // Suspends the game while a full-screen ad covers it, and lets it go on once none does.
  void HoldGameWhileCovered();

  HouseAdOverlay overlay_;
  double interstitialAge_ = 0.0;
  double videoLeft_ = 0.0;
  bool consentGiven_ = false;
  bool holdingGame_ = false;
};
