// The real game played headless from scripts, its own read-outs checked: a flip off level 0's
// ramp turns the bike once over and lands it on its wheels, a flip too late crashes it and the
// wreck smokes and sounds, C moves the camera between views, a tapped button clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vec = std::array<double, 3>;

constexpr double kDeg = 3.14159265358979 / 180.0;

struct Pose {
  Vec position{};
  Vec euler{};  // pitch, yaw, roll in degrees
};

double Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The game's rotation is yaw, then pitch, then roll (positive pitch puts the nose down).
Vec Turn(const Pose& p, Vec v) {
  const double x = p.euler[0] * kDeg, y = p.euler[1] * kDeg, z = p.euler[2] * kDeg;
  v = {v[0] * std::cos(z) - v[1] * std::sin(z), v[0] * std::sin(z) + v[1] * std::cos(z), v[2]};
  v = {v[0], v[1] * std::cos(x) - v[2] * std::sin(x), v[1] * std::sin(x) + v[2] * std::cos(x)};
  return {v[0] * std::cos(y) + v[2] * std::sin(y), v[1], -v[0] * std::sin(y) + v[2] * std::cos(y)};
}
Vec Up(const Pose& p) {
  return Turn(p, {0, 1, 0});
}
Vec Forward(const Pose& p) {
  return Turn(p, {0, 0, 1});
}

struct Played {
  std::string out;
  int exit = -1;
  std::vector<Pose> Poses(const std::string& path) const {
    const std::regex line("pose " + path +
                          ": position (\\S+) (\\S+) (\\S+) euler (\\S+) (\\S+) (\\S+)");
    std::vector<Pose> poses;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
      Pose p;
      for (int i = 0; i < 3; ++i) p.position[i] = std::stod((*it)[1 + i]);
      for (int i = 0; i < 3; ++i) p.euler[i] = std::stod((*it)[4 + i]);
      poses.push_back(p);
    }
    return poses;
  }
};

// How many of the clips listed in a `print sounds` read-out match `clips`.
int Heard(const std::string& readout, const std::string& clips) {
  const std::regex line("sounds: (" + clips + ")\n");
  return static_cast<int>(std::distance(std::sregex_iterator(readout.begin(), readout.end(), line),
                                        std::sregex_iterator()));
}

// What was printed after the `n`th (from 0) `print scene` of a script, up to the next one.
std::string Section(const std::string& out, int n) {
  const std::string mark = "scene: GamePlay\n";
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = out.find(mark, i == 0 ? 0 : at + mark.size());
    if (at == std::string::npos) return {};
  }
  const size_t next = out.find(mark, at + mark.size());
  return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// Runs the game on `script` from a fresh data folder and returns what it printed and its exit.
