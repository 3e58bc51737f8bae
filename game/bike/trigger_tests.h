// TriggerTests: the two contact tests that every level-object trigger uses.
//
// The bike test asks for the bike itself: the collider's own object is tagged
// "Bike" and carries the bike controller (a tagged wheel or body part without
// the controller does not count). The body test asks for anything physical: the
// collider's object or one of its ancestors has a rigid body, so a loose crate
// collects coins and trips fail zones just as the bike does.
#pragma once

class BikeControl;

namespace engine {
class Collider;
}

class TriggerTests {
 public:
  TriggerTests() = delete;

  // The bike controller of the collider's object when it passes the bike test,
  // else nullptr.
  static BikeControl* BikeOf(const engine::Collider* other);
  static bool PassesBodyTest(const engine::Collider* other);
};
