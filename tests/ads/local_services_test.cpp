// The app's own outside services: house-ad overlay, analytics file and browser.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/pointer_dispatcher.h"
#include "game/ads/local_ads.h"
#include "game/ads/local_analytics.h"
#include "game/ads/local_browser.h"
#include "game/ads/recording_browser.h"
#include "game/ads/services.h"
#include "game/ads/outside_links.h"
#include "game/process_state.h"
#include "game/state/saved_state.h"

namespace fs = std::filesystem;

namespace {

// Checks the ad overlay, the analytics file and the browser launcher by what they leave behind:
// widget state, saved answers, file contents and log lines. The ad tests own a real LocalAds and
// move its clock only by ticking it, so a wait takes no real time, and their taps go through the
// pointer dispatcher's hit test. Process-wide state is reset around each ad test. The analytics
// tests work on temporary folders and on paths that cannot be written, and the browser tests run
// harmless or nonexistent opener commands.
struct Rewards {
  int granted = 0;
  void OnCompleted() { ++granted; }
};

class LocalAdsTest : public ::testing::Test {
 protected:
  // Runs after the fixture's members are built, and TearDown runs before they are destroyed, so a
  // reset must not assume that no runtime is alive.
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // Taps the overlay where `button` is, as a player would.
  bool Tap(engine::Button* button) {
    // Aims at the middle of the button's area and gives false without pressing when the hit test
    // finds anything else there, so a hidden or covered button cannot be tapped.
    engine::Vec2 at = engine::UIRect::AreaOf(button->gameObject()).center();
    std::vector<engine::Scene*> layers{&ads_.overlay()};
    if (engine::PointerDispatcher::HitTest(at, layers) != button) return false;
    // Press and release share pointer 0 and one point, so nothing moves between them.
    dispatcher_.Press(0, at, layers);
    dispatcher_.Release(0, at, layers);
    return true;
  }
  // Turns seconds into whole ticks of 1/60 s. The added 0.5 rounds to the nearest tick, so that a
  // product just below a whole number does not lose one: 3.9 s is 234 ticks and 0.1 s is 6.
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) ads_.Tick(1.0 / 60.0);
  }

  engine::Runtime runtime_;
  LocalAds ads_;
  engine::PointerDispatcher dispatcher_;
};

TEST_F(LocalAdsTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
  Rewards rewards;
  ads_.rewardedVideoCompleted.Add(&rewards, &Rewards::OnCompleted);
  const HouseAdOverlay& w = ads_.widgets();

  ads_.ShowRewardedVideo();
  Wait(1.0);
  // Sixty ticks into a five-second video the countdown shows 4. The waits of 60, 234 and 6 ticks
  // add up to 300, exactly five seconds, so the reward must come within the last six.
  EXPECT_EQ(w.videoCountdown->text, "4");
  Wait(3.9);
  EXPECT_TRUE(w.rewardedVideo->activeSelf());
  EXPECT_EQ(rewards.granted, 0);
  Wait(0.1);
  EXPECT_FALSE(w.rewardedVideo->activeSelf());
  EXPECT_EQ(rewards.granted, 1);
  // Time running on after the end must not grant the reward a second time.
  Wait(10.0);
  EXPECT_EQ(rewards.granted, 1);

  ads_.ShowRewardedVideo();
  // Closed after three seconds. The five seconds waited afterwards reach well past the normal end,
  // so a countdown that kept running behind the closed video would show up as a second reward.
  Wait(3.0);
  ASSERT_TRUE(Tap(w.videoClose));
  EXPECT_FALSE(w.rewardedVideo->activeSelf());
  Wait(5.0);
  EXPECT_EQ(rewards.granted, 1);
}

// A level ridden and the minutes of play since the last ad: only then does a request show one.
void MakeInterstitialDue(LocalAds& ads) {
  ads.LevelRidden();
  ads.Tick(InterstitialPacing::kMinimumPlaySeconds);
}

TEST_F(LocalAdsTest, InterstitialIsACardClosedFromTheStart) {
  const HouseAdOverlay& w = ads_.widgets();
  MakeInterstitialDue(ads_);
  ads_.ShowInterstitial(2);
  ASSERT_TRUE(w.interstitial->activeSelf());
  // The whole screen is covered, the bars beside the canvas on a wide phone too: a tap
  // anywhere reaches no game widget.
  for (engine::Vec2 at : {engine::Vec2(640, 360), engine::Vec2(-300, 20), engine::Vec2(1500, 700)})
    EXPECT_EQ(engine::PointerDispatcher::HitTest(at, {&ads_.overlay()}), nullptr) << at.x;
  EXPECT_TRUE(w.interstitialTag->gameObject()->activeInHierarchy());
  const engine::Vec2 close = engine::UIRect::AreaOf(w.interstitialClose->gameObject()).size();
  EXPECT_GE(std::min(close.x, close.y), HouseAdOverlay::kCloseSize);
  ASSERT_TRUE(Tap(w.interstitialClose));
  EXPECT_FALSE(w.interstitial->activeSelf());

  // The call to action opens the publisher's games and lets the game go on.
  RecordingBrowser* browser = Services::InstallRecording().browser;
  MakeInterstitialDue(ads_);
  ads_.ShowInterstitial(1);
  ASSERT_TRUE(Tap(w.interstitialAction));
  EXPECT_FALSE(w.interstitial->activeSelf());
  EXPECT_EQ(browser->opened(), std::vector<std::string>{OutsideLinks::PublisherPage()});
}

