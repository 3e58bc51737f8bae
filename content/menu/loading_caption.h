// LoadingCaption: names the chosen level on the menu's loading screen when it appears.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace content {

class LoadingCaption : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void OnEnable() override;
};

}  // namespace content
