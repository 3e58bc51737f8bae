// TweenPosition: slides its object's local position from `from` to `to` over `duration`
// seconds of game time, while the component is enabled. On a widget the local x and y are the
// rect's position, so the same tween slides widgets and scene objects.
//
// A tween that reaches `to` writes it exactly and disables itself; enabling it again without a
// reset leaves it at the end. ResetToBeginning puts it back at `from` at once; PlayForward
// enables it to play on from where it is. A duration of zero or less jumps to the end on the
// next frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class TweenPosition : public Component {
 public:
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  float duration = 1.0f;

  // Adds a disabled tween to `object` (a builder or a controller setting up its widgets).
  static TweenPosition* Attach(GameObject* object, const Vec3& from, const Vec3& to,
                               float duration);

  // Progress from 0 (at `from`) to 1 (at `to`).
  float factor() const { return static_cast<float>(factor_); }
  bool finished() const { return factor_ >= 1.0; }

  void ResetToBeginning();
  void PlayForward();

  void Update() override;

 private:
  void Sample();
  double factor_ = 0.0;
};

}  // namespace engine
