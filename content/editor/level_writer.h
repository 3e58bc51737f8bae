// LevelWriter: a LevelData back to the JSON text of a level file.
//
// The editor saves and checks what it builds through this: LevelParser reads the text back to an
// equal LevelData, so a level made in the editor is a level file like any shipped one. Fields at
// their default are left out, and numbers are written in their shortest exact form, so a file
// stays small and readable.
#pragma once

#include <string>

#include "content/levels/level_data.h"

namespace content {

class LevelWriter {
 public:
  static std::string ToJson(const LevelData& level);
};

}  // namespace content
