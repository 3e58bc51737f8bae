// Text lines as a text widget lays them out, on ImGui's built-in font (no GPU needed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_layout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() {
    context_ = ImGui::CreateContext();
    font_ = ImGui::GetIO().Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the glyphs
  }
  ~TextLayoutTest() override { ImGui::DestroyContext(context_); }

  std::vector<std::string> Lines(const std::string& text, float wrapWidth) {
    std::vector<std::string> out;
    for (const TextLayout::Line& l : TextLayout::Break(*font_, font_->FontSize, wrapWidth, text))
      out.emplace_back(l.begin, l.end);
    return out;
  }
  float Width(const std::string& s) {
    return font_->CalcTextSizeA(font_->FontSize, FLT_MAX, 0.0f, s.c_str()).x;
  }

  ImGuiContext* context_;
  ImFont* font_;
};

TEST_F(TextLayoutTest, BreaksAtNewlinesAndBetweenWordsToFitTheWidth) {
  using Lines_ = std::vector<std::string>;
  EXPECT_EQ(Lines("Level Complete", 1000), Lines_{"Level Complete"});
  EXPECT_EQ(Lines("Level Complete\nCoins: 100", 1000), (Lines_{"Level Complete", "Coins: 100"}));
  EXPECT_EQ(Lines("a\n\nb\n", 1000), (Lines_{"a", "", "b", ""}));
  // Narrow: one word a line, with the spaces at the breaks dropped.
  const float narrow = Width("Complete") + 1.0f;
  EXPECT_EQ(Lines("Level Complete  now", narrow), (Lines_{"Level", "Complete", "now"}));
  for (const std::string& line : Lines("the quick brown fox jumps over the lazy dog", 60))
    EXPECT_LE(Width(line), 60.0f) << line;
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectIsCutBetweenCharacters) {
  const std::vector<std::string> cut = Lines("unbelievable", Width("unbe") + 0.5f);
  ASSERT_GT(cut.size(), 1u);
  std::string joined;
  for (const std::string& part : cut) joined += part;
  EXPECT_EQ(joined, "unbelievable");
  // Even narrower than a single character: one character a line, a UTF-8 one kept whole.
  const std::vector<std::string> each = Lines("\xc3\xa9t\xc3\xa9", 0.5f);
  EXPECT_EQ(each, (std::vector<std::string>{"\xc3\xa9", "t", "\xc3\xa9"}));
}

}  // namespace
