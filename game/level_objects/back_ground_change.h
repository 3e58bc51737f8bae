// BackGroundChange: a two-image background that cross-fades through a list of pictures.
//
// The upper image rests for 3 s of game time, then loses `speed` alpha a second until it is
// gone, revealing the lower one; the lower picture then moves up, the lower image takes a
// random picture of `sprites` (possibly the same one) and the rest begins again. With `speed`
// 0 the first fade never ends. An empty `sprites` list keeps the lower picture as it is.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class BackGroundChange : public engine::Component {
 public:
  static constexpr float kRestSeconds = 3.0f;

  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  engine::Image* bG1 = nullptr;
  engine::Image* bG2 = nullptr;
  float speed = 0.5f;
  bool change = false;

  void Start() override;
  void Update() override;

 private:
  engine::Sequence Rest();
  void SwapPictures();
};
