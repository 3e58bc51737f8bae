// The smallest player level the editor's tests ride: a straight road of 100 m with two gates,
// the second the finish, over a fall zone.
#pragma once

#include <string>

#include "content/levels/level_data.h"

inline content::LevelData StraightRoad(int number, const std::string& name = "Straight") {
  using content::LevelData;
  LevelData level;
  level.number = number;
  level.name = name;
  level.time = 60.0f;
  level.start.position = {0.0f, 0.6f, 0.0f};
  LevelData::Piece road;
  road.pose.position = {0.0f, -0.5f, 40.0f};
  road.size = {8.0f, 1.0f, 100.0f};
  road.surface = "Road";
  level.pieces.push_back(road);
  for (float z : {30.0f, 70.0f}) level.checkpoints.push_back({{{0.0f, 1.5f, z}, {}}, {8, 3, 2}});
  level.fallZones.push_back({{{0.0f, -10.0f, 40.0f}, {}}, {200, 2, 300}});
  return level;
}
