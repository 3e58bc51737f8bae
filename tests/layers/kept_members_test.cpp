// Every public data member of game/'s classes is read somewhere, or says with RR_KEPT that it is
// kept for the scenes, scripts or saved files that were designed around its name.
#include <gtest/gtest.h>

#include <string>

#include "tests/layers/kept_members.h"

namespace {

TEST(KeptMembersTest, TheReaderFindsPublicDataMembersAndTheirTags) {
  const std::string header =
      "struct Open {\n"
      "  int plain = 0;\n"
      "  engine::GameObject* object = nullptr;  // RR_KEPT\n"
      "  // RR_KEPT: the scene names it.\n"
      "  static inline std::string key = \"Key\";\n"
      "  int afterTheKept = 0;\n"
      "  void Method(int x);\n"
      "  std::function<void(bool)> callback;\n"
      "  struct Inner {\n"
      "    float inner{1.0f};\n"
      "  };\n"
      "};\n"
      "class Closed {\n"
      "  int hidden = 0;\n"
      " public:\n"
      "  static constexpr int kShown = 3;\n"
      "  bool Ask() const { return hidden > 0; }\n"
      " private:\n"
      "  int alsoHidden_ = 0;\n"
      "};\n";
  const auto members = layers::PublicMembersOf("game/x/open.h", header);
  std::string found;
  for (const layers::PublicMember& m : members)
    found += m.owner + "::" + m.name + (m.kept ? "(kept)" : "") + " ";
  EXPECT_EQ(found,
            "Open::plain Open::object(kept) Open::key(kept) Open::afterTheKept "
            "Open::Inner::inner "
            "Closed::kShown ");
}

TEST(KeptMembersTest, EveryPublicDataMemberOfTheGameIsReadOrTagged) {
  int membersRead = 0;
  const auto unread = layers::UnreadUntaggedMembers(RAMPRIDER_SOURCE_DIR, membersRead);
  std::string report;
  for (const layers::PublicMember& m : unread)
    report += m.file + ":" + std::to_string(m.line) + ": " + m.owner + "::" + m.name +
              " is read nowhere: use it, remove it, or tag it RR_KEPT with why it stays\n";
  EXPECT_TRUE(unread.empty()) << report;
  // The game's classes have hundreds of public members: far fewer means the scan missed them.
  EXPECT_GT(membersRead, 300) << "scanned " << RAMPRIDER_SOURCE_DIR;
}

}  // namespace