Played Play(const std::string& name, const std::string& script) {
  const fs::path dir = fs::path(RAMPRIDER_CHECKS_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path file = dir / "play.script";
  std::ofstream(file) << script;
  const std::string command = std::string(RAMPRIDER_BIN) + " --headless --data-dir " +
                              (dir / "data").string() + " --script " + file.string() + " 2>&1";
  Played run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  run.exit = pclose(pipe);
  return run;
}

// Level 0 from the start of the ride on `bike`: intro skipped, objective closed.
std::string RideLevelZero(bool throttle, int bike = 0) {
  std::string s =
      "set-pref LevelSelected 0\nset-pref ConsentAccepted 1\nset-pref VehicleSelected " +
      std::to_string(bike) +
      "\nload-scene GamePlay\nseconds 1\n"
      "click Canvas/CutSceneButtons/Skip\nseconds 1\nclick Canvas/Objective/Go\nframes 2\n";
  if (throttle) s += "press Canvas/Hud/BikeButtons/Accelerate\n";
  return s;
}

// At full throttle from the start the bike is on the ramp 360 frames in; 384 is just before
// it comes down from the plain jump.
constexpr int kFlipOnTheRamp = 360;
constexpr int kFlipTooLate = 384;

std::string FlipAt(int frame, int framesAfter) {
  std::string s = RideLevelZero(true) + "frames " + std::to_string(frame) + "\n" +
                  "print scene\nprint sounds\nclick Canvas/Hud/StuntsButtons/Flip360\n";
  for (int f = 0; f < framesAfter; f += 2) s += "frames 2\nprint pose Bike_0\n";
  return s;
}

// The most the bike turned over end to end (degrees, unwrapped) through a series of poses.
double TurnedOver(const std::vector<Pose>& poses) {
  if (poses.empty()) return 0.0;
  const Vec up0 = Up(poses.front()), forward0 = Forward(poses.front());
  double total = 0.0, last = 0.0, most = 0.0;
  for (const Pose& p : poses) {
    const Vec u = Up(p);
    const double angle = std::atan2(Dot(u, forward0), Dot(u, up0)) / kDeg;
    double step = angle - last;
    while (step > 180.0) step -= 360.0;
    while (step < -180.0) step += 360.0;
    total += step;
    last = angle;
    most = std::max(most, std::fabs(total));
  }
  return most;
}

TEST(PlayChecks, AFlipOffLevelZerosRampTurnsOnceOverAndLandsOnTheWheels) {
  const Played run = Play("flip", FlipAt(kFlipOnTheRamp, 240) +
                                      "expect active Canvas/LevelFailed false\n"
                                      "expect active Canvas/Hud/BikeButtons true\n"
                                      // The praise popped up naming the trick.
                                      "expect text Canvas/Hud/Praise/Words/Label \"FLIP!\"\n");
  ASSERT_EQ(run.exit, 0) << run.out;
  const std::vector<Pose> poses = run.Poses("Bike_0");
  ASSERT_EQ(poses.size(), 120u);
  EXPECT_GT(TurnedOver(poses), 330.0);
  const Pose& last = poses.back();
  EXPECT_GT(Up(last)[1], 0.95) << "on its wheels";
  EXPECT_LT(last.position[1], 1.5) << "back on the deck";
  EXPECT_GT(last.position[2], 180.0) << "and riding on";
}

TEST(PlayChecks, AFlipTooLateCrashesTheBikeWhichSmokesAndSoundsAHit) {
  const Played run =
      Play("crash", FlipAt(kFlipTooLate, 40) +
                        "print particles Bike_0/Explosion\n"
                        "frames 20\nprint particles Bike_0/Smoke\n"
                        "expect active Bike_0/Smoke true\nprint scene\nprint sounds\n"
                        "frames 60\n"
                        "expect text Canvas/Hud/Praise/Words/Label \"BAD LANDING\"\n");
  ASSERT_EQ(run.exit, 0) << run.out;
  EXPECT_LT(TurnedOver(run.Poses("Bike_0")), 300.0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex("particles Bike_0/Explosion: (\\d+)")));
  EXPECT_GT(std::stoi(m[1]), 20);
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex("particles Bike_0/Smoke: (\\d+)")));
  EXPECT_GT(std::stoi(m[1]), 10);
  // The rider's cry and one of the level's hit sounds (the tap on FLIP adds a click too).
  const std::string before = Section(run.out, 0), after = Section(run.out, 1);
  EXPECT_EQ(Heard(after, "rider_crash"), Heard(before, "rider_crash") + 1);
  EXPECT_GE(Heard(after, "hit_1|hit_2|click"), Heard(before, "hit_1|hit_2|click") + 2);
}

TEST(PlayChecks, ThePraiseNamesTheHalfTurnAndTheHop) {
  struct Case {
    const char* button;
    const char* name;
  };
  for (const Case& c : {Case{"Flip180", "180!"}, Case{"BunnyHop", "HOP!"}}) {
    SCOPED_TRACE(c.button);
    const Played run = Play(std::string("praise_") + c.button,
                            RideLevelZero(true) + "frames 90\nclick Canvas/Hud/StuntsButtons/" +
                                c.button + "\nframes 125\nexpect active Canvas/Hud/Praise true\n" +
                                "expect text Canvas/Hud/Praise/Words/Label \"" + c.name + "\"\n");
    EXPECT_EQ(run.exit, 0) << run.out;
  }
}

TEST(PlayChecks, TheBikeIsShownFromItsSideUntilGoThenFromBehind) {
  const std::string pair = "print pose Bike_0\nprint pose \"Main Camera\"\n";
  const Played run = Play("engine_start",
                          "set-pref LevelSelected 0\nset-pref ConsentAccepted 1\n"
                          "load-scene GamePlay\nseconds 1\n"
                          "click Canvas/CutSceneButtons/Skip\nseconds 1\n" +
                              pair + "click Canvas/Objective/Go\nframes 120\n" + pair);
  ASSERT_EQ(run.exit, 0) << run.out;
  const std::vector<Pose> bike = run.Poses("Bike_0"), camera = run.Poses("Main Camera");
  ASSERT_EQ(bike.size(), 2u);
  ASSERT_EQ(camera.size(), 2u);
  // Level 0 starts heading along +z: the side view stands off to the bike's right, the follow
  // view behind it.
  EXPECT_GT(camera[0].position[0] - bike[0].position[0], 2.5);
  EXPECT_LT(std::fabs(camera[0].position[2] - bike[0].position[2]), 1.5);
  EXPECT_LT(std::fabs(camera[1].position[0] - bike[1].position[0]), 0.5);
  EXPECT_LT(camera[1].position[2] - bike[1].position[2], -3.0);
}

