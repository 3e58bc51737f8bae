/*
 * Breaks text into lines, first at newlines and then by width within each paragraph, dropping the
 * spaces around a wrap.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Bytes in the UTF-8 character that starts with `lead`.
int Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::Break(const ImFont& font, float pixels, float wrapWidth,
                                                std::string_view text) {
  std::vector<Line> lines;
  const char* s = text.data();
  const char* const end = s + text.size();
  // The equals sign keeps empty lines at the end: "a\n" gives "a" and an empty line, and empty
  // text gives one empty line.
  while (s <= end) {
    const char* paragraphEnd = std::find(s, end, '\n');
    if (s == paragraphEnd) lines.push_back({s, s});
    for (const char* p = s; p < paragraphEnd;) {
      const char* brk =
          font.CalcWordWrapPositionA(pixels / font.FontSize, p, paragraphEnd, wrapWidth);
      // When not even one character fits, a whole one is taken anyway, so the loop moves on and no
      // UTF-8 sequence is split.
      if (brk <= p) brk = std::min(paragraphEnd, p + Utf8Length(static_cast<unsigned char>(*p)));
      const char* lineEnd = brk;
      while (lineEnd > p && lineEnd[-1] == ' ') --lineEnd;
      lines.push_back({p, lineEnd});
      p = brk;
      while (p < paragraphEnd && *p == ' ') ++p;
    }
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace engine
