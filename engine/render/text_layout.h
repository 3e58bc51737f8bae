// TextLayout: the lines a text widget draws in its rect: broken at newlines and between words
// so that each line fits the rect's width and can be aligned on its own. A word wider than the
// rect is cut (between UTF-8 characters, never inside one); spaces at a break are dropped.
// Needs only an ImGui font, not a GPU.
#pragma once

#include <string_view>
#include <vector>

#include <imgui.h>

namespace engine {

class TextLayout {
 public:
  struct Line {
    const char* begin;
    const char* end;
  };

  // The interface's typeface (Debian's fonts-dejavu-core) and the sizes it is rasterised at;
  // a text is drawn from the nearest size at or above what it needs, scaled to it.
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr float kFontSizes[] = {14, 20, 28, 40, 56, 80, 112};

  // Lines of `text` (which must outlive them) at `pixels` high within `wrapWidth` pixels.
  static std::vector<Line> Break(const ImFont& font, float pixels, float wrapWidth,
                                 std::string_view text);
};

}  // namespace engine
