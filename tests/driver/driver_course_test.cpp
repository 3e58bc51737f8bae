// The autoplay driver on small courses built here: a raised road with turns, a ramp over a gap
// and four gates; a wall between the bike and its gate; a start with the bike's nose against a
// wall; a start just short of a swinging hammer on a narrow deck. The gates are a stand-in trigger
// that counts the pass on Gameplay and shows the next gate, which is all the driver ever looks at.
// Each run prints its figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/bikes/bike_builder.h"
#include "driver/autoplay_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/ads/services.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/level_objects/hammer_hit.h"
#include "game/level_objects/hammer_swing.h"
#include "game/level_play/gameplay.h"
#include "game/process_state.h"
#include "game/state/game_constants.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A gate of the test course: the bike entering it counts the pass and shows the next gate.
class TestGate : public engine::Component {
 public:
  Gameplay* gameplay = nullptr;
  void OnTriggerEnter(engine::Collider* other) override {
    if (!other || other->gameObject()->tag() != GameConstants::PlayerTag) return;
    engine::Transform* parent = transform()->parent();
    int index = 0;
    while (parent->GetChild(index) != transform()) ++index;
    ++gameplay->currentCheckPoint;
    if (index + 1 < parent->childCount()) {
      parent->GetChild(index + 1)->gameObject()->SetActive(true);
      gameObject()->SetActive(false);
    }
  }
};

Vec3 Along(float yaw) {
  return Vec3(std::sin(yaw * engine::kDegToRad), 0.0f, std::cos(yaw * engine::kDegToRad));
}

struct Course {
  Vec3 start{0.0f, 0.75f, 0.0f};
  float startYaw = 0.0f;
  std::function<void(engine::Scene&)> build;
  std::vector<std::pair<Vec3, float>> gates;  // position on the road and the road's heading
};

