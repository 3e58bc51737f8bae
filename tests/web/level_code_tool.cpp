// Prints the share code of a level file: the browser test opens the page with a link to it.
#include <cstdio>

#include "content/editor/level_code.h"
#include "content/levels/level_parser.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: level_code_tool LEVEL.json\n");
    return 2;
  }
  const content::LevelParseResult parsed = content::LevelParser::ParseFile(argv[1]);
  if (!parsed.ok()) {
    std::fprintf(stderr, "level_code_tool: %s\n", parsed.error.c_str());
    return 1;
  }
  std::printf("%s\n", content::LevelCode::Encode(*parsed.level).c_str());
  return 0;
}
