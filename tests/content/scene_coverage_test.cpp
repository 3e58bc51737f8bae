// Every component class of game/ is placed by one of the real scenes: a component that no
// scene holds is one no player meets, however well its own tests pass. The classes are read
// from game/'s headers, the placed ones from the objects of the scenes as the content builds
// them (active or not: a level, a bike or a dialog waiting to be shown counts).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "content/scenes/build_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/ads/services.h"
#include "game/process_state.h"

namespace {

namespace fs = std::filesystem;

// Classes that no scene builder places with the shipped content, each with the reason. The
// app's own layers (the advertising overlay, the autoplay driver) are not components of game/.
const std::set<std::string> kNotInAScene = {
    // Put on a grid entry only when its level file is missing or broken, which no shipped
    // level is; its own test builds a grid with such an entry.
    "UnavailableLevel",
    // What the level objects see of the level's controller: an abstract base, placed as the
    // gameplay scene's Gameplay.
    "LevelInPlay",
};

// The unqualified names of the classes that derive straight from engine::Component.
std::set<std::string> ComponentClassesOfGame() {
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+engine::Component\b)");
  std::set<std::string> names;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(fs::path(RAMPRIDER_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
      names.insert((*it)[1].str());
  }
  return names;
}

std::string UnqualifiedTypeName(const engine::Component& component) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 ? demangled.get() : typeid(component).name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

class SceneCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    Services::InstallRecording();
    content::RegisterScenes(rt);
  }
  void TearDown() override {
    rt.Shutdown();
    Services::Reset();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }
  void CollectPlaced(const char* sceneName) {
    ASSERT_TRUE(rt.LoadSceneNow(sceneName)) << sceneName;
    for (const auto& object : rt.activeScene()->objects())
      for (const auto& component : object->components())
        placed.insert(UnqualifiedTypeName(*component));
  }

  engine::Runtime rt;
  std::set<std::string> placed;
};

TEST_F(SceneCoverageTest, EveryComponentOfTheGameIsPlacedByARealScene) {
  const std::set<std::string> classes = ComponentClassesOfGame();
  ASSERT_GT(classes.size(), 20u) << "the headers of game/ were not found";
  // The gameplay scene builds every level, inactive but the one played, and all four bikes.
  for (const char* name : {"Splash", "MainMenu", "GamePlay", "Replay"}) CollectPlaced(name);
  for (const std::string& name : classes) {
    if (kNotInAScene.count(name)) continue;
    EXPECT_TRUE(placed.count(name)) << name << " is placed by none of the scenes";
  }
  for (const std::string& name : kNotInAScene)
    EXPECT_TRUE(classes.count(name)) << name << " is listed as an exception but is gone";
}

}  // namespace
