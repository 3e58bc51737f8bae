// PlayerLevelEnding: how a ride of a level the player made ends, beside the level controller.
//
// When the ride's recording stops it tells the session what came of it (finished, and the time),
// so the editor can say so. A whole ride to the finish of the very course the store holds proves
// it can be finished, which is what lets it be shared. Leave() is the end dialogs' way
// back to where the ride was started from: the editor, or the MY LEVELS screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class RideRecorder;

namespace content {

class PlayerLevelEnding : public engine::Component {
 public:
  // The name of the way back's button on the end dialogs.
  static constexpr const char* kLeaveButton = "Leave";

  engine::Ref<RideRecorder> recorder;

  void Update() override;

  // Back to the editor or to MY LEVELS, whichever the ride was started from.
  static void Leave();
  // The label of that way back: "BACK TO EDITOR" or "MY LEVELS".
  static const char* LeaveLabel();
  // Its short caption under an icon: "EDITOR" or "MY LEVELS".
  static const char* LeaveCaption();

 private:
  void Record();

  bool recorded_ = false;
};

}  // namespace content
