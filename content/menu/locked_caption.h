// LockedCaption: hides a level entry's caption (its number, or the free arena's coin and name)
// while the entry's lock overlay is shown. The overlay is a translucent veil so the entry keeps
// its colour, and a caption under it showed through the padlock. It follows the lock, as the
// entry's stars do, rather than own a second copy of the unlocking rule.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace content {

class LockedCaption : public engine::Component {
 public:
  engine::Ref<engine::GameObject> caption;
  engine::Ref<engine::GameObject> lockOverlay;

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow();
};

}  // namespace content
