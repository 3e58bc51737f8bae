// Rides in the real scenes: the recorder's best times and files, the ghost in a later attempt,
// the replay scene's controls, and the stars of the menu's level grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "content/scenes/build_list.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/safe_file.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/ads/services.h"
#include "game/bike/bike_table.h"
#include "game/front_end/level_stars.h"
#include "game/front_end/main_menu.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/ride/replay_player.h"
#include "game/ride/ride_file.h"
#include "game/ride/ride_ghost.h"
#include "game/ride/ride_recorder.h"
#include "game/ride/ride_store.h"
#include "game/ride/track_side_view.h"
#include "game/state/saved_state.h"

namespace {

namespace fs = std::filesystem;

// A straight ride up the course from level 0's start, `seconds` long.
RideRecording StraightRide(int level, float seconds, engine::Vec3 from) {
  RideRecording ride;
  ride.level = level;
  ride.finished = true;
  ride.finishCentiseconds = static_cast<int32_t>(seconds * 100.0f);
  // One more than the number of intervals, because the first sample is at time 0; without it the
  // ride would end an interval short of `seconds`.
  const int samples = static_cast<int>(seconds / RideRecording::kSampleInterval) + 1;
  for (int i = 0; i < samples; ++i) {
    RideSample s;
    // 20 units a second along z, so a ride of 12 seconds ends about 240 units from `from`.
    s.bikePosition = from + engine::Vec3(0.0f, 0.0f, 20.0f * RideRecording::kSampleInterval * i);
    s.riderPosition = s.bikePosition;
    ride.Add(s);
  }
  return ride;
}

class RidePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    dir = fs::temp_directory_path() / ("ride_play_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Paths::SetDataDir(dir);
    engine::Log::SetConsoleEnabled(false);
    sink = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    // The runtime shuts down while the sink and the data folder are still in place. The sink
    // captures `this` and has to go before the fixture does; `log` is also destroyed before `rt`,
    // being declared after it.
    rt.Shutdown();
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    engine::Paths::SetDataDir({});
    ResetProcessState();
    fs::remove_all(dir);
  }

  // The fixture's runtime, or one a test made for itself (with a store on disk).
  engine::Runtime& current() { return *engine::Runtime::Current(); }
  engine::Scene& scene() { return *current().activeScene(); }
  Gameplay& LoadLevel(int level) {
    SavedState::Write(SavedState::LevelSelected, level);
    EXPECT_TRUE(current().LoadSceneNow("GamePlay"));
    current().RunFrames(2);
    return *scene().FindObjectOfType<Gameplay>();
  }
  // The intro skipped and the objective closed, as a player does: the countdown runs.
  void StartRiding(Gameplay& gp) {
    gp.HideAllCheckPoints();
    current().RunFrames(60);
    gp.HideObjectiveDialog();
  }
  // Every gate passed at once: the objective rule finishes the level in the next frame.
  void Finish(Gameplay& gp) {
    gp.currentCheckPoint = gp.levels[gp.currentLevel].checkPoints->transform()->childCount();
    current().RunFrames(2);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  engine::Vec3 StartOf(Gameplay& gp) { return gp.levels[0].startingLocation->position(); }

  engine::Runtime rt;
  fs::path dir;
  int sink = 0;
  std::vector<std::string> log;
};

TEST_F(RidePlayTest, AFasterFinishBecomesTheBestTimeAndGhostASlowerOneDoesNot) {
  struct Attempt {
    const char* what;
    int32_t savedBest;  // 0: none
    bool resumed;
    bool newBest;
  };
  // Saved times are in hundredths: 1000000 is 10000 seconds, which this ride beats, and 5 is 0.05
  // seconds, which it cannot. A resumed ride has no saved time to beat and still must not set one.
  const Attempt attempts[] = {
      {"first finish", 0, false, true},
      {"beats the best", 1000000, false, true},
      {"slower than the best", 5, false, false},
      {"resumed from a checkpoint", 0, true, false},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(a.what);
    // The files and the best time outlive a scene load, so a ghost from the attempt before would
    // pass for this one's.
    fs::remove(RideStore::GhostPath(0));
    fs::remove(RideStore::ReplayPath(0));
    SavedState::WriteBestTime(0, a.savedBest);
    Gameplay::loadFromCheckpoint = a.resumed;
    Gameplay& gp = LoadLevel(0);
    // A resumed ride skips the intro steps, yet its time is expected to come out the same.
    if (!a.resumed) StartRiding(gp);
    // 120 frames at 60 a second are 2 seconds, the 200 hundredths expected below.
    rt.RunFrames(120);
    Finish(gp);
    const RideRecorder& recorder = *scene().FindObjectOfType<RideRecorder>();
    ASSERT_TRUE(recorder.ended());
    const RideRecorder::Result& result = recorder.result();
    EXPECT_TRUE(result.completed);
    // Two seconds of frames after the countdown started, give or take the finishing frames.
    EXPECT_NEAR(result.centiseconds, 200, 6);
    EXPECT_EQ(result.newBest, a.newBest);
    EXPECT_EQ(SavedState::BestTime(0), a.newBest ? result.centiseconds : a.savedBest);
    EXPECT_EQ(fs::exists(RideStore::GhostPath(0)), a.newBest);
    // The replay is written for every attempt in the table, unlike the ghost, which appears only
    // with a new best.
    const std::optional<RideRecording> replay = RideStore::LoadReplay(0);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->fromCheckpoint, a.resumed);
    EXPECT_TRUE(replay->finished);
    EXPECT_GT(replay->samples().size(), 90u);
  }
}