// Requests arrive at every menu and ending; the ad shows only after a level ridden and three
// minutes of play since the last one, never at the pause, and the time an ad is up is not play.
TEST_F(LocalAdsTest, InterstitialsArePacedByRidesAndPlayTime) {
  const HouseAdOverlay& w = ads_.widgets();
  const double minutes = InterstitialPacing::kMinimumPlaySeconds;
  auto shows = [&](int placement) {
    ads_.ShowInterstitial(placement);
    const bool shown = w.interstitial->activeSelf();
    if (shown) {
      EXPECT_TRUE(Tap(w.interstitialClose));
    }
    return shown;
  };

  ads_.Tick(minutes * 2);
  EXPECT_FALSE(shows(1)) << "a fresh session waits for a level ridden";
  ads_.LevelRidden();
  EXPECT_FALSE(shows(3)) << "never on pause";
  EXPECT_TRUE(shows(2));
  EXPECT_FALSE(shows(1)) << "home right after: no second ad";

  ads_.LevelRidden();
  ads_.Tick(minutes - 1.0);
  EXPECT_FALSE(shows(5)) << "a level ridden, but not yet the minutes";
  ads_.Tick(1.0);
  EXPECT_FALSE(shows(3));
  EXPECT_FALSE(shows(7)) << "a placement the service does not know shows nothing";
  ads_.ShowInterstitial(5);
  ASSERT_TRUE(w.interstitial->activeSelf());

  // While the card is up, its time is not play; the next is due only after the close.
  ads_.Tick(minutes);
  ASSERT_TRUE(Tap(w.interstitialClose));
  ads_.LevelRidden();
  ads_.Tick(minutes - 1.0);
  EXPECT_FALSE(shows(2));
  ads_.Tick(1.0);
  EXPECT_TRUE(shows(2));
}

TEST_F(LocalAdsTest, BannersExitAdAndRatingPage) {
  const HouseAdOverlay& w = ads_.widgets();
  ads_.ShowBanner();
  ads_.ShowBanner();  // repeated requests are harmless
  EXPECT_TRUE(w.banner->activeSelf());
  // One hide undoes two shows, so banner requests are not counted.
  ads_.HideBanner();
  EXPECT_FALSE(w.banner->activeSelf());

  // The same rectangle is read for both sides: it must end left of x = 640, then start right of
  // it. The second call moves the banner with no hide in between.
  ads_.ShowBigBanner(BigBannerPosition::Left);
  EXPECT_LT(w.bigBannerRect->CanvasArea().max.x, 640.0f);
  ads_.ShowBigBanner(BigBannerPosition::Right);
  EXPECT_GT(w.bigBannerRect->CanvasArea().min.x, 640.0f);
  ads_.HideBigBanner();
  EXPECT_FALSE(w.bigBanner->activeSelf());

  // Staying is tested first because the quit request, once set, would spoil the check that it is
  // still unset. The quit button only raises that request on the runtime, so the test goes on.
  ads_.ShowExitAd();
  ASSERT_TRUE(Tap(w.exitStay));
  EXPECT_FALSE(runtime_.quitRequested());
  ads_.ShowExitAd();
  ASSERT_TRUE(Tap(w.exitQuit));
  EXPECT_TRUE(runtime_.quitRequested());

  // The ads object stays the real one and only the services behind it are swapped. It looks up the
  // browser through Services, so the rating page lands in the recording and no program is started.
  RecordingBrowser* browser = Services::InstallRecording().browser;
  ads_.OpenRatingPage();
  EXPECT_EQ(browser->opened(), std::vector<std::string>{OutsideLinks::RatingPage()});
}

