// The windowed game on a virtual display: each screen is screenshotted by the real executable
// and must show something (not one flat colour, not black) and differ from the others.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
  }
  int DistinctColours() const {
    std::set<uint32_t> seen;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) seen.insert(At(x, y));
    return static_cast<int>(seen.size());
  }
  // Share of pixels that differ noticeably from `other`.
  double DifferenceFrom(const Picture& other) const {
    size_t differing = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(rgb[i + c]) - int(other.rgb[i + c]));
      if (d > 24) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(rgb.size() / 3);
  }
};

class RenderSmokeTest : public ::testing::Test {
 protected:
  static fs::path Dir() {
    // Kept after the run so a failure can be looked at.
    static const fs::path dir = [] {
      fs::path d = RAMPRIDER_SMOKE_DIR;
      fs::create_directories(d);
      return d;
    }();
    return dir;
  }

  // Under the sanitizer build the game's memory errors still stop it, but leak checking is
  // off: the GL driver's compiled shaders and D-Bus keep blocks to the end of the process that
  // the leak checker cannot attribute. Our own code's leaks are caught by the headless tests.
  static void SetUpTestSuite() {
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(old ? old : "") + (old ? ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  }

  // Runs the game with its own data folder; returns its exit status (-1 when it could not
  // start or did not exit) and its output.
  static int Run(const std::string& name, std::vector<std::string> args, std::string* output) {
    const fs::path log = Dir() / (name + ".log");
    args.insert(args.begin(), RAMPRIDER_BIN);
    args.insert(args.end(), {"--data-dir", (Dir() / ("data-" + name)).string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) {
      *output = std::string("cannot start ") + argv[0];
      return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs the game to a screenshot; fails the test with the game's own output if it cannot.
  static Picture Shoot(const std::string& name, std::vector<std::string> args) {
    const fs::path png = Dir() / (name + ".png");
    args.insert(args.end(), {"--screenshot", png.string()});
    Picture p;
    std::string output;
    if (const int status = Run(name, args, &output); status != 0) {
      ADD_FAILURE() << name << ": the game failed (status " << status << "):\n" << output;
      return p;
    }
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) {
      ADD_FAILURE() << name << ": no readable screenshot at " << png << "\n" << output;
      return p;
    }
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
  }
};

TEST_F(RenderSmokeTest, DemoCourseShowsSkyGroundTheBikeAndItsWidgets) {
  const Picture demo = Shoot("demo", {"--demo-scene", "--frames", "3"});
  ASSERT_EQ(demo.width, 1280);
  ASSERT_EQ(demo.height, 720);
  EXPECT_GT(demo.DistinctColours(), 500);
  // Sky above (blue ahead of red and green), the course below (not sky blue).
  const uint32_t sky = demo.At(640, 20), below = demo.At(640, 700);
  EXPECT_GT(sky & 0xff, (sky >> 16) & 0xff);
  EXPECT_NE(sky, below);
  // The accelerate pedal in the bottom right corner: a blue widget over the road.
  const uint32_t pedal = demo.At(1050, 545);
  EXPECT_GT(pedal & 0xff, 180u);
  EXPECT_LT((pedal >> 16) & 0xff, 90u);
  // The boost button cannot be pressed yet: the same blue, dimmed.
  const uint32_t boost = demo.At(110, 545);
  EXPECT_LT(boost & 0xff, (pedal & 0xff) * 3 / 4);
  // The boost bar (x 440..840 at the top) is filled to 65%: green, then the dark back.
  const uint32_t full = demo.At(460, 52), empty = demo.At(820, 52);
  EXPECT_GT((full >> 8) & 0xff, 200u);
  EXPECT_LT((empty >> 8) & 0xff, 120u);
  // The progress slider (x 490..790, 30 px above the bottom) stands at 40%: cyan, then dark.
  const uint32_t done = demo.At(520, 682), toGo = demo.At(760, 682);
  EXPECT_GT(done & 0xff, 200u);
  EXPECT_LT(toGo & 0xff, 120u);
}

TEST_F(RenderSmokeTest, TheWindowedLoopRunsItsFramesAndQuitsCleanly) {
  std::string output;
  EXPECT_EQ(Run("loop", {"--frames", "20"}, &output), 0) << output;
}

TEST_F(RenderSmokeTest, APlayersRunKeepsItsLogInTheDataFolderAndTheTerminalQuiet) {
  const fs::path logFile = Dir() / "data-quiet" / "ramprider.log";
  for (int run = 0; run < 2; ++run) {
    std::string output;
    ASSERT_EQ(Run("quiet", {"--frames", "20"}, &output), 0) << output;
    EXPECT_EQ(output.find("are kept in"), std::string::npos) << output;
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("are kept in"), std::string::npos) << text.str();
  }
  // The run before is kept beside it, nothing older.
  EXPECT_TRUE(fs::exists(fs::path(logFile) += ".1"));
  EXPECT_FALSE(fs::exists(fs::path(logFile) += ".2"));
}

// What the game says while it reads the saved progress (here: a damaged save kept aside) is in
// the log too; a second copy on the folder plays with its log on the terminal and leaves the
// running copy's log where it is.
TEST_F(RenderSmokeTest, TheLogHasTheStartsWarningsAndASecondCopyLeavesItAlone) {
  const fs::path data = Dir() / "data-second";
  const fs::path logFile = data / "ramprider.log";
  fs::remove_all(data);
  fs::create_directories(data);
  std::ofstream(data / "preferences.json") << "not the game's save";
  std::string output;
  ASSERT_EQ(Run("second", {"--frames", "20"}, &output), 0) << output;
  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string firstLog = read(logFile);
  EXPECT_NE(firstLog.find("kept aside as preferences.json.corrupt"), std::string::npos) << firstLog;

  // The first copy, headless, holds the folder while the second starts in its window.
  const fs::path script = Dir() / "hold.script";
  std::ofstream(script) << "set-pref Coins 600\nseconds 100000\n";
  std::vector<std::string> args = {RAMPRIDER_BIN, "--headless", "--data-dir",
                                   data.string(), "--script",   script.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&quiet, 1, 2);
  pid_t first = 0;
  const int spawned = posix_spawn(&first, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  // It has the folder once its first save is on disk.
  for (int i = 0; i < 400 && read(data / "preferences.json").find("600") == std::string::npos; ++i)
    usleep(50000);
  EXPECT_EQ(Run("second", {"--frames", "20"}, &output), 0) << output;
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_NE(output.find("held by another running copy"), std::string::npos) << output;
  EXPECT_EQ(read(logFile), firstLog) << "the running copy's log was replaced";
  EXPECT_FALSE(fs::exists(fs::path(logFile) += ".1"));
}

TEST_F(RenderSmokeTest, AScreenshotThatCannotBeWrittenFailsNamingTheFile) {
  std::string output;
  EXPECT_EQ(Run("unwritable", {"--screenshot", "/proc/ramprider/shot.png"}, &output), 1);
  EXPECT_NE(output.find("cannot write '/proc/ramprider/shot.png'"), std::string::npos) << output;
}

TEST_F(RenderSmokeTest, AScriptedWindowedRunKeepsWhatItSavedWhenItQuits) {
  const fs::path script = Dir() / "save.script";
  std::ofstream(script) << "set-pref Coins 4321\nframes 2\n";
  fs::remove(Dir() / "data-saved" / "preferences.json");
  const Picture shot = Shoot("saved", {"--script", script.string()});
  EXPECT_EQ(shot.width, 1280);
  std::ifstream saved(Dir() / "data-saved" / "preferences.json");
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("4321"), std::string::npos) << text.str();
}

TEST_F(RenderSmokeTest, EveryScreenOfTheGameRenders) {
  const Picture demo = Shoot("demo-reference", {"--demo-scene", "--frames", "3"});
  const Picture splash = Shoot("splash", {"--frames", "5"});
  const Picture menu = Shoot("menu", {"--start-scene", "MainMenu", "--frames", "5"});
  const Picture play = Shoot("gameplay", {"--start-scene", "GamePlay", "--frames", "30"});
  ASSERT_EQ(demo.width, 1280);
  for (const Picture* p : {&splash, &menu, &play}) {
    ASSERT_EQ(p->width, 1280);
    ASSERT_EQ(p->height, 720);
    EXPECT_GT(p->DistinctColours(), 64);
    // Each run drew its own scene, not a left-over frame of another.
    EXPECT_GT(p->DifferenceFrom(demo), 0.2);
  }
  EXPECT_GT(splash.DifferenceFrom(menu), 0.2);
  EXPECT_GT(splash.DifferenceFrom(play), 0.2);
  EXPECT_GT(menu.DifferenceFrom(play), 0.2);
}

}  // namespace