// The game is ended at every step of the files a new best time writes (the time, its ghost,
// the replay), as a kill would end it: the next start never finds a ghost faster than the best
// time it belongs to, which would let a slower finish replace it for good.
TEST_F(RidePlayTest, AKillAtAnyStepOfANewBestNeverLeavesAGhostFasterThanTheBest) {
  constexpr int kKilled = 42;
  constexpr int32_t kOldBest = 3000;
  const fs::path prefsFile = dir / "preferences.json";
  for (int stopAt = 1; stopAt < 100; ++stopAt) {
    SCOPED_TRACE("ended at step " + std::to_string(stopAt));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      engine::Runtime before(engine::Preferences::OpenFile(prefsFile));
      SavedState::WriteBestTime(0, kOldBest);
      ASSERT_TRUE(RideStore::SaveGhost(StraightRide(0, kOldBest / 100.0f, {})));
    }
    const pid_t child = ::fork();
    if (child == 0) {
      auto* own = new engine::Runtime(engine::Preferences::OpenFile(prefsFile));
      content::RegisterScenes(*own);
      Gameplay& gp = LoadLevel(0);
      StartRiding(gp);
      own->RunFrames(120);
      int steps = 0;
      engine::SafeFile::SetStepHook([&](std::string_view) {
        if (++steps == stopAt) ::_exit(kKilled);
        return true;
      });
      Finish(gp);
      // Ended right after the finish: what was only in memory is lost.
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    engine::Runtime after(engine::Preferences::OpenFile(prefsFile));
    const int32_t best = SavedState::BestTime(0);
    const std::optional<RideRecording> ghost = RideStore::LoadGhost(0);
    ASSERT_TRUE(ghost);
    EXPECT_GE(ghost->finishCentiseconds, best);
    if (WEXITSTATUS(status) != kKilled) {
      // Past the last step: the new best and its ghost are both on disk.
      EXPECT_LT(best, kOldBest);
      EXPECT_EQ(ghost->finishCentiseconds, best);
      return;
    }
  }
  FAIL() << "the finish never got past its writes";
}

TEST_F(RidePlayTest, AFailedRideIsKeptAsTheReplayAndSetsNoBest) {
  Gameplay& gp = LoadLevel(0);
  StartRiding(gp);
  rt.RunFrames(30);
  gp.LevelFail(AttemptOutcome::Cause::Crashed);
  rt.RunFrames(2);
  EXPECT_FALSE(scene().FindObjectOfType<RideRecorder>()->result().completed);
  EXPECT_EQ(SavedState::BestTime(0), 0);
  EXPECT_FALSE(fs::exists(RideStore::GhostPath(0)));
  const std::optional<RideRecording> replay = RideStore::LoadReplay(0);
  ASSERT_TRUE(replay);
  EXPECT_FALSE(replay->finished);
}

