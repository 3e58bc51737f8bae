// The recording fakes of the outside services, the access point and the consent answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/recording_browser.h"
#include "game/ads/services.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace {

// Checks the recording versions of the ad, analytics and browser services, which note requests as
// text instead of acting on them. A test installs them, makes calls through the Services access
// point as the game would, then reads the notes back through the pointers that the install
// returned. Video completion and the consent answer are triggered by hand, since no player is
// there. Services and saved preferences are shared by the whole process, so they are reset around
// each test.
struct Rewards {
  int granted = 0;
  void OnCompleted() { ++granted; }
};

class RecordingServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
  engine::Runtime runtime_;
};

TEST_F(RecordingServicesTest, KeepEveryRequestInOrderWithItsArguments) {
  // These pointers lead to the same objects that Services hands out below, so calls made through
  // the interfaces show up in them.
  Services::Recording fakes = Services::InstallRecording();
  AdsService& ads = Services::ads();
  ads.HideBanner();
  ads.ShowBigBanner(BigBannerPosition::Right);
  ads.ShowInterstitial(3);
  // Repeated on purpose: equal requests are kept apart and not merged, which gives the count of 2
  // below.
  ads.ShowInterstitial(3);
  ads.ShowBanner();
  ads.HideBigBanner();
  ads.ShowBigBanner(BigBannerPosition::Left);
  ads.HideNativeAd(2);
  ads.ShowExitAd();
  ads.OpenRatingPage();
  // Asking for the address is noted as a request as well, which is why "rating address" ends the
  // expected list.
  EXPECT_EQ(ads.RatingAddress(), RecordingAds::kRatingAddress);
  Services::analytics().LogDesignEvent("LevelPaused_12");
  Services::analytics().LogDesignEvent("LevelPaused_12");
  Services::browser().OpenUrl("https://example.org/privacy");

  EXPECT_EQ(fakes.ads->requests(),
            (std::vector<std::string>{"hide banner", "show big banner right", "show interstitial 3",
                                      "show interstitial 3", "show banner", "hide big banner",
                                      "show big banner left", "hide native ad 2", "show exit ad",
                                      "open rating page", "rating address"}));
  EXPECT_EQ(fakes.ads->Count("show interstitial 3"), 2);
  EXPECT_EQ(fakes.analytics->Count("LevelPaused_12"), 2);
  EXPECT_EQ(fakes.browser->opened(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(RecordingServicesTest, CompletionIsRaisedOnlyForAVideoWatchedToTheEnd) {
  RecordingAds* ads = Services::InstallRecording().ads;
  Rewards rewards;
  ads->rewardedVideoCompleted.Add(&rewards, &Rewards::OnCompleted);

  EXPECT_FALSE(ads->CompleteRewardedVideo());  // no video was shown
  ads->ShowRewardedVideo();
  EXPECT_TRUE(ads->CompleteRewardedVideo());
  EXPECT_FALSE(ads->CompleteRewardedVideo());  // once per video
  ads->ShowRewardedVideo();
  EXPECT_TRUE(ads->CloseRewardedVideo());  // closed early
  EXPECT_FALSE(ads->CompleteRewardedVideo());
  // Two videos were shown and one was watched to the end, so there is one reward. The two refused
  // completions raised nothing.
  EXPECT_EQ(rewards.granted, 1);

  // A handler removed (the controller went inactive) is not called.
  ads->rewardedVideoCompleted.Remove(&rewards, &Rewards::OnCompleted);
  // This video does complete, but with the handler gone the count stays at 1.
  ads->ShowRewardedVideo();
  ads->CompleteRewardedVideo();
  EXPECT_EQ(rewards.granted, 1);
}

TEST_F(RecordingServicesTest, EitherConsentAnswerIsStoredAsAnswered) {
  for (bool accepted : {true, false}) {
    // Wipes the answer saved by the previous pass, so the 1 read below comes from this one.
    runtime_.prefs().DeleteAll();
    RecordingAds* ads = Services::InstallRecording().ads;
    ads->AnswerConsent(accepted);
    EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 1);
    // The saved value is the same for both answers, so only the request text tells yes from no.
    EXPECT_EQ(ads->requests().back(),
              accepted ? "start with consent yes" : "start with consent no");
  }
}

TEST_F(RecordingServicesTest, ResetServesFreshFakesWithoutOldHandlers) {
  Rewards rewards;
  Services::ads().rewardedVideoCompleted.Add(&rewards, &Rewards::OnCompleted);
  Services::ads().ShowBanner();
  ResetProcessState();
  // Nothing was installed in this test, so the reset itself has to leave recording services in
  // place. They are fetched again here because references taken before the reset may no longer be
  // valid.
  ASSERT_NE(Services::recordingAds(), nullptr);
  EXPECT_TRUE(Services::recordingAds()->requests().empty());
  EXPECT_TRUE(Services::ads().rewardedVideoCompleted.Empty());
}

}  // namespace
