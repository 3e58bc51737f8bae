// MenuCameraRig: glides the menu camera between its views as the animator's transition
// parameter changes: 0 the home view of the showcase bike, 1 the mode and level selection
// over the ramp course, 2 the garage's turntable, 3 the run-up to the ramp as the level loads.
//
// The camera eases towards the view of the current value, closing `glideRate` of the gap a
// second, so a change of screen is a smooth move rather than a cut. A value outside the list
// keeps the camera where it is heading.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace content {

class MenuCameraRig : public engine::Component {
 public:
  struct View {
    engine::Vec3 position{0.0f};
    engine::Vec3 lookAt{0.0f, 0.0f, 1.0f};
  };

  engine::Ref<engine::Animator> animator;
  std::string parameter = "MMTransition";
  std::vector<View> views;
  float glideRate = 4.0f;

  void Start() override;
  void LateUpdate() override;

  // The view being glided to.
  int targetView() const { return target_; }

 private:
  void Apply();
  int ViewFromAnimator() const;

  int target_ = 0;
  View current_;
};

}  // namespace content
