// UnavailableLevel: keeps a level-grid entry whose level file is missing or broken locked and
// marked, whatever the unlock counters say, so a player can never start a course that cannot
// be built. The menu unlocks entries when screens open; this holds them shut every frame.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UnavailableLevel : public engine::Component {
 public:
  engine::Button* button = nullptr;
  engine::GameObject* lockOverlay = nullptr;
  engine::GameObject* notice = nullptr;

  void LateUpdate() override { Hold(); }
  void Start() override { Hold(); }

 private:
  void Hold();
};
