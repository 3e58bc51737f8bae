// GroundSurfaces: the kinds of ground a course is built of, each named by the tag its pieces
// carry. This is the one list of those names: a level file may give a piece only one of them
// (the level reader refuses any other), and the bike's wheel effects are made from it, so the
// tyres' sound and dust always find the ground they are on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.h"

struct GroundSurface {
  std::string_view tag;
  // A ridden wheel throws a continuous trail of it (loose ground); hard ground shows only skids.
  bool continuous;
  // The colour of the trail and of a skid's spray.
  engine::Color dust;
  // Seeds the surface's own skid and roll noise, so that each ground sounds a little apart.
  uint32_t soundSeed;
};

namespace GroundSurfaces {

inline constexpr std::string_view kRoad = "Road";
inline constexpr std::string_view kGrass = "Grass";
inline constexpr std::string_view kSand = "Sand";

// Colours: grey tarmac grit, green-brown turf, pale yellow sand, each a little see-through so
// the trail thins into the air.
inline constexpr GroundSurface kAll[] = {
    {kRoad, false, {0.5f, 0.5f, 0.5f, 0.8f}, 11},
    {kSand, true, {0.8f, 0.7f, 0.4f, 0.8f}, 12},
    {kGrass, true, {0.3f, 0.5f, 0.2f, 0.8f}, 13},
};

// The surface with this tag, or nullptr when no surface has it.
const GroundSurface* Find(std::string_view tag);
// "Road, Sand, Grass": for messages that say what a name could have been.
std::string Names();

}  // namespace GroundSurfaces
