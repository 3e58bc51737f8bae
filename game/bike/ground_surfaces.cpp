/*
 * Both functions walk the one constant table, so a new row reaches them unchanged; a pointer found
 * here stays valid throughout the run.
 */
#include "game/bike/ground_surfaces.h"

namespace GroundSurfaces {

const GroundSurface* Find(std::string_view tag) {
  for (const GroundSurface& surface : kAll)
    if (surface.tag == tag) return &surface;
  return nullptr;
}

std::string Names() {
  std::string names;
  for (const GroundSurface& surface : kAll) {
    if (!names.empty()) names += ", ";
    names += surface.tag;
  }
  return names;
}

}  // namespace GroundSurfaces
