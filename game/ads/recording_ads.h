// RecordingAds: the advertising service of tests and headless runs. It shows nothing and keeps
// every request in order as a line of text, with its argument:
//   "show banner", "hide banner", "show big banner left", "show big banner right",
//   "hide big banner", "show interstitial 3", "show rewarded video", "show exit ad",
//   "hide native ad 2", "open rating page", "rating address", "request consent",
//   "start with consent yes" / "start with consent no".
// A rewarded video stays open after its request until CompleteRewardedVideo (watched to the
// end: the completion event is raised) or CloseRewardedVideo (closed early: no event).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ads_service.h"

class RecordingAds : public AdsService {
 public:
  static constexpr const char* kRatingAddress = "https://ramprider.example/rate";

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

  // Ends the open rewarded video as watched to the end and raises the completion event.
  // Returns false (and raises nothing) when no video is open.
  bool CompleteRewardedVideo();
  // Ends the open rewarded video as closed early: no event. False when none is open.
  bool CloseRewardedVideo();
  bool videoOpen() const { return videoOpen_; }

  const std::vector<std::string>& requests() const { return requests_; }
  int Count(std::string_view request) const;
  void Clear() { requests_.clear(); }

 protected:
  void StartWithConsent(bool accepted) override;

 private:
  void Record(std::string request) { requests_.push_back(std::move(request)); }
  std::vector<std::string> requests_;
  bool videoOpen_ = false;
};