TEST_F(RidePlayTest, TheGhostRacesFromTheCountdownWithoutTouchingAnything) {
  LoadLevel(0);
  RideRecording ride = StraightRide(0, 20.0f, StartOf(*Gameplay::gameplayInstance));
  ride.bike = 2;
  ASSERT_TRUE(RideStore::SaveGhost(ride));
  Gameplay& gp = LoadLevel(0);
  RideGhost& ghost = *scene().FindObjectOfType<RideGhost>();
  ASSERT_TRUE(ghost.loaded());
  EXPECT_TRUE(ghost.figure.visible());
  // In the paint of the bike the best ride was ridden on, not the first bike's.
  const engine::GameObject* frame = ghost.figure.body->Find("Frame")->gameObject();
  const std::vector<engine::MeshVertex>& vertices =
      frame->GetComponent<engine::MeshRenderer>()->mesh->vertices();
  auto painted = [&](const engine::Vec4& paint) {
    return std::any_of(vertices.begin(), vertices.end(),
                       [&](const engine::MeshVertex& v) { return v.color == paint; });
  };
  EXPECT_TRUE(painted(BikeTable::Of(2).look.paint));
  EXPECT_FALSE(painted(BikeTable::Of(0).look.paint));
  // Waiting on the start line through the intro.
  rt.RunFrames(60);
  EXPECT_FALSE(ghost.racing());
  EXPECT_EQ(ghost.figure.root->position(), ride.samples().front().bikePosition);
  StartRiding(gp);
  rt.RunFrames(180);
  EXPECT_TRUE(ghost.racing());
  EXPECT_NEAR(ghost.clock(), 3.0f, 0.05f);
  EXPECT_NEAR(glm::distance(ghost.figure.root->position(), ride.PoseAt(ghost.clock()).bikePosition),
              0.0f, 0.01f);
  // Riding through the first gate sets nothing off: only the bike counts.
  EXPECT_EQ(gp.currentCheckPoint, 0);
  EXPECT_TRUE(ghost.gameObject()->GetComponentsInChildren<engine::Collider>(true).empty());
}

TEST_F(RidePlayTest, NoGhostOnAResumeWhenSwitchedOffOrWhenTheFileIsNotThisLevelsRide) {
  LoadLevel(0);
  const engine::Vec3 start = StartOf(*Gameplay::gameplayInstance);
  struct Case {
    const char* what;
    RideRecording ride;
    bool resume;
    int setting;
    const char* logged;
    bool link = false;  // the ghost's place holds a link to the ride instead
  };
  RideRecording unfinished = StraightRide(0, 5.0f, start);
  unfinished.finished = false;
  unfinished.finishCentiseconds = 0;
  const Case cases[] = {
      {"a resume", StraightRide(0, 5.0f, start), true, 1, nullptr},
      {"the setting off", StraightRide(0, 5.0f, start), false, 0, nullptr},
      {"another level's ride", StraightRide(3, 5.0f, start), false, 1, "a ride of level 3"},
      {"a ride that never finished", unfinished, false, 1, "not a whole finished ride"},
      {"a link to a good ride", StraightRide(0, 5.0f, start), false, 1,
       "ghost_0.ride is a symbolic link, not a regular file", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path stored = c.link ? dir / "elsewhere.ride" : RideStore::GhostPath(0);
    fs::remove(RideStore::GhostPath(0));
    ASSERT_TRUE(engine::SafeFile::WriteAtomically(stored, RideFile::Encode(c.ride), nullptr));
    if (c.link) fs::create_symlink(stored, RideStore::GhostPath(0));
    Gameplay::loadFromCheckpoint = c.resume;
    SavedState::Write(SavedState::Ghost, c.setting);
    log.clear();
    LoadLevel(0);
    RideGhost& ghost = *scene().FindObjectOfType<RideGhost>();
    EXPECT_FALSE(ghost.loaded());
    EXPECT_FALSE(ghost.figure.visible());
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    }
  }
}

