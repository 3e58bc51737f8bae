// CameraPath: a simple keyed flight for a cut-scene camera, filled by the level content.
//
// Each key is a time in seconds of game time from the path's start and a world pose; between
// keys the pose is blended linearly (position) and spherically (rotation), before the first key
// it holds the first pose and after the last the last one. When the last key is reached the
// path calls `onFinished` once (the cut-scene's end, as an animation event would).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class CameraPath : public engine::Component {
 public:
  struct Key {
    float time = 0.0f;
    engine::Vec3 position{0.0f};
    engine::Vec3 eulerAngles{0.0f};
  };

  // In increasing time order.
  std::vector<Key> keys;
  std::function<void()> onFinished;

  // The pose at `seconds`; false when there are no keys.
  bool PoseAt(float seconds, engine::Vec3& position, engine::Quat& rotation) const;
  float elapsed() const { return elapsed_; }

  void Update() override;

 private:
  float elapsed_ = 0.0f;
  bool finished_ = false;
};
