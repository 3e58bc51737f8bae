// EmptyPageNotice: shows a notice while a level grid has no entry to show (a difficulty page
// whose levels have not been made yet).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace content {

class EmptyPageNotice : public engine::Component {
 public:
  engine::Ref<engine::GameObject> grid;
  engine::Ref<engine::GameObject> notice;

  void LateUpdate() override;
};

}  // namespace content