class DriverCourse : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    ResetProcessState();
    engine::Log::SetConsoleEnabled(false);
    Services::InstallRecording();
  }
  void TearDown() override {
    runtime.reset();
    ResetProcessState();
    engine::Log::SetConsoleEnabled(true);
  }

  // A static box whose top face is at the given centre's height (`top`), turned by `yaw`
  // and tilted by `pitch`.
  static GameObject* Slab(engine::Scene& scene, Vec3 topCenter, Vec3 size, float yaw,
                          float pitch = 0.0f) {
    GameObject* o = scene.CreateObject("Road");
    o->SetTag("street");
    o->transform()->SetEulerAngles(Vec3(pitch, yaw, 0.0f));
    o->transform()->SetPosition(topCenter - o->transform()->up() * (size.y * 0.5f));
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  // A straight road from `a` along `yaw` for `length` metres, 8 m wide, with a pad at its end
  // so that the next piece joins without a seam.
  static Vec3 Road(engine::Scene& scene, Vec3 a, float yaw, float length) {
    Vec3 b = a + Along(yaw) * length;
    Slab(scene, (a + b) * 0.5f, Vec3(8.0f, 1.0f, length), yaw);
    Slab(scene, b, Vec3(8.0f, 1.0f, 8.0f), yaw);
    return b;
  }
  static Vec3 Ramp(engine::Scene& scene, Vec3 lip, float yaw, float rise, float run) {
    const float pitch = std::atan2(rise, run) * engine::kRadToDeg;
    Vec3 foot = lip - Along(yaw) * run;
    Vec3 mid = (foot + lip) * 0.5f + Vec3(0.0f, rise * 0.5f, 0.0f);
    Slab(scene, mid, Vec3(8.0f, 1.0f, std::hypot(rise, run)), yaw, -pitch);
    return lip + Vec3(0.0f, rise, 0.0f);
  }

  void Load(const Course& course) {
    runtime = std::make_unique<engine::Runtime>();
    runtime->AddScene("GamePlay", [this, course](engine::Scene& scene) { Build(scene, course); });
    ASSERT_TRUE(runtime->LoadSceneNow(0));
  }

  void Build(engine::Scene& scene, const Course& course) {
    GameObject* gp = scene.CreateObject("GamePlay");
    gameplay = gp->AddComponent<Gameplay>();
    gameplay->savedTransform = scene.CreateObject("Saved")->transform();

    Gameplay::Level level;
    level.levelObject = scene.CreateObject("Level");
    GameObject* start = scene.CreateObject("Start", level.levelObject->transform());
    start->transform()->SetPosition(course.start);
    start->transform()->SetEulerAngles(Vec3(0.0f, course.startYaw, 0.0f));
    start->SetTag(Gameplay::kStartPositionTag);
    level.startingLocation = start->transform();
    level.checkPoints = scene.CreateObject("CheckPoints", level.levelObject->transform());
    for (auto [where, yaw] : course.gates) {
      GameObject* g = scene.CreateObject("Gate", level.checkPoints->transform());
      g->transform()->SetPosition(where + Vec3(0.0f, 2.0f, 0.0f));
      g->transform()->SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
      auto* box = g->AddComponent<engine::BoxCollider>();
      box->SetSize(Vec3(10.0f, 4.0f, 1.0f));
      box->SetIsTrigger(true);
      g->AddComponent<TestGate>()->gameplay = gameplay;
    }
    gameplay->levels = {level};
    if (course.build) course.build(scene);

    content::BikeBuildOptions options;
    options.position = course.start;
    options.yaw = course.startYaw;
    bike = content::BuildBike(scene, options);
    bike.root->SetActive(false);
    gameplay->Bikes = {bike.root};

    GameObject* cam = scene.CreateObject("MainCamera");
    cam->AddComponent<engine::Camera>();
    camera = cam->AddComponent<BikeCamera>();
    camera->motorBikes = {bike.root};
    camera->gamePlay = gp;
    BuildWidgets(scene);
    scene.CreateObject("Driver")->AddComponent<AutoplayDriver>();
  }

  engine::Button* Widget(engine::Scene& scene, const char* name, engine::Transform* parent) {
    return scene.CreateObject(name, parent)->AddComponent<engine::Button>();
  }

  void BuildWidgets(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* buttons = scene.CreateObject("BikeButtons", canvas->transform());
    gameplay->BikeButtons = buttons;
    BikeCamera* c = camera;
    auto hold = [&](const char* name, std::function<void()> down, std::function<void()> up) {
      engine::Button* b = Widget(scene, name, buttons->transform());
      b->onPress.AddListener(std::move(down));
      b->onRelease.AddListener(std::move(up));
      return b;
    };
    // Two steering buttons share one steering value: letting one go while the other is held
    // keeps the other's direction.
    auto steer = [this, c] { c->BikeSteer(static_cast<float>(rightHeld - leftHeld)); };
    hold(
        "Accelerate", [c] { c->BikeAccelForward(1.0f); }, [c] { c->BikeAccelForward(0.0f); });
    hold(
        "Brake", [c] { c->BikeAccelBack(-1.0f); }, [c] { c->BikeAccelBack(0.0f); });
    hold(
        "SteerLeft",
        [this, steer] {
          leftHeld = 1;
          steer();
        },
        [this, steer] {
          leftHeld = 0;
          steer();
        });
    hold(
        "SteerRight",
        [this, steer] {
          rightHeld = 1;
          steer();
        },
        [this, steer] {
          rightHeld = 0;
          steer();
        });
    hold(
        "HandBrake", [c] { c->BikeHandBrake(true); }, [c] { c->BikeHandBrake(false); });
    // The game resets on the lift of a whole press, as a click.
    engine::Button* reset = resetButton = Widget(scene, "Reset", buttons->transform());
    reset->onClick.AddListener([this] { ++resetTaps; });
    reset->onPress.AddListener([this] { resetDownAt = engine::Time::frameCount(); });
    reset->onRelease.AddListener([this] {
      longestResetPress =
          std::max(longestResetPress, static_cast<int>(engine::Time::frameCount() - resetDownAt));
    });
    GameObject* nos = scene.CreateObject("Nos", canvas->transform());
    engine::Button* boost = nos->AddComponent<engine::Button>();
    boost->onPress.AddListener([c] { c->BikeShift(true); });
    boost->onRelease.AddListener([c] { c->BikeShift(false); });
    camera->BikeUI.NosButton = nos;

    GameObject* skip = scene.CreateObject("SkipCutScene", canvas->transform());
    skip->AddComponent<engine::Button>()->onClick.AddListener([this, skip] {
      skip->SetActive(false);
      gameplay->HideAllCheckPoints();
      camera->ResetTarget();
    });
    gameplay->CutSceneButton = skip;
    GameObject* objective = scene.CreateObject("Objective", canvas->transform());
    objective->SetActive(false);
    Widget(scene, "Close", objective->transform())->onClick.AddListener([this] {
      gameplay->HideObjectiveDialog();
    });
    gameplay->dialogs.levelObjective = objective;
  }

  AutoplayDriver* driver() const {
    return runtime->activeScene()->FindObjectOfType<AutoplayDriver>();
  }
  int gates() const { return gameplay->levels[0].checkPoints->transform()->childCount(); }

  // Rides until every gate is passed, the bike falls off or `maxSeconds` of game time pass;
  // returns the game seconds it took.
  double Ride(double maxSeconds) {
    double seconds = 0.0;
    lowest = 1e9f;
    while (gameplay->currentCheckPoint < gates() && seconds < maxSeconds) {
      runtime->Frame(kFrame);
      seconds += kFrame * engine::Time::timeScale();
      lowest = std::min(lowest, bike.root->transform()->position().y);
      if (getenv("DRIVER_TRACE") &&
          engine::Time::frameCount() % (getenv("DRIVER_FINE") ? 3 : 15) == 0) {
        Vec3 p = bike.root->transform()->position();
        std::printf("t=%.2f p=(%.1f %.1f %.1f) yaw=%.1f v=%.1f bikev=%.1f cp=%d ts=%.2f %s\n",
                    seconds, p.x, p.y, p.z, bike.root->transform()->eulerAngles().y,
                    driver()->speed(), bike.control->speed, gameplay->currentCheckPoint,
                    engine::Time::timeScale(), driver()->Status().c_str());
      }
      if (lowest < -5.0f) break;
    }
    return seconds;
  }

  void Report(const char* what, double value) { std::printf("[driver] %s: %.2f\n", what, value); }

  std::unique_ptr<engine::Runtime> runtime;
  Gameplay* gameplay = nullptr;
  BikeCamera* camera = nullptr;
  content::BikeBuild bike;
  int leftHeld = 0, rightHeld = 0;
  int resetTaps = 0;
  engine::Button* resetButton = nullptr;
  uint64_t resetDownAt = 0;
  int longestResetPress = 0;  // frames
  float lowest = 0.0f;
};

