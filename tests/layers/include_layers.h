// The layers of the source tree as a table, and a reader that finds every include crossing one
// the wrong way. The layers are what lets a newcomer change the game without touching the
// engine, or the scenes without touching the rules; the table is checked, not remembered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

// Why `includer` (a source path from the repository root, "game/bike/bike_control.cpp") may
// not include `included` (as written in its #include, "content/scenes/build_list.h"), or
// nothing when it may. Includes outside the repository's own folders are never a break.
std::optional<std::string> BreakOf(std::string_view includer, std::string_view included);

// Whether the table has a row of its own for `folder` ("game/bike/"), rather than leaving it to
// the row of a folder above it.
bool HasOwnRow(std::string_view folder);

struct LayerBreak {
  std::string file;  // from the repository root
  int line = 0;
  std::string included;
  std::string reason;
};

// Every include of the repository's sources that breaks a layer. `filesRead` counts the source
// files the scan looked at, so that a scan of the wrong folder cannot pass for a clean one.
std::vector<LayerBreak> ScanTree(const std::filesystem::path& root, int& filesRead);

}  // namespace layers