TEST_F(LocalAdsTest, ConsentDialogAsksOnceAndStoresEitherAnswer) {
  const HouseAdOverlay& w = ads_.widgets();
  ads_.RequestConsent();
  ASSERT_TRUE(Tap(w.consentDecline));
  EXPECT_FALSE(w.consent->activeSelf());
  // The saved value is 1 even after a refusal: it means the question was answered, not that
  // consent was given. The answer itself is read from consentGiven().
  EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 1);
  EXPECT_FALSE(ads_.consentGiven());
  ads_.RequestConsent();  // answered: a later launch does not ask again
  EXPECT_FALSE(w.consent->activeSelf());

  // Clearing the preferences brings the question back on the same ads object, so whether to ask is
  // decided from the saved value and not from a flag kept in the object.
  runtime_.prefs().DeleteAll();
  ads_.RequestConsent();
  ASSERT_TRUE(Tap(w.consentAccept));
  EXPECT_EQ(SavedState::Read(SavedState::ConsentAccepted), 1);
  EXPECT_TRUE(ads_.consentGiven());
}

// Owns a new folder with a unique name and deletes it with everything inside when it goes out of
// scope.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable array and not a
    // string literal. path_ then copies the name out of the array.
    char pattern[] = "/tmp/ramprider-ads-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(LocalAnalyticsTest, AppendsOneJsonLinePerEvent) {
  TempFolder dir;
  fs::path file = dir.path() / LocalAnalytics::kFileName;
  { std::ofstream(file) << "{\"time\":\"earlier\",\"name\":\"MainMenu\"}\n"; }
  // The earlier line is already on disk, because the temporary stream closed at the end of its
  // statement. A logger that truncated the file would lose it.
  LocalAnalytics analytics(file);
  analytics.LogDesignEvent("LevelStarted_12");
  analytics.LogDesignEvent("say \"hi\"\n\xff");  // quotes, a newline and a stray byte

  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // A line that is not valid JSON throws here. The newline inside the event name has to be written
  // as an escape, or getline would split that event into two broken lines.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);  // the earlier line is kept
  EXPECT_EQ(lines[1]["name"], "LevelStarted_12");
  // Nine characters cover the text up to and including the newline. What becomes of the stray byte
  // is left open; it only has to leave the line parseable.
  EXPECT_EQ(lines[2]["name"].get<std::string>().substr(0, 9), "say \"hi\"\n");
  // The time is in milliseconds since the epoch and is written in UTC, with the last three digits,
  // 123, as the fraction. The keys come out in alphabetical order.
  EXPECT_EQ(LocalAnalytics::Line("MainMenu", 1798021800123),
            R"({"name":"MainMenu","time":"2026-12-23T10:30:00.123Z"})");
}

TEST(LocalAnalyticsTest, AnUnwritableFileIsReportedOnceAndNothingBreaks) {
  engine::LogCapture log;
  LocalAnalytics analytics("/proc/ramprider-no-such-dir/analytics.jsonl");
  analytics.LogDesignEvent("MainMenu");
  analytics.LogDesignEvent("PlayButtonClick");
  // Both events fail to be written but leave one line between them, so the logger remembers that
  // it has already complained.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/proc/ramprider-no-such-dir/analytics.jsonl"), std::string::npos);
}

// A FIFO, a folder or a planted link in the file's place: named once, left alone, and the game
// never waits on it nor writes through the link.
TEST(LocalAnalyticsTest, AnOddFileInItsPlaceIsLeftAlone) {
  const char* const kinds[] = {"fifo", "folder", "link"};
  ::alarm(60);  // an append that opened the FIFO would wait here for ever
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    TempFolder dir;
    const fs::path file = dir.path() / LocalAnalytics::kFileName;
    // The link points at this file. Its known content shows whether anything was written through
    // the link.
    const fs::path outside = dir.path() / "outside.txt";
    { std::ofstream(outside) << "mine\n"; }
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    }
    if (std::string(kind) == "folder") fs::create_directory(file);
    if (std::string(kind) == "link") fs::create_symlink(outside, file);
    engine::LogCapture log;
    // A new logger for each kind, so the single report starts afresh every time.
    LocalAnalytics analytics(file);
    analytics.LogDesignEvent("MainMenu");
    analytics.LogDesignEvent("PlayButtonClick");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left alone"), std::string::npos) << log.lines()[0];
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "mine\n");
  }
  ::alarm(0);
}

TEST(LocalBrowserTest, OpensOnlyPlainWebAddresses) {
  // The scheme is matched in either case and must be followed by a host, so three slashes in a row
  // are refused. Spaces and newlines are refused too, as is text with leading dashes, which a
  // command could take for an option.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://ramprider.example/rate", true},
      {"HTTP://example.org/privacy?x=1&y=2", true},
      {"ftp://example.org/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--new-window", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalBrowser::IsWebAddress(c.url), c.ok) << c.url;
  // 3020 characters of an otherwise acceptable form, so it is refused for its length alone. The
  // exact limit is not fixed here.
  EXPECT_FALSE(LocalBrowser::IsWebAddress("https://example.org/" + std::string(3000, 'a')));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied because changing the variable can invalidate the pointer from getenv.
  // The name is kept only as a pointer, so it has to outlive this object, as a literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

 private:
  const char* name_;
  std::string old_;
};