// A road with a turn one way, a turn back, a ramp over an eight-metre gap and a landing deck;
// run with the turns both ways, so that a steering sign slip shows.
class DriverOnRoad : public DriverCourse, public ::testing::WithParamInterface<float> {};

TEST_P(DriverOnRoad, RidesThroughEveryGateToTheFinishWithoutFallingOff) {
  const float turn = GetParam();
  Course course;
  Vec3 a(0.0f), b, c, d;
  b = a + Along(0.0f) * 100.0f;
  c = b + Along(turn) * 80.0f;
  d = c + Along(0.0f) * 70.0f;
  course.gates = {{a + Along(0.0f) * 80.0f, 0.0f},
                  {b + Along(turn) * 60.0f, turn},
                  {d + Along(0.0f) * 30.0f, 0.0f},
                  {d + Along(0.0f) * 70.0f, 0.0f}};
  course.build = [&, a, b, c, d](engine::Scene& scene) {
    Road(scene, a - Along(0.0f) * 10.0f, 0.0f, 110.0f);
    Road(scene, b, turn, 80.0f);
    Road(scene, c, 0.0f, 60.0f);
    Ramp(scene, c + Along(0.0f) * 70.0f, 0.0f, 2.0f, 10.0f);
    Road(scene, d + Along(0.0f) * 8.0f, 0.0f, 90.0f);
  };
  Load(course);
  double seconds = Ride(120.0);
  Report("seconds to the finish", seconds);
  Report("lowest height of the bike", lowest);
  EXPECT_EQ(gameplay->currentCheckPoint, gates());
  EXPECT_GT(lowest, -1.0f) << "stayed on the road";
  EXPECT_TRUE(driver()->skippedCutScene());
  EXPECT_TRUE(driver()->closedObjective());
  EXPECT_TRUE(driver()->problem().empty()) << driver()->problem();
}

INSTANTIATE_TEST_SUITE_P(TurnsBothWays, DriverOnRoad, ::testing::Values(40.0f, -40.0f));

