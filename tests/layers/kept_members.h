// The public data members of game/'s classes, and which of them nothing reads. The game keeps
// names that scenes, scripts and saved files were designed around even when no rule of its own
// reads them any more; each such member says so with an `RR_KEPT` comment (on its line or the
// line before), so that a member left behind by a change is found rather than kept by accident.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct PublicMember {
  std::string file;   // the header, from the repository root
  int line = 0;       // of the declaration
  std::string owner;  // the class, nested classes joined by "::"
  std::string name;
  bool kept = false;  // carries the RR_KEPT tag
};

// Every public data member declared on one line in `header`'s text, with the classes around it.
std::vector<PublicMember> PublicMembersOf(const std::string& header, const std::string& text);

// Members of game/'s headers that nothing outside their declaration reads and that do not carry
// the tag. A read is the name in its own class's header or source, or reached through `.`, `->`
// or `::` anywhere in the tree; an assignment alone is not a read. `membersRead` counts the
// members looked at, so that a scan of the wrong folder cannot pass for a clean one.
std::vector<PublicMember> UnreadUntaggedMembers(const std::filesystem::path& root,
                                                int& membersRead);

}  // namespace layers
