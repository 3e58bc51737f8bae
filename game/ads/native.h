// native: keeps the native-ad placement of the screen it sits on hidden. Whenever its object
// becomes active it asks the advertising service to hide native placement 2.
#pragma once

#include "engine/core/component.h"

class native : public engine::Component {
 public:
  static constexpr int kPlacement = 2;

  void OnEnable() override;
};
