/*
 * Requests, button clicks and the per-frame Tick end in showing or hiding overlay panels. The
 * interstitial and the rewarded video also decide whether the game runs: each change made here to
 * either panel is followed by HoldGameWhileCovered, which works out holdingGame_ from the panels.
 * That flag in turn turns away new interstitials and stops the pacing clock. Banners and the two
 * dialogs leave it alone.
 */
#include "game/ads/local_ads.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/ads/services.h"
#include "game/ads/outside_links.h"
#include "game/state/saved_state.h"

LocalAds::LocalAds() {
  overlay_.interstitialClose->onClick.AddListener([this] { CloseInterstitial(); });
  overlay_.interstitialAction->onClick.AddListener([this] { FollowInterstitialAction(); });
  overlay_.videoClose->onClick.AddListener([this] { CloseVideo(false); });
  overlay_.exitStay->onClick.AddListener([this] { overlay_.exitAd->SetActive(false); });
  overlay_.exitQuit->onClick.AddListener([] {
    if (auto* runtime = engine::Runtime::Current()) runtime->RequestQuit();
  });
  overlay_.consentAccept->onClick.AddListener([this] { AnswerConsent(true); });
  overlay_.consentDecline->onClick.AddListener([this] { AnswerConsent(false); });
}

LocalAds::~LocalAds() {
  // Both panels must be hidden before the call below, so that it finds nothing covering the game
  // and resumes a runtime this service had suspended.
  overlay_.interstitial->SetActive(false);
  overlay_.rewardedVideo->SetActive(false);
  HoldGameWhileCovered();
}

void LocalAds::HoldGameWhileCovered() {
  const bool covered = overlay_.interstitial->activeSelf() || overlay_.rewardedVideo->activeSelf();
  // The runtime hears only of changes. A video can open over an interstitial; closing one of them
  // then leaves the game suspended for the other.
  if (covered == holdingGame_) return;
  holdingGame_ = covered;
  if (auto* runtime = engine::Runtime::Current()) runtime->SetSuspended(covered);
}

void LocalAds::ShowBanner() {
  overlay_.banner->SetActive(true);
}

void LocalAds::HideBanner() {
  overlay_.banner->SetActive(false);
}

void LocalAds::ShowBigBanner(BigBannerPosition position) {
  bool left = position == BigBannerPosition::Left;
  engine::UIRect* rect = overlay_.bigBannerRect;
  // Anchor and pivot sit on the same edge, so the offset is the gap between box and screen edge,
  // and its sign flips to point inward.
  rect->anchor = rect->pivot = engine::Vec2(left ? 0.0f : 1.0f, 0.5f);
  rect->SetPosition(engine::Vec2(left ? 20.0f : -20.0f, 0.0f));
  overlay_.bigBanner->SetActive(true);
}

void LocalAds::HideBigBanner() {
  overlay_.bigBanner->SetActive(false);
}

LocalAds::Shows LocalAds::WhatShows(int32_t placement) {
  for (const Placement& p : kPlacements)
    if (p.index == placement) return p.shows;
  return Shows::Nothing;
}

void LocalAds::ShowInterstitial(int32_t placement) {
  // One already up (or a video) is not stacked.
  if (holdingGame_) return;
  const std::string name = "ads: interstitial " + std::to_string(placement);
  if (WhatShows(placement) == Shows::Nothing) {
    engine::Log::Info(name + " shows nothing here");
    return;
  }
  if (!pacing_.MayShow()) {
    engine::Log::Info(name + " waits: " + std::to_string(pacing_.playSinceLast()) +
                      " s of play since the last" +
                      (pacing_.levelRidden() ? "" : ", no level ridden since"));
    return;
  }
  engine::Log::Info(name + " shows the house ad");
  // Pacing restarts only when an ad really shows; a refused request leaves the collected play time
  // and the ridden level in place.
  pacing_.Shown();
  overlay_.interstitial->SetActive(true);
  HoldGameWhileCovered();
}

void LocalAds::LevelRidden() {
  pacing_.LevelRidden();
}

void LocalAds::ShowRewardedVideo() {
  if (overlay_.rewardedVideo->activeSelf()) return;
  videoLeft_ = kRewardedVideoSeconds;
  // Set before the panel appears, so it opens on 5 and not on the number the last video ended
  // with.
  UpdateCountdown();
  overlay_.rewardedVideo->SetActive(true);
  HoldGameWhileCovered();
}

void LocalAds::ShowExitAd() {
  overlay_.exitAd->SetActive(true);
}

void LocalAds::HideNativeAd(int32_t /*placement*/) {}

void LocalAds::OpenRatingPage() {
  Services::browser().OpenUrl(RatingAddress());
}

std::string LocalAds::RatingAddress() {
  return OutsideLinks::RatingPage();
}

void LocalAds::RequestConsent() {
  if (SavedState::Read(SavedState::ConsentAccepted) == 0) overlay_.consent->SetActive(true);
}

void LocalAds::StartWithConsent(bool accepted) {
  consentGiven_ = accepted;
  overlay_.consent->SetActive(false);
  engine::Log::Info(accepted ? "ads: started with consent" : "ads: started without consent");
}

void LocalAds::Tick(double realSeconds) {
  // Only time the player plays counts towards the next ad, not the time an ad is up.
  if (!holdingGame_) pacing_.Play(realSeconds);
  if (overlay_.rewardedVideo->activeSelf()) {
    videoLeft_ -= realSeconds;
    // Repeated subtraction can leave a tiny remainder where zero is due; the tolerance keeps that
    // from costing another frame.
    if (videoLeft_ <= 1e-9)
      CloseVideo(true);
    else
      UpdateCountdown();
  }
}

void LocalAds::CloseInterstitial() {
  overlay_.interstitial->SetActive(false);
  HoldGameWhileCovered();
}

void LocalAds::FollowInterstitialAction() {
  // The card advertises the publisher's other games; the game goes on behind the browser.
  Services::browser().OpenUrl(OutsideLinks::PublisherPage());
  CloseInterstitial();
}

void LocalAds::CloseVideo(bool watchedToTheEnd) {
  overlay_.rewardedVideo->SetActive(false);
  HoldGameWhileCovered();
  // Raised last, with the panel already hidden, so a listener that asks for another video is not
  // turned away by ShowRewardedVideo.
  if (watchedToTheEnd) rewardedVideoCompleted.Raise();
}

void LocalAds::UpdateCountdown() {
  // Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1. The small subtraction keeps a rounding
  // error just above 4 from reading 5.
  overlay_.videoCountdown->text = std::to_string(static_cast<int>(std::ceil(videoLeft_ - 1e-9)));
}