TEST_F(RidePlayTest, AReplayPausesChangesSpeedSeeksAndEndsOnTheFinishPose) {
  const RideRecording ride = StraightRide(0, 12.0f, {0.0f, 1.0f, 0.0f});
  ReplayPlayer::pending = ride;
  ASSERT_TRUE(rt.LoadSceneNow(ReplayPlayer::kSceneName));
  ReplayPlayer& player = *scene().FindObjectOfType<ReplayPlayer>();
  rt.RunFrames(60);
  EXPECT_NEAR(player.clock(), 1.0f, 0.02f);
  player.TogglePause();
  rt.RunFrames(60);
  EXPECT_NEAR(player.clock(), 1.0f, 0.02f);
  player.TogglePause();
  player.Faster();
  player.Faster();
  EXPECT_FLOAT_EQ(player.speed(), 4.0f);
  rt.RunFrames(30);
  EXPECT_NEAR(player.clock(), 3.0f, 0.05f);
  for (int i = 0; i < 6; ++i) player.Slower();
  EXPECT_FLOAT_EQ(player.speed(), 0.25f);
  player.SeekBy(-ReplayPlayer::kSeekSeconds);
  EXPECT_EQ(player.clock(), 0.0f);
  EXPECT_EQ(player.figure.root->position(), ride.samples().front().bikePosition);
  player.SeekTo(11.0f);
  player.NextView();
  rt.RunFrames(2);
  // The track-side view stands beside the course while the bike rides past, and pans to keep
  // looking at it with the horizon level.
  const engine::Vec3 stand = player.camera->position();
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    const engine::Vec3 bike = player.figure.root->position();
    EXPECT_EQ(player.camera->position(), stand);
    EXPECT_GT(glm::distance(stand, bike), TrackSideView::kSide - 0.1f);
    const engine::Vec3 aim =
        glm::normalize(bike + engine::Vec3(0.0f, TrackSideView::kAimHeight, 0.0f) - stand);
    EXPECT_GT(glm::dot(player.camera->forward(), aim), 0.9999f);
    EXPECT_NEAR(player.camera->right().y, 0.0f, 1e-4f);
    rt.RunFrames(20);
  }
  player.Faster();
  player.Faster();
  rt.RunFrames(600);
  EXPECT_TRUE(player.atEnd());
  EXPECT_EQ(player.figure.root->position(), ride.samples().back().bikePosition);
  EXPECT_TRUE(Logged("Replay reached the end at 12.00 s"));
  player.Leave();
  rt.RunFrames(1);
  EXPECT_EQ(scene().name(), "MainMenu");
}

TEST_F(RidePlayTest, TheReplaySceneWithoutARideSaysSoAndOffersTheWayBack) {
  // `pending` is not filled here; the scene still has to load and run without a ride.
  ASSERT_TRUE(rt.LoadSceneNow(ReplayPlayer::kSceneName));
  rt.RunFrames(5);
  EXPECT_TRUE(Logged("There is no ride to replay"));
  EXPECT_FALSE(scene().FindObjectOfType<ReplayPlayer>()->ride());
}

TEST_F(RidePlayTest, UnlockedGridEntriesShowTheStarsOfTheirBestTime) {
  SavedState::Write(SavedState::LevelsUnlocked, 3);
  SavedState::WriteBestTime(0, 1000);   // well under half of level 0's time
  SavedState::WriteBestTime(1, 99999);  // slower than the countdown
  ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
  rt.RunFrames(3);
  scene().FindObjectOfType<MainMenu>()->ModeSelected(1);
  rt.RunFrames(2);
  // Levels 0 to 2 are unlocked. Level 2 has no best time, so it earns 0 stars but still shows its
  // empty ones; level 3 earns 0 too and hides them.
  const int expected[] = {3, 1, 0, 0};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    engine::GameObject* entry =
        scene().Find("Canvas/LevelSelection/Levels/Level" + std::to_string(level), true);
    ASSERT_NE(entry, nullptr);
    const LevelStars* stars = entry->GetComponent<LevelStars>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->stars.shown(), expected[level]);
    // Level 3 is still locked: its stars do not show.
    EXPECT_EQ(stars->stars.stars[0]->gameObject()->activeSelf(), level < 3);
  }
}

}  // namespace
