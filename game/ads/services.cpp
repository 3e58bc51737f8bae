/*
 * Holds the three services in static owning pointers and hands out references to them. An empty
 * slot is filled with a recording fake at first access. The two install functions build a complete
 * set and pass it through the setters, which destroy whatever was there before.
 */
#include "game/ads/services.h"

#include "game/ads/local_ads.h"
#include "game/ads/local_analytics.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/recording_browser.h"

// The reference holds until the service is replaced or Reset; fetch it again after either.
AdsService& Services::ads() {
  if (!ads_) ads_ = std::make_unique<RecordingAds>();
  return *ads_;
}

AnalyticsService& Services::analytics() {
  if (!analytics_) analytics_ = std::make_unique<RecordingAnalytics>();
  return *analytics_;
}

Browser& Services::browser() {
  if (!browser_) browser_ = std::make_unique<RecordingBrowser>();
  return *browser_;
}

// A null service empties the slot, so the next ads() call creates a recording fake.
void Services::SetAds(std::unique_ptr<AdsService> service) {
  ads_ = std::move(service);
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) {
  analytics_ = std::move(service);
}

void Services::SetBrowser(std::unique_ptr<Browser> service) {
  browser_ = std::move(service);
}

Services::Recording Services::InstallRecording() {
  auto ads = std::make_unique<RecordingAds>();
  auto analytics = std::make_unique<RecordingAnalytics>();
  auto browser = std::make_unique<RecordingBrowser>();
  // Taken before the moves below, which leave the local pointers empty. The result does not own
  // the fakes.
  Recording r{ads.get(), analytics.get(), browser.get()};
  SetAds(std::move(ads));
  SetAnalytics(std::move(analytics));
  SetBrowser(std::move(browser));
  return r;
}

LocalAds& Services::InstallLocal(std::unique_ptr<Browser> browser) {
  auto ads = std::make_unique<LocalAds>();
  LocalAds& local = *ads;
  SetAds(std::move(ads));
  SetAnalytics(std::make_unique<LocalAnalytics>());
  SetBrowser(std::move(browser));
  return local;
}

// Uses ads(), so an empty slot gets a fake here and the result is then not null. The cast gives
// nullptr for another implementation.
RecordingAds* Services::recordingAds() {
  return dynamic_cast<RecordingAds*>(&ads());
}

RecordingAnalytics* Services::recordingAnalytics() {
  return dynamic_cast<RecordingAnalytics*>(&analytics());
}

RecordingBrowser* Services::recordingBrowser() {
  return dynamic_cast<RecordingBrowser*>(&browser());
}

void Services::Reset() {
  ads_.reset();
  analytics_.reset();
  browser_.reset();
}
