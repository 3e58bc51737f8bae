// The layer table and the include reader behind the layer test.
#include "tests/layers/include_layers.h"

#include <array>
#include <fstream>
#include <regex>

namespace layers {
namespace {

// The repository's own top-level folders: an include that starts with one of them is ours.
constexpr std::array<std::string_view, 8> kOwnFolders = {"engine/", "game/",  "content/", "driver/",
                                                         "app/",    "tests/", "bench/",   "fuzz/"};

// What a folder's sources may include of ours. The longest matching folder decides; a folder
// that is not listed (the app, the tests, the benchmarks) may include anything of ours, save
// what `kOnlyIncludedBy` keeps to a few.
struct MayInclude {
  // Folders and prefixes end in a slash, so "game/" does not match a neighbour whose name merely
  // begins with "game".
  std::string_view folder;
  std::vector<std::string_view> prefixes;
};

const std::vector<MayInclude>& MayIncludeTable() {
  static const std::vector<MayInclude> table = {
      {"engine/core/", {"engine/core/"}},
      {"engine/", {"engine/"}},
      {"game/", {"engine/", "game/"}},
      // The game's folders, each above the ones it may use: the shared records, the level
      // being played, sound, ads, the bike, the level's objects, the rides, the menus, and the
      // level's controller on top. No two may use each other.
      {"game/state/", {"engine/", "game/state/"}},
      {"game/level/", {"engine/", "game/state/", "game/level/"}},
      {"game/audio/", {"engine/", "game/state/", "game/audio/"}},
      {"game/ads/", {"engine/", "game/state/", "game/ads/"}},
      {"game/bike/", {"engine/", "game/state/", "game/level/", "game/audio/", "game/bike/"}},
      {"game/level_objects/",
       {"engine/", "game/state/", "game/level/", "game/audio/", "game/bike/",
        "game/level_objects/"}},
      {"game/ride/",
       {"engine/", "game/state/", "game/level/", "game/audio/", "game/bike/", "game/ride/"}},
      {"game/front_end/",
       {"engine/", "game/state/", "game/level/", "game/audio/", "game/ads/", "game/bike/",
        "game/ride/", "game/front_end/"}},
      {"game/level_play/",
       {"engine/", "game/state/", "game/level/", "game/audio/", "game/ads/", "game/bike/",
        "game/level_objects/", "game/ride/", "game/front_end/", "game/level_play/"}},
      {"content/", {"engine/", "game/", "content/"}},
      {"driver/", {"engine/", "game/", "driver/"}},
  };
  return table;
}

// Folders of ours that only a few others may include.
struct OnlyIncludedBy {
  std::string_view folder;
  std::vector<std::string_view> includers;
  std::string_view why;
};

const std::vector<OnlyIncludedBy>& OnlyIncludedByTable() {
  static const std::vector<OnlyIncludedBy> table = {
      {"engine/render/",
       {"engine/render/", "app/", "tests/render/", "bench/"},
       "the renderer and window are the app's alone"},
  };
  return table;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal
  // instead of failing.
  return text.substr(0, prefix.size()) == prefix;
}

bool IsOurs(std::string_view included) {
  for (std::string_view folder : kOwnFolders)
    if (StartsWith(included, folder)) return true;
  return false;
}

// Null means that no row matches and the first table sets no limit. For "engine/core/scene.cpp"
// both "engine/core/" and "engine/" match and the longer wins whatever the order of the rows, so
// the core may not include "engine/physics/physics.h" though the rest of the engine may.
const MayInclude* RuleFor(std::string_view includer) {
  const MayInclude* best = nullptr;
  for (const MayInclude& rule : MayIncludeTable())
    if (StartsWith(includer, rule.folder) && (!best || rule.folder.size() > best->folder.size()))
      best = &rule;
  return best;
}

// The reason names the row and all it allows: "engine/ui/button.h" including a header of
// "content/" gives "engine/ may include only engine/".
std::optional<std::string> BreakOfMayInclude(std::string_view includer, std::string_view included) {
  const MayInclude* rule = RuleFor(includer);
  if (!rule) return std::nullopt;
  for (std::string_view prefix : rule->prefixes)
    if (StartsWith(included, prefix)) return std::nullopt;
  std::string allowed;
  for (std::string_view prefix : rule->prefixes)
    allowed += (allowed.empty() ? "" : ", ") + std::string(prefix);
  return std::string(rule->folder) + " may include only " + allowed;
}

// Judges from the included side, which the first table cannot do: its "game/" row allows all of
// "engine/", yet "engine/render/draw_queue.h" is refused to a game source here. The first row
// whose folder holds the included path decides.
std::optional<std::string> BreakOfOnlyIncludedBy(std::string_view includer,
                                                 std::string_view included) {
  for (const OnlyIncludedBy& rule : OnlyIncludedByTable()) {
    if (!StartsWith(included, rule.folder)) continue;
    for (std::string_view allowed : rule.includers)
      if (StartsWith(includer, allowed)) return std::nullopt;
    return std::string(rule.folder) + " is not for " + std::string(includer) + ": " +
           std::string(rule.why);
  }
  return std::nullopt;
}

bool IsSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

void ScanFile(const std::filesystem::path& root, const std::filesystem::path& file,
              std::vector<LayerBreak>& breaks) {
  // Accepts quotes and angle brackets, with blanks around the hash, and captures the path between
  // them. The match is tied to the start of the line, so an include behind // is not counted.
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  // Both tables are matched as text prefixes, so the path has to start at the root and use forward
  // slashes on every platform.
  const std::string includer = std::filesystem::relative(file, root).generic_string();
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (text.find("include") == std::string::npos) continue;  // most lines; the regex is slow
    if (!std::regex_search(text, match, include)) continue;
    if (auto reason = BreakOf(includer, match[1].str()))
      breaks.push_back({includer, line, match[1].str(), *reason});
  }
}

}  // namespace

bool HasOwnRow(std::string_view folder) {
  for (const MayInclude& rule : MayIncludeTable())
    if (rule.folder == folder) return true;
  return false;
}

std::optional<std::string> BreakOf(std::string_view includer, std::string_view included) {
  // Outside headers leave here. Without this the first table would refuse <vector> to the engine,
  // since it starts with none of the allowed prefixes.
  if (!IsOurs(included)) return std::nullopt;
  // An include that breaks both tables is reported once, with the reason from the includer's own
  // row.
  if (auto reason = BreakOfMayInclude(includer, included)) return reason;
  return BreakOfOnlyIncludedBy(includer, included);
}

std::vector<LayerBreak> ScanTree(const std::filesystem::path& root, int& filesRead) {
  std::vector<LayerBreak> breaks;
  filesRead = 0;
  for (std::string_view folder : kOwnFolders) {
    const std::filesystem::path dir = root / folder;
    // The directory iterator throws on a folder that does not exist, so a missing one is passed
    // over.
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      ScanFile(root, entry.path(), breaks);
      ++filesRead;
    }
  }
  return breaks;
}

}  // namespace layers
