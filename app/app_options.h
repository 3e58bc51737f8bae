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
};
