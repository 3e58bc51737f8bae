// The reader behind the kept-members test: a line scanner, not a parser. It knows enough of the
// game's header style (one declaration a line, braces of a class opening on its line) to find
// public data members; what it cannot read it leaves out rather than guess.
#include "tests/layers/kept_members.h"

#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace layers {
namespace {

constexpr std::array<std::string_view, 8> kTreeFolders = {"engine", "game",  "content", "driver",
                                                          "app",    "tests", "bench",   "fuzz"};
constexpr std::string_view kTag = "RR_KEPT";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string CodeOf(const std::string& line) {
  return line.substr(0, line.find("//"));
}

// A line holding only a comment: the tag on it is for the declaration below; a tag after
// another declaration is that one's.
bool IsCommentLine(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

bool IsSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Scope {
  std::string name;
  int bodyDepth;
  bool isPublic;
};

// The name a line declares as a data member, or "" when it declares anything else.
std::string DeclaredMember(const std::string& code) {
  static const std::regex member(
      R"(^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr\s+)?(?:const\s+)?(?:mutable\s+)?)"
      R"([A-Za-z_][\w:<>,\s\*&]*?[\s\*&]+(\w+)\s*(?:\[[^\]]*\])?\s*(?:=[^;]*|\{[^;]*\})?;)");
  static const std::regex notMember(R"(^\s*(using|friend|typedef|return|enum|class|struct)\b)");
  const std::string head = code.substr(0, code.find_first_of("={"));
  if (head.find('(') != std::string::npos || std::regex_search(code, notMember)) return "";
  std::smatch match;
  if (!std::regex_search(code, match, member)) return "";
  const std::string name = match[1].str();
  return name == "operator" ? "" : name;
}

}  // namespace

std::vector<PublicMember> PublicMembersOf(const std::string& header, const std::string& text) {
  static const std::regex opens(R"(^\s*(class|struct)\s+(\w+)\b[^;()]*\{)");
  const std::vector<std::string> lines = Lines(text);
  std::vector<PublicMember> members;
  std::vector<Scope> scopes;
  int depth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string code = CodeOf(lines[i]);
    std::smatch open;
    const bool opensClass = std::regex_search(code, open, opens);
    if (!scopes.empty() && depth == scopes.back().bodyDepth && !opensClass) {
      const std::string trimmed = std::regex_replace(code, std::regex(R"(^\s+|\s+$)"), "");
      if (trimmed == "public:" || trimmed == "private:" || trimmed == "protected:") {
        scopes.back().isPublic = trimmed == "public:";
      } else if (scopes.back().isPublic) {
        if (std::string name = DeclaredMember(code); !name.empty()) {
          std::string owner;
          for (const Scope& s : scopes) owner += (owner.empty() ? "" : "::") + s.name;
          const bool kept = lines[i].find(kTag) != std::string::npos ||
                            (i > 0 && IsCommentLine(lines[i - 1]) &&
                             lines[i - 1].find(kTag) != std::string::npos);
          members.push_back({header, static_cast<int>(i) + 1, owner, name, kept});
        }
      }
    }
    if (opensClass) scopes.push_back({open[2].str(), depth + 1, open[1].str() == "struct"});
    for (char c : code) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    while (!scopes.empty() && depth < scopes.back().bodyDepth) scopes.pop_back();
  }
  return members;
}

std::vector<PublicMember> UnreadUntaggedMembers(const std::filesystem::path& root,
                                                int& membersRead) {
  std::map<std::string, std::vector<std::string>> tree;  // path from the root -> its code lines
  for (std::string_view folder : kTreeFolders) {
    const std::filesystem::path dir = root / folder;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      std::vector<std::string> lines = Lines(ReadFile(entry.path()));
      for (std::string& line : lines) line = CodeOf(line);
      tree[std::filesystem::relative(entry.path(), root).generic_string()] = std::move(lines);
    }
  }
  // Where each identifier occurs, so that a member's reads are looked for only on its lines.
  std::map<std::string, std::vector<std::pair<const std::string*, size_t>>> occurrences;
  for (const auto& [path, lines] : tree) {
    for (size_t j = 0; j < lines.size(); ++j) {
      const std::string& line = lines[j];
      for (size_t k = 0; k < line.size();) {
        if (!(std::isalpha(static_cast<unsigned char>(line[k])) || line[k] == '_')) {
          ++k;
          continue;
        }
        size_t end = k;
        while (end < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
          ++end;
        auto& at = occurrences[line.substr(k, end - k)];
        if (at.empty() || at.back().first != &path || at.back().second != j)
          at.emplace_back(&path, j);
        k = end;
      }
    }
  }
  std::vector<PublicMember> unread;
  membersRead = 0;
  for (const auto& [path, lines] : tree) {
    if (path.rfind("game/", 0) != 0 || !path.ends_with(".h")) continue;
    for (const PublicMember& m : PublicMembersOf(path, ReadFile(root / path))) {
      ++membersRead;
      if (m.kept) continue;
      const std::string stem = path.substr(0, path.size() - 2);
      // Not followed by a lone `=`: an assignment writes the member, it does not read it.
      const std::string notWritten = R"(\b(?!\s*=[^=]))";
      const std::regex bare("\\b" + m.name + notWritten);
      const std::regex reached(R"((\.|->|::)\s*)" + m.name + notWritten);
      bool read = false;
      for (const auto& [other, j] : occurrences[m.name]) {
        if (*other == path && static_cast<int>(j) + 1 == m.line) continue;
        const bool own = *other == stem + ".h" || *other == stem + ".cpp";
        if ((read = std::regex_search(tree[*other][j], own ? bare : reached))) break;
      }
      if (!read) unread.push_back(m);
    }
  }
  return unread;
}

}  // namespace layers
