// AdsService: every request the game makes of the advertising service.
//
// Requests are fire-and-forget: they return at once and report nothing. The only results the
// game uses are the rating address and `rewardedVideoCompleted`, raised on the main thread once
// for each rewarded video watched to the end (never for one closed early or never shown).
//
// The consent answer: the service's consent dialog is shown in the first scene while
// "ConsentAccepted" is 0; answering it either way stores "ConsentAccepted" = 1 and starts the
// service with the answer (AnswerConsent).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

enum class BigBannerPosition { Left, Right };

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowBigBanner(BigBannerPosition position) = 0;
  virtual void HideBigBanner() = 0;
  virtual void ShowInterstitial(int32_t placement) = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowExitAd() = 0;
  virtual void HideNativeAd(int32_t placement) = 0;
  virtual void OpenRatingPage() = 0;
  virtual std::string RatingAddress() = 0;

  // Shows the consent dialog if the player has not answered it yet (the first scene asks).
  virtual void RequestConsent() = 0;
  // The player's answer: stores "ConsentAccepted" = 1, then starts the service with it.
  void AnswerConsent(bool accepted);
  // Whether the player has answered the consent question (on this launch or an earlier one).
  // Until then the game makes no request but the consent request and leaves the first scene
  // for nothing.
  static bool ConsentAnswered();

  // Not a request: the game tells the service that a level was ridden to its end (completed
  // or failed), so that a service which paces its full-screen ads by play can count rides. A
  // service that does not pace them ignores it.
  virtual void LevelRidden() {}

  engine::Event<> rewardedVideoCompleted;

 protected:
  virtual void StartWithConsent(bool accepted) = 0;
};