// A long straight run-up to a ramp over a gap: held flat out the bike would reach the lip far
// too fast to land, so the rider eases off to a speed it lands from, lets go of the bars in the
// air (he knows he is flying) and rides on through the gates beyond.
TEST_F(DriverCourse, EasesOffBeforeAJumpAtTheEndOfALongRunUp) {
  const float lipZ = 260.0f;
  Course course;
  course.gates = {{Vec3(0.0f, 0.0f, lipZ + 40.0f), 0.0f}, {Vec3(0.0f, 0.0f, lipZ + 90.0f), 0.0f}};
  course.build = [lipZ](engine::Scene& scene) {
    Road(scene, Vec3(0.0f, 0.0f, -10.0f), 0.0f, lipZ - 3.0f);
    Ramp(scene, Vec3(0.0f, 0.0f, lipZ), 0.0f, 2.5f, 13.0f);
    Road(scene, Vec3(0.0f, 0.0f, lipZ + 7.0f), 0.0f, 120.0f);
  };
  Load(course);
  float lipSpeed = -1.0f, fastest = 0.0f;
  bool flew = false;
  lowest = 1e9f;
  for (double seconds = 0.0; gameplay->currentCheckPoint < gates() && seconds < 60.0;
       seconds += kFrame * engine::Time::timeScale()) {
    runtime->Frame(kFrame);
    const Vec3 p = bike.root->transform()->position();
    lowest = std::min(lowest, p.y);
    fastest = std::max(fastest, driver()->speed());
    if (lipSpeed < 0.0f && p.z >= lipZ) lipSpeed = driver()->speed();
    flew |= driver()->Status().find("flying") != std::string::npos;
    if (lowest < -5.0f) break;
  }
  Report("fastest on the run-up", fastest);
  Report("speed at the lip", lipSpeed);
  EXPECT_GT(fastest, driver()->tuning.jumpSpeed + 20.0f)
      << "the run-up is long enough to go faster";
  EXPECT_LT(lipSpeed, driver()->tuning.jumpSpeed + 20.0f);
  EXPECT_GT(lipSpeed, driver()->tuning.jumpSpeed - 25.0f) << "and not crawling over the gap";
  EXPECT_TRUE(flew);
  EXPECT_EQ(gameplay->currentCheckPoint, gates());
  EXPECT_GT(lowest, -1.0f) << "landed on the deck";
}

// An open square with a wall in it; the gate is at (gateX, gateZ).
Course Square(Vec3 wallCenter, Vec3 wallSize, Vec3 gate) {
  Course course;
  course.gates = {{gate, 0.0f}};
  course.build = [wallCenter, wallSize](engine::Scene& scene) {
    GameObject* pad = scene.CreateObject("Pad");
    pad->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    pad->AddComponent<engine::BoxCollider>()->SetSize(Vec3(120.0f, 1.0f, 120.0f));
    GameObject* wall = scene.CreateObject("Wall");
    wall->transform()->SetPosition(wallCenter);
    wall->AddComponent<engine::BoxCollider>()->SetSize(wallSize);
  };
  return course;
}

TEST_F(DriverCourse, SteersRoundAWallBetweenItAndTheGate) {
  Load(Square(Vec3(0.0f, 1.0f, 14.0f), Vec3(10.0f, 2.0f, 1.0f), Vec3(0.0f, 0.0f, 40.0f)));
  double seconds = Ride(30.0);
  Report("seconds round the wall", seconds);
  EXPECT_EQ(gameplay->currentCheckPoint, 1);
  EXPECT_EQ(driver()->stalls(), 0) << "saw the wall in time";
}

TEST_F(DriverCourse, BacksOffWhenItsNoseIsAgainstAWallAndThenFindsTheGate) {
  Load(Square(Vec3(0.0f, 1.0f, 2.0f), Vec3(40.0f, 2.0f, 1.0f), Vec3(-25.0f, 0.0f, -10.0f)));
  double seconds = Ride(40.0);
  Report("seconds from the wall to the gate", seconds);
  Report("stalls", driver()->stalls());
  EXPECT_EQ(gameplay->currentCheckPoint, 1);
  EXPECT_GE(driver()->stalls(), 1);
}

