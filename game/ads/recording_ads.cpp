/*
 * Writes requests down as text so that a test can compare what was asked for and in which order.
 * Showing a rewarded video also sets videoOpen_, which the test then ends through
 * CompleteRewardedVideo or CloseRewardedVideo. Clear empties the list but leaves an open video
 * open.
 */
#include "game/ads/recording_ads.h"

#include <algorithm>

void RecordingAds::ShowBanner() {
  Record("show banner");
}

void RecordingAds::HideBanner() {
  Record("hide banner");
}

void RecordingAds::ShowBigBanner(BigBannerPosition position) {
  Record(position == BigBannerPosition::Left ? "show big banner left" : "show big banner right");
}

void RecordingAds::HideBigBanner() {
  Record("hide big banner");
}

void RecordingAds::ShowInterstitial(int32_t placement) {
  Record("show interstitial " + std::to_string(placement));
}

// A second request while a video is open adds a line but no second video; one completion ends it.
void RecordingAds::ShowRewardedVideo() {
  Record("show rewarded video");
  videoOpen_ = true;
}

void RecordingAds::ShowExitAd() {
  Record("show exit ad");
}

void RecordingAds::HideNativeAd(int32_t placement) {
  Record("hide native ad " + std::to_string(placement));
}

void RecordingAds::OpenRatingPage() {
  Record("open rating page");
}

// Asking for the address counts as a request too, so it shows up in the list.
std::string RecordingAds::RatingAddress() {
  Record("rating address");
  return kRatingAddress;
}

void RecordingAds::RequestConsent() {
  Record("request consent");
}

void RecordingAds::StartWithConsent(bool accepted) {
  Record(accepted ? "start with consent yes" : "start with consent no");
}

bool RecordingAds::CompleteRewardedVideo() {
  if (!videoOpen_) return false;
  // Cleared before the event, so a handler that requests another video leaves that one open.
  videoOpen_ = false;
  rewardedVideoCompleted.Raise();
  return true;
}

bool RecordingAds::CloseRewardedVideo() {
  if (!videoOpen_) return false;
  videoOpen_ = false;
  return true;
}

// Compares whole lines: "show interstitial" does not count "show interstitial 3".
int RecordingAds::Count(std::string_view request) const {
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
}
