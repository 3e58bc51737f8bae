// AppOptions: what the command line asked of the executable.
#pragma once

#include <cstdint>
#include <string>

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: until quit
  std::string dataDir;
  std::string script;  // automation script to run, empty for none
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string screenshot;  // write the last frame here as PNG, then quit
  bool demoScene = false;  // start in the renderer's demo course
  std::string startScene;  // start in this scene instead of the first (windowed runs)
  bool autoplay = false;   // ride `level` with the autoplay driver (headless)
  int level = 0;
  bool person = false;         // with autoplay: the driver rides with a person's limits
  std::string replay;          // play this ride file in the replay scene
  std::string importLevel;     // add the level of this code or link to MY LEVELS first
  int shareLevel = -1;         // print the code of this level of MY LEVELS
  bool startupReport = false;  // quit at the first main-menu frame that takes input, saying when
  int windowWidth = 1280;      // the window's size at start, in window units
  int windowHeight = 720;
};
