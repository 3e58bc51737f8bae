// Checkpoint passes, the handler's reveals, the counter and reset points, on the fixture level
// with the fixture bike ridden through the gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/fx/minimap_marker.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/level_objects/check_point_handler.h"
#include "game/level_objects/checkpoint.h"
#include "game/bike/reset_check_point.h"
#include "game/level_play/gameplay.h"
#include "game/state/saved_state.h"
#include "tests/level_objects/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Writes down every raise of the two checkpoint events with Gameplay's count at that moment.
class EventLog : public engine::Component {
 public:
  // One entry per raise, in the order the raises happened, such as "next 0": which event it was,
  // then the count the listener saw.
  std::vector<std::string> raised;
  // The events belong to the Checkpoint class, not to one object, so what is added here has to be
  // removed in OnDisable with the same object and method. A pair left behind would still name this
  // log after it is gone.
  void OnEnable() override {
    Checkpoint::NextCheckPointActive.Add(this, &EventLog::Next);
    Checkpoint::OnparticlesEmission.Add(this, &EventLog::Particles);
  }
  void OnDisable() override {
    Checkpoint::NextCheckPointActive.Remove(this, &EventLog::Next);
    Checkpoint::OnparticlesEmission.Remove(this, &EventLog::Particles);
  }

 private:
  // Reads the count while the event is being raised, so the text shows whether a raise came before
  // or after the pass was counted.
  int Count() const { return Gameplay::gameplayInstance->currentCheckPoint; }
  void Next() { raised.push_back("next " + std::to_string(Count())); }
  void Particles() { raised.push_back("finish " + std::to_string(Count())); }
};

// The marker is used without a null check, so the gate handed in must carry a MinimapMarker.
bool MarkerShown(const Checkpoint* gate) {
  return gate->GetComponent<engine::MinimapMarker>()->isShown();
}

using CheckpointTest = LevelFixture;

TEST_F(CheckpointTest, GatesArePassedInOrderAndCounted) {
  EventLog* events = nullptr;
  // The log is created while the level is being loaded, so it is already listening when the first
  // gate is passed.
  Load([&](engine::Scene& scene) { events = scene.CreateObject("Log")->AddComponent<EventLog>(); });
  StartLevel();
  Gameplay& gp = *s.gameplay;
  EXPECT_EQ(CounterText(), "0 / 3");
  EXPECT_TRUE(Active(s.gates[0]->gameObject()));
  EXPECT_FALSE(Active(s.gates[1]->gameObject()));
  EXPECT_FALSE(Active(s.gates[2]->gameObject()));

  struct Stage {
    const char* counter;
    int passed;
  };
  const Stage stages[] = {{"1 / 3", 1}, {"2 / 3", 2}, {"3 / 3", 3}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    PassGate(i);
    EXPECT_EQ(CounterText(), stages[i].counter);
    EXPECT_EQ(gp.currentCheckPoint, stages[i].passed);
    // The revealed index runs one ahead of the gate just passed: 1 after gate 0, and 3 after gate
    // 2. That last value is one past the end of the three gates, so it cannot be used as a gate
    // index unchecked.
    EXPECT_EQ(s.handler->revealedIndex(), i + 1);
    EXPECT_FALSE(MarkerShown(s.gates[i]));
    // The finish has no gate after it. For i = 2 the checks inside would read s.gates[3], and the
    // finish is also expected to stay active where the earlier gates are hidden.
    if (i < 2) {
      EXPECT_FALSE(Active(s.gates[i]->gameObject()));
      EXPECT_TRUE(Active(s.gates[i + 1]->gameObject()));
      EXPECT_TRUE(MarkerShown(s.gates[i + 1]));
    }
  }
  // The finish stays up; the level is complete by the frame after the pass.
  EXPECT_TRUE(Active(s.gates[2]->gameObject()));
  EXPECT_TRUE(gp.levels[0].objectiveCompleted);
  // Both events carry the count from before the pass, so passing gate i logs "next i". The finish
  // raises the two of them, "next" first, while the count is still 2; counting before raising
  // would turn these into 1, 2, 3 and 3.
  EXPECT_EQ(events->raised, (std::vector<std::string>{"next 0", "next 1", "next 2", "finish 2"}));
}

TEST_F(CheckpointTest, ReenteringTheFinishRepeatsTheWholePass) {
  EventLog* events = nullptr;
  Load([&](engine::Scene& scene) { events = scene.CreateObject("Log")->AddComponent<EventLog>(); });
  StartLevel();
  for (int i = 0; i < 3; ++i) PassGate(i);
  // Forgets the three ordinary passes, so that the log below holds the repeated one alone.
  events->raised.clear();
  PassGate(2);
  // The count is not capped at the number of gates: it goes from 3 to 4, while the text on screen
  // stays at "3 / 3".
  EXPECT_EQ(s.gameplay->currentCheckPoint, 4);
  EXPECT_EQ(CounterText(), "3 / 3");
  EXPECT_EQ(events->raised, (std::vector<std::string>{"next 3", "finish 3"}));
}