TEST(PlayChecks, CCyclesTheCameraThroughTheBikesViewsAndBack) {
  // The follow view swings back to the bike's heading over a second or so, also from the
  // engine-start shot before "GO!".
  std::string script = RideLevelZero(false) + "frames 120\nprint pose \"Main Camera\"\n";
  for (int frames : {30, 30, 120}) {
    script += "key C\nframes " + std::to_string(frames) + "\nprint pose \"Main Camera\"\n";
  }
  const Played run = Play("camera", script);
  ASSERT_EQ(run.exit, 0) << run.out;
  const std::vector<Pose> poses = run.Poses("Main Camera");
  ASSERT_EQ(poses.size(), 4u);
  auto apart = [](const Pose& a, const Pose& b) {
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
      d += (a.position[i] - b.position[i]) * (a.position[i] - b.position[i]);
    return std::sqrt(d);
  };
  // Follow, the side view, the front view, then follow again.
  EXPECT_GT(apart(poses[0], poses[1]), 2.0);
  EXPECT_GT(apart(poses[1], poses[2]), 2.0);
  EXPECT_GT(apart(poses[0], poses[2]), 2.0);
  EXPECT_LT(apart(poses[0], poses[3]), 0.5);
}

TEST(PlayChecks, TappedGameplayButtonsClick) {
  const Played run = Play("click", RideLevelZero(false) +
                                       "frames 2\nprint scene\nprint sounds\n"
                                       "click Canvas/Hud/PauseButton\nclick Canvas/Pause/Resume\n"
                                       "press Canvas/Hud/BikeButtons/Accelerate\nframes 2\n"
                                       "release Canvas/Hud/BikeButtons/Accelerate\n"
                                       "print scene\nprint sounds\n");
  ASSERT_EQ(run.exit, 0) << run.out;
  // Pause and resume click; the pedal, held rather than tapped, does not.
  EXPECT_EQ(Heard(Section(run.out, 1), "click"), Heard(Section(run.out, 0), "click") + 2);
}

// The in-level level grid is built by the menus' grid builder; its entries click as the
// gameplay buttons do.
TEST(PlayChecks, TheInLevelLevelGridClicks) {
  const Played run = Play("grid_click", "set-pref LevelsUnlocked 3\n" + RideLevelZero(false) +
                                            "autoplay 90\n"
                                            "click Canvas/LevelComplete/LevelSelection\n"
                                            "frames 2\nprint scene\nprint sounds\n"
                                            "click Canvas/LevelSelection/Levels/Level1\n"
                                            "frames 2\nprint scene\nprint sounds\n");
  ASSERT_EQ(run.exit, 0) << run.out;
  EXPECT_EQ(Heard(Section(run.out, 1), "click"), Heard(Section(run.out, 0), "click") + 1);
}

// The green racer's gearbox is manual and starts in neutral: the throttle alone goes nowhere
// until the rider, by the HUD's gear button as on a phone, puts it in first.
TEST(PlayChecks, TheManualBikeRidesOffOnlyOnceTheGearButtonPutsItInGear) {
  const Played run = Play("gears", RideLevelZero(true, 2) +
                                       "seconds 2\nprint pose Bike_2\n"
                                       "click Canvas/Hud/BikeButtons/GearUp\n"
                                       "seconds 2\nprint pose Bike_2\n");
  ASSERT_EQ(run.exit, 0) << run.out;
  const std::vector<Pose> poses = run.Poses("Bike_2");
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_LT(poses[0].position[2], 0.5) << "in neutral";
  EXPECT_GT(poses[1].position[2], 5.0) << "in first";
}

