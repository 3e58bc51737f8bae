// RiddenBike: the two questions every part of the level asks of the bike the player rides:
// its controller, and whether the attempt has crashed. A crash is either the control record's
// flag (which the level's hazards raise) or the bike's own (a fall, a flip landed short).
#pragma once

namespace engine {
class GameObject;
}

class BikeControl;
class controlHub;

class RiddenBike {
 public:
  RiddenBike() = delete;

  // The controller of `bike`, or nothing (no bike, or an object that is not one).
  static BikeControl* Control(const engine::GameObject* bike);
  static bool Crashed(const controlHub* hub, const engine::GameObject* bike);
};