TEST(LocalBrowserTest, LogsWithoutADisplayAndReportsAMissingOpener) {
  engine::LogCapture log;
  {
    // The inner block puts both variables back before DISPLAY is set again below.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    LocalBrowser("ramprider-no-such-opener").OpenUrl("https://ramprider.example/rate");
    EXPECT_TRUE(log.Contains("no display; would open https://ramprider.example/rate"));
  }
  // The value only has to get past the display check; neither opener used here connects to it.
  ScopedEnv display("DISPLAY", ":99");
  LocalBrowser("ramprider-no-such-opener").OpenUrl("https://ramprider.example/rate");
  EXPECT_TRUE(log.Contains("cannot start ramprider-no-such-opener"));
  // Without this the lines logged so far would fail the emptiness check below.
  log.Clear();
  LocalBrowser("true").OpenUrl("https://ramprider.example/rate");  // a harmless opener
  EXPECT_TRUE(log.lines().empty());
  LocalBrowser().OpenUrl("file:///etc/passwd");
  EXPECT_TRUE(log.Contains("refusing to open 'file:///etc/passwd'"));
}

// Every press of an outside link starts the opener; none of them may stay behind as a child of
// the game (a zombie for the rest of the run once it ends).
TEST(LocalBrowserTest, OpenersLeaveNoChildBehind) {
  engine::LogCapture log;
  ScopedEnv display("DISPLAY", ":99");
  LocalBrowser browser("true");
  for (int press = 0; press < 3; ++press) browser.OpenUrl("https://ramprider.example/rate");
  EXPECT_TRUE(log.lines().empty());
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// The privacy notice is the one local page the browser opens: exactly its address, and only
// while the file is there.
TEST(LocalBrowserTest, OpensTheShippedPageAndNoOtherFile) {
  // The space and the percent sign are there to be escaped, as %20 and %25. A bare percent sign
  // would read as the start of an escape.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ramprider notice%";
  std::filesystem::create_directories(dir);
  const std::filesystem::path page = dir / "privacy_notice.html";
  std::ofstream(page) << "<p>notice</p>";
  const std::string address = OutsideLinks::FileAddress(page);
  EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
  EXPECT_EQ(address.find(' '), std::string::npos) << "spaces are escaped: " << address;
  EXPECT_NE(address.find("ramprider%20notice%25/privacy_notice.html"), std::string::npos);

  LocalBrowser browser("true", page);
  EXPECT_TRUE(browser.IsLocalPage(address));
  // Near misses that must fail: a query added to the right address, the same path left unescaped,
  // and a page of the same name one folder up.
  for (const std::string& other :
       {std::string("file:///etc/passwd"), address + "?x", "file://" + page.string(),
        OutsideLinks::FileAddress(dir / ".." / "privacy_notice.html")})
    EXPECT_FALSE(browser.IsLocalPage(other)) << other;
  EXPECT_FALSE(LocalBrowser("true").IsLocalPage(address)) << "no page given, none opened";

  engine::LogCapture log;
  ScopedEnv display("DISPLAY", ":99");
  browser.OpenUrl(address);
  EXPECT_TRUE(log.lines().empty());
  // The same browser object now refuses the address it has just opened, so the file is looked for
  // on each call and not once at construction.
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(browser.IsLocalPage(address)) << "a missing file is not opened";
  browser.OpenUrl(address);
  EXPECT_TRUE(log.Contains("refusing to open"));
}

TEST(OutsideLinksTest, ThePublisherPagesLiveUnderTheConfiguredSiteAndTheNoticeShips) {
  const std::string site = OutsideLinks::PublisherSite();
  EXPECT_TRUE(LocalBrowser::IsWebAddress(site)) << site;
  for (const std::string& page : {OutsideLinks::PublisherPage(), OutsideLinks::RatingPage()}) {
    // The slash belongs to the prefix, so a longer host name that merely begins with the site's
    // address does not pass.
    EXPECT_EQ(page.rfind(site + "/", 0), 0u) << page;
    EXPECT_TRUE(LocalBrowser::IsWebAddress(page)) << page;
  }
  std::ifstream notice(OutsideLinks::PrivacyNoticeFile());
  ASSERT_TRUE(notice) << OutsideLinks::PrivacyNoticeFile();
  const std::string text((std::istreambuf_iterator<char>(notice)),
                         std::istreambuf_iterator<char>());
  // The notice must name these files and make this promise word for word, so rewording it means
  // changing this list too.
  for (const char* kept : {"preferences.json", "analytics.jsonl", "ghost_N.ride", "replay_N.ride",
                           "ramprider.log", "sends nothing anywhere"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

}  // namespace