// Walled in close on every side, a rider with a person's hands stalls against the walls
// forwards and back and, as a stuck player does, taps RESET: a whole press and its lift, late
// as his hands are, not a wish that never lands.
TEST_F(DriverCourse, APersonBoxedInTapsResetOnceBackingOffHasNotFreedTheBike) {
  Course pen;
  pen.gates = {{Vec3(0.0f, 0.0f, 40.0f), 0.0f}};
  pen.build = [](engine::Scene& scene) {
    GameObject* pad = scene.CreateObject("Pad");
    pad->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    pad->AddComponent<engine::BoxCollider>()->SetSize(Vec3(120.0f, 1.0f, 120.0f));
    const std::pair<Vec3, Vec3> walls[] = {{Vec3(0.0f, 1.0f, 2.5f), Vec3(6.0f, 2.0f, 1.0f)},
                                           {Vec3(0.0f, 1.0f, -3.0f), Vec3(6.0f, 2.0f, 1.0f)},
                                           {Vec3(2.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 6.0f)},
                                           {Vec3(-2.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 6.0f)}};
    for (auto [at, size] : walls) {
      GameObject* wall = scene.CreateObject("Wall");
      wall->transform()->SetPosition(at);
      wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
  };
  Load(pen);
  driver()->RideAsPerson(1);
  Ride(25.0);
  if (resetButton->IsHeldBy(DrivingControls::kPointer))
    longestResetPress =
        std::max(longestResetPress, static_cast<int>(engine::Time::frameCount() - resetDownAt));
  Report("stalls", driver()->stalls());
  EXPECT_GE(driver()->stalls(), 2);
  EXPECT_GE(driver()->resets(), 1);
  EXPECT_GE(resetTaps, 1) << "the reset was asked for but never tapped";
  EXPECT_LE(resetTaps, driver()->resets());
  EXPECT_LE(longestResetPress, 30) << "a tap, not a key held down until something lifts it";
}

// A narrow deck with a hammer swinging across it a few metres ahead of the start, quicker than
// a bike from a standstill gets under between two of its sweeps from there: the rider must not
// stand short of it for ever, nor ride into the head, but pass it and reach the gate beyond.
struct HammerAhead {
  float distance;  // metres from the start to the swing's line
  float phase;     // seconds into its swing when the level opens
};

class DriverAtAHammer : public DriverCourse, public ::testing::WithParamInterface<HammerAhead> {};

TEST_P(DriverAtAHammer, PassesAHammerItStartsNearWithoutBeingHit) {
  const HammerAhead ahead = GetParam();
  Course course;
  course.gates = {{Vec3(0.0f, 0.0f, ahead.distance + 30.0f), 0.0f}};
  course.build = [ahead](engine::Scene& scene) {
    Slab(scene, Vec3(0.0f, 0.0f, 40.0f), Vec3(4.6f, 1.0f, 110.0f), 0.0f);
    GameObject* pivot = scene.CreateObject("Hammer");
    pivot->transform()->SetPosition(Vec3(0.0f, 15.5f, ahead.distance));
    pivot->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* swing = pivot->AddComponent<HammerSwing>();
    swing->amplitude = 55.0f;
    swing->period = 2.4f;
    swing->phase = ahead.phase;
    pivot->AddComponent<HammerHit>();
    GameObject* head = scene.CreateObject("Head", pivot->transform());
    head->transform()->SetLocalPosition(Vec3(0.0f, -13.8f, 0.0f));
    head->transform()->SetLocalScale(Vec3(2.4f, 1.2f, 1.2f));
    head->AddComponent<engine::BoxCollider>();
  };
  Load(course);
  const double seconds = Ride(40.0);
  Report("seconds to the gate past the hammer", seconds);
  Report("waits for the head", driver()->hammerWaits());
  EXPECT_EQ(gameplay->currentCheckPoint, 1);
  EXPECT_FALSE(bike.control->crash) << "the head knocked the rider off";
  EXPECT_GT(lowest, -1.0f) << "stayed on the deck";
}

// Three starts, each with the swing at three points of its half period.
INSTANTIATE_TEST_SUITE_P(StartsAndSwings, DriverAtAHammer,
                         ::testing::Values(HammerAhead{9.0f, 0.0f}, HammerAhead{9.0f, 0.4f},
                                           HammerAhead{9.0f, 0.8f}, HammerAhead{12.0f, 0.0f},
                                           HammerAhead{12.0f, 0.4f}, HammerAhead{12.0f, 0.8f},
                                           HammerAhead{15.0f, 0.0f}, HammerAhead{15.0f, 0.4f},
                                           HammerAhead{15.0f, 0.8f}));

TEST_F(DriverCourse, RidesOnlyThroughTheWidgets) {
  Load(Square(Vec3(0.0f, 1.0f, 50.0f), Vec3(1.0f, 1.0f, 1.0f), Vec3(0.0f, 0.0f, 30.0f)));
  for (engine::Button* b : gameplay->BikeButtons->GetComponentsInChildren<engine::Button>(true))
    b->interactable = false;
  const Vec3 start = bike.root->transform()->position();
  Ride(5.0);
  EXPECT_LT(glm::length(bike.root->transform()->position() - start), 0.5f)
      << "with its pedals locked the bike stays put";
  EXPECT_EQ(gameplay->currentCheckPoint, 0);
}

}  // namespace