// The settings panel's Sound switch, as a player uses it mid-ride on the police bike: while
// it is off nothing more is heard (the engine, gears, siren, the first gate's chime, the
// buttons' clicks), and switched on again the bike is heard at once. The mixer says which.
TEST(PlayChecks, SoundOffSilencesTheRideAndOnAgainTheBikeIsHeard) {
  const std::string toggleSound =
      "click Canvas/Hud/PauseButton\nclick Canvas/Pause/Settings\nclick Canvas/Settings/Sound\n"
      "click Canvas/Settings/Close\nclick Canvas/Pause/Resume\nframes 1\n";
  const std::string look = "print scene\nprint mixer\nprint heard\nprint sounds\n";
  const Played run =
      Play("sound_switch", RideLevelZero(true, 3) + "seconds 0.5\n" + look + toggleSound +
                               "seconds 3\n" + look + toggleSound + "frames 2\n" + look);
  ASSERT_EQ(run.exit, 0) << run.out;
  auto count = [](const std::string& section, const std::string& list, const std::string& clips) {
    const std::regex line(list + ": (" + clips + ")\n");
    return std::distance(std::sregex_iterator(section.begin(), section.end(), line),
                         std::sregex_iterator());
  };
  const std::string on = Section(run.out, 0), off = Section(run.out, 1), back = Section(run.out, 2);
  EXPECT_NE(on.find("mixer: effects on"), std::string::npos);
  EXPECT_NE(off.find("mixer: effects muted\nmixer: music on"), std::string::npos);
  EXPECT_NE(back.find("mixer: effects on"), std::string::npos);
  EXPECT_GE(count(on, "heard", "siren_wail|siren_yelp"), 1) << on;
  // Started while off, but never heard.
  EXPECT_GT(count(off, "sounds", "checkpoint"), count(on, "sounds", "checkpoint")) << off;
  EXPECT_GT(count(off, "sounds", "gear"), count(on, "sounds", "gear"));
  EXPECT_EQ(count(off, "heard", ".*"), count(on, "heard", ".*")) << off;
  EXPECT_GT(count(back, "heard", "siren_wail|siren_yelp"),
            count(off, "heard", "siren_wail|siren_yelp"));
  EXPECT_GT(count(back, "heard", "high|low"), count(off, "heard", "high|low")) << back;
}

// Level 8 at full throttle on its first straight (about 13 m/s after 112 frames), then the
// left steering button held for `steerFrames` and let go; the heading is read before the press
// and a quarter of a second after the release, when the turn has settled.
double HeadingTurnedOnLevelEight(const std::string& name, int steerFrames, Pose* after = nullptr) {
  const Played run =
      Play(name,
           "set-pref LevelSelected 8\nset-pref ConsentAccepted 1\nload-scene GamePlay\nseconds 1\n"
           "click Canvas/CutSceneButtons/Skip\nseconds 1\nclick Canvas/Objective/Go\nframes 2\n"
           "press Canvas/Hud/BikeButtons/Accelerate\nframes 112\nprint pose Bike_0\n"
           "press Canvas/Hud/BikeButtons/SteerLeft\nframes " +
               std::to_string(steerFrames) +
               "\nrelease Canvas/Hud/BikeButtons/SteerLeft\nframes 15\nprint pose Bike_0\n");
  EXPECT_EQ(run.exit, 0) << run.out;
  const std::vector<Pose> poses = run.Poses("Bike_0");
  if (poses.size() != 2u) {
    ADD_FAILURE() << run.out;
    return 0.0;
  }
  if (after) *after = poses[1];
  double turn = poses[1].euler[1] - poses[0].euler[1];
  while (turn > 180.0) turn -= 360.0;
  while (turn < -180.0) turn += 360.0;
  return -turn;  // left is a falling yaw
}

// On a 5 m deck a tap must nudge the line and a hold must take a bend without throwing the
// bike off: a 0.1 s tap turns the heading by about 2 degrees (5 with the full amount at once),
// half a second by about 17 (30).
TEST(PlayChecks, OnLevelEightATapNudgesTheHeadingAndAHoldTurnsItWithoutLeavingTheDeck) {
  Pose afterTap, afterHold;
  const double tap = HeadingTurnedOnLevelEight("steer-tap", 6, &afterTap);
  const double hold = HeadingTurnedOnLevelEight("steer-hold", 30, &afterHold);
  EXPECT_GT(tap, 0.8);
  EXPECT_LT(tap, 2.5);
  EXPECT_GT(hold, 12.0);
  EXPECT_LT(hold, 22.0);
  for (const Pose& p : {afterTap, afterHold}) {
    EXPECT_LT(std::fabs(p.position[0]), 2.3) << "within the deck's half width";
    EXPECT_GT(p.position[1], 2.5) << "on the deck";
  }
}

// Bike 0 on level 0's long deck after 3 s of full throttle, when the boost button has come up:
// two seconds of boost put it clearly ahead of two seconds without.
TEST(PlayChecks, TwoSecondsOfBoostGainAClearLead) {
  auto reached = [](bool boost) {
    const Played run = Play(boost ? "boost" : "no-boost",
                            RideLevelZero(true) + "frames 180\nprint pose Bike_0\n" +
                                (boost ? "press Canvas/Hud/BikeButtons/Boost\n" : "") +
                                "frames 120\nprint pose Bike_0\n");
    EXPECT_EQ(run.exit, 0) << run.out;
    const std::vector<Pose> poses = run.Poses("Bike_0");
    return poses.size() == 2u ? poses[1].position[2] - poses[0].position[2] : 0.0;
  };
  const double plain = reached(false);
  const double boosted = reached(true);
  EXPECT_GT(plain, 40.0);
  EXPECT_GT(boosted - plain, 5.0) << "boosted " << boosted << " m, plain " << plain << " m";
}

}  // namespace