// The bike crosses off to one side and turned away from the course; what is kept is the gate's
// place on the road and the course's way through it, so a resume faces on along the course.
TEST_F(CheckpointTest, PassSavesTheGatesPlaceOneUnitHigherFacingAlongTheCourse) {
  Load();
  StartLevel();
  // The pitch of 10 and the heading of 30 are there to be absent later: the saved angles below
  // must come out as zero, which they would not if they were copied from the bike.
  s.bike.root->transform()->SetEulerAngles({10.0f, 30.0f, 0.0f});
  PlaceBike({1.5f, 0.45f, kGateZ[0]}, 1);
  // Stops the test if the gate was missed, since the saved place would then say nothing about a
  // pass.
  ASSERT_EQ(s.gameplay->currentCheckPoint, 1);
  const Vec3 gate = s.gates[0]->transform()->position();
  const Vec3 saved = s.gameplay->savedTransform->position();
  EXPECT_NEAR(glm::length(saved - (gate + Vec3(0.0f, 1.0f, 0.0f))), 0.0f, 1e-4f);
  const Vec3 facing = s.gameplay->savedTransform->eulerAngles();
  EXPECT_NEAR(facing.x, 0.0f, 1e-3f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
  EXPECT_NEAR(facing.z, 0.0f, 1e-3f);
  // The reset position is the gate's own, without the unit of height added to the saved transform,
  // so the two must not be swapped or merged.
  EXPECT_EQ(s.gameplay->resetPosition, gate);
  EXPECT_FLOAT_EQ(s.gameplay->resetHeading, 0.0f);
}

TEST_F(CheckpointTest, ResumeFromASavedGateRevealsTheGateAfterItAndTheLevelCanBeFinished) {
  // The flag and the saved values are written before Load, so they are in place when the level
  // comes up.
  Gameplay::loadFromCheckpoint = true;
  SavedState::Write(SavedState::CheckPointNumber, 1);
  // Two units beyond the gate, so that the position check below can tell a resume at the saved
  // place from one at the gate itself.
  SavedState::Write(SavedState::PosZ, kGateZ[0] + 2.0f);
  SavedState::Write(SavedState::PosY, 1.0f);
  Load();
  Frame();
  s.camera->StartCam();
  Gameplay& gp = *s.gameplay;
  // No gate has been passed in this run; the 1 comes from the saved number. It is also the index
  // of the next gate to show, which is why gate 1 is up and gate 0 is not.
  EXPECT_EQ(gp.currentCheckPoint, 1);
  EXPECT_FALSE(Active(s.gates[0]->gameObject()));
  EXPECT_TRUE(Active(s.gates[1]->gameObject()));
  EXPECT_FALSE(Active(s.gates[2]->gameObject()));
  EXPECT_NEAR(s.bike.root->transform()->position().z, kGateZ[0] + 2.0f, 0.05f);

  PassGate(1);
  EXPECT_EQ(gp.currentCheckPoint, 2);
  EXPECT_EQ(s.handler->revealedIndex(), 2);
  EXPECT_FALSE(Active(s.gates[0]->gameObject()));  // a passed gate does not come back
  EXPECT_FALSE(Active(s.gates[1]->gameObject()));
  EXPECT_TRUE(Active(s.gates[2]->gameObject()));
  EXPECT_TRUE(MarkerShown(s.gates[2]));
  EXPECT_EQ(CounterText(), "2 / 3");
  PassGate(2);
  EXPECT_TRUE(gp.levels[0].objectiveCompleted);
}

TEST_F(CheckpointTest, CountOutsideTheGateListRevealsNothing) {
  // The count can come from a saved snapshot, so it is not trusted to index the gates.
  Load();
  StartLevel();
  // One count below the list, one just past its last index (three gates, so 2 is the last) and one
  // well past it.
  for (int count : {-4, 3, 7}) {
    SCOPED_TRACE(count);
    s.gameplay->currentCheckPoint = count;
    // A pass can switch its gate off, so the gate is put back before each count is tried.
    s.gates[0]->gameObject()->SetActive(true);
    s.gates[0]->Pass();
    // The pass is still counted when there is nothing to reveal: -4 becomes -3, and 3 becomes 4.
    EXPECT_EQ(s.gameplay->currentCheckPoint, count + 1);
    EXPECT_FALSE(Active(s.gates[1]->gameObject()));
  }
}

TEST_F(CheckpointTest, LatestResetPointEnteredWinsAndGatesLeaveItAlone) {
  ResetCheckPoint* second = nullptr;
  GameObject* fakeBike = nullptr;
  Load([&](engine::Scene& scene) {
    GameObject* o = scene.CreateObject("SecondReset");
    // Off to the side of the course. The box of 4 units reaches from x = 18 to 22, so the bike
    // gets into it by being placed there.
    o->transform()->SetPosition({20.0f, 1.0f, 0.0f});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({4.0f, 4.0f, 4.0f});
    box->SetIsTrigger(true);
    second = o->AddComponent<ResetCheckPoint>();
    // Tagged like the bike but without its controller.
    fakeBike = scene.CreateObject("FakeBike");
    fakeBike->SetTag("Bike");
    fakeBike->transform()->SetPosition({-20.0f, 1.0f, 0.0f});
    fakeBike->AddComponent<engine::BoxCollider>();
    fakeBike->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  });
  StartLevel();
  BikeControl& bike = *s.bike.control;
  EXPECT_FALSE(bike.currentResetCheckPoint);
  PlaceBike({0.0f, 0.45f, kResetZ});
  EXPECT_EQ(bike.currentResetCheckPoint.get(), s.resetPoint);
  PlaceBike({20.0f, 0.45f, 0.0f});
  EXPECT_EQ(bike.currentResetCheckPoint.get(), second);
  PassGate(0);
  EXPECT_EQ(bike.currentResetCheckPoint.get(), second);
  // Going back to the first point makes it current again: what counts is the latest entry, not how
  // far along the course a point lies, and a point is not used up by one visit.
  PlaceBike({0.0f, 0.45f, kResetZ});
  EXPECT_EQ(bike.currentResetCheckPoint.get(), s.resetPoint);

  // Puts the tagged body in the middle of the second point's box. Had the tag alone been enough to
  // change the bike's reset point, it would now be `second`.
  fakeBike->transform()->SetPosition({20.0f, 1.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(bike.currentResetCheckPoint.get(), s.resetPoint);
}

}  // namespace
