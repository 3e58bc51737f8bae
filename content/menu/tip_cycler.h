// TipCycler: shows a list of short tips one after another in a text, `period` seconds each.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace content {

class TipCycler : public engine::Component {
 public:
  std::vector<std::string> tips;
  engine::Ref<engine::Text> text;
  float period = 2.5f;

  void Update() override;
};

}  // namespace content
