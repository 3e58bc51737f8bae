// Services: the one place where the game reaches the outside services.
//
// The app installs the local implementations and tests install recording fakes. Until one is
// installed (and after Reset, which ResetProcessState calls), each accessor serves a fresh
// recording fake, so game code never meets a missing service.
#pragma once

#include <memory>

#include "game/ads/ads_service.h"
#include "game/ads/analytics_service.h"
#include "game/ads/browser.h"

class LocalAds;
class RecordingAds;
class RecordingAnalytics;
class RecordingBrowser;

class Services {
 public:
  Services() = delete;

  static AdsService& ads();
  static AnalyticsService& analytics();
  static Browser& browser();

  static void SetAds(std::unique_ptr<AdsService> service);
  static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
  static void SetBrowser(std::unique_ptr<Browser> service);

  // Installs fresh recording fakes of all three and returns them (tests, headless runs).
  struct Recording {
    RecordingAds* ads;
    RecordingAnalytics* analytics;
    RecordingBrowser* browser;
  };
  static Recording InstallRecording();
  // Installs the app's own services (house ads, analytics file in the data folder) and the
  // browser the app gives (the desktop's LocalBrowser, or the page's tab opener). The app
  // ticks the returned ads service every frame, draws its overlay scene above the game and
  // hit-tests it first.
  static LocalAds& InstallLocal(std::unique_ptr<Browser> browser);
  // The installed fakes, or nullptr where a real implementation is installed.
  static RecordingAds* recordingAds();
  static RecordingAnalytics* recordingAnalytics();
  static RecordingBrowser* recordingBrowser();

  // Drops the installed services (their event handlers go with them).
  static void Reset();

 private:
  static inline std::unique_ptr<AdsService> ads_;
  static inline std::unique_ptr<AnalyticsService> analytics_;
  static inline std::unique_ptr<Browser> browser_;
};
