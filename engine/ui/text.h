// Text: a widget that draws a line (or lines) of text in its rect.
// The size is the font's pixel height on the reference canvas.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 28.0f;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
