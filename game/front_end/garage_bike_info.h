// GarageBikeInfo: the name and description of the bike shown in the garage, and whether the
// player owns it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}
class MainMenu;

class GarageBikeInfo : public engine::Component {
 public:
  engine::Ref<MainMenu> menu;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> owned;

  void LateUpdate() override;

  static const char* NameOf(int bike);
  static const char* DescriptionOf(int bike);
};
