// Trigger and collision callbacks: once per episode, to both sides, safe against callbacks
// that deactivate objects.
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/sphere_collider.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

class ContactLog : public Component {
 public:
  // Holds a pointer to a list it does not own. The listeners of a test write to the same one, so
  // the order of calls across objects can be checked too. An entry reads own name, event, other
  // name, as in "Gate enter Through".
  explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider* other) override { Add("enter", other); }
  void OnTriggerExit(Collider* other) override { Add("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Add("collide", c.collider);
    // Kept for a look after the step; a later collision replaces it.
    lastCollision = c;
  }
  Collision lastCollision;

 private:
  void Add(const std::string& what, Collider* other) {
    log_->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
  std::vector<std::string>* log_;
};

// Deactivates its own object when something enters, as a collected pick-up does.
class DeactivateOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
};

}  // namespace

class ContactTest : public PhysicsTest {
 protected:
  GameObject* Trigger(const std::string& name, const Vec3& position, const Vec3& size) {
    GameObject* g = scene().CreateObject(name);
    g->transform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    g->AddComponent<ContactLog>(&log);
    return g;
  }
  GameObject* Mover(const std::string& name, const Vec3& position, const Vec3& velocity) {
    GameObject* g = scene().CreateObject(name);
    g->transform()->SetPosition(position);
    g->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(velocity);
    g->AddComponent<ContactLog>(&log);
    return g;
  }
  std::vector<std::string> log;
};

TEST_F(ContactTest, BodyPassingThroughATriggerEntersAndExitsOnceEachAndIsNotSlowed) {
  Trigger("Gate", Vec3(0.0f), Vec3(1.0f, 2.0f, 1.0f));
  GameObject* through = Mover("Through", Vec3(-4.0f, 0.0f, 0.0f), Vec3(5.0f, 0.0f, 0.0f));
  Mover("Beside", Vec3(-4.0f, 0.0f, 3.0f), Vec3(5.0f, 0.0f, 0.0f));
  // 10 m of travel takes both bodies from x -4 to 6. The gate reaches 0.5 out, so with a radius of
  // 0.25 contact lasts from x -0.75 to 0.75. At z 3 the other body stays well clear, and comparing
  // the whole list proves that it made no entry.
  Step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate enter Through", "Through enter Gate",
                                           "Gate exit Through", "Through exit Gate"}));
  EXPECT_NEAR(through->GetComponent<Rigidbody>()->velocity().x, 5.0f, 1e-4f)
      << "triggers never push";
}

TEST_F(ContactTest, TriggerOnAMovingBodysChildReportsStaticSolidsToItsBodyObjectToo) {
  GameObject* bike = Mover("Bike", Vec3(-4.0f, 0.0f, 0.0f), Vec3(5.0f, 0.0f, 0.0f));
  GameObject* sensor = scene().CreateObject("Sensor", bike->transform());
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vec3(0.2f));
  sensor->AddComponent<ContactLog>(&log);
  // A solid static post: the moving trigger must still notice it.
  Box("Post", Vec3(0.0f, 0.0f, 2.0f), Vec3(0.5f, 3.0f, 0.5f), 0.0f);
  sensor->transform()->SetLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
  // The sensor rides at z 2, in line with the post, and goes from x -4 to 4 past it. The bike's
  // own sphere stays at z 0, so its entries can only come through the sensor's collider.
  Step(80);
  EXPECT_EQ(box->attachedRigidbody(), bike->GetComponent<Rigidbody>());
  EXPECT_EQ(log, (std::vector<std::string>{"Sensor enter Post", "Bike enter Post",
                                           "Sensor exit Post", "Bike exit Post"}));
}

TEST_F(ContactTest, CollisionEnterOncePerTouchingEpisodeToBothSides) {
  Ground();
  scene().Find("Ground")->AddComponent<ContactLog>(&log);
  GameObject* ball = scene().CreateObject("Ball");
  ball->transform()->SetPosition(Vec3(0.0f, 1.0f, 0.0f));
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<ContactLog>(&log);
  Step(100);  // lands and rests: one episode however long it rests
  EXPECT_EQ(log, (std::vector<std::string>{"Ground collide Ball", "Ball collide Ground"}));
  // Needed before index 0 is read. The 0.5 m drop gives about 3.1 m/s, positive in y below because
  // the velocity is the ground's as seen from the ball.
  ASSERT_FALSE(ballLog->lastCollision.contacts.empty());
  EXPECT_GT(ballLog->lastCollision.contacts[0].normal.y, 0.9f) << "points from the ground up";
  EXPECT_GT(ballLog->lastCollision.relativeVelocity.y, 2.0f) << "ground rushing up at the ball";
  EXPECT_EQ(ballLog->lastCollision.rigidbody, nullptr);
  // Emptied so that only the second landing is in the list. The hop lasts about 2 * 6 / 9.81 = 1.2
  // s, well within 150 steps of 0.02 s.
  log.clear();
  rb->SetVelocity(Vec3(0.0f, 6.0f, 0.0f));  // hop and land again: a second episode
  Step(150);
  EXPECT_EQ(log, (std::vector<std::string>{"Ground collide Ball", "Ball collide Ground"}));
}

TEST_F(ContactTest, CallbackThatDeactivatesItsObjectIsSafeAndEndsTheContact) {
  std::vector<GameObject*> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject* coin = Trigger("Coin" + std::to_string(i), Vec3(i * 1.0f, 0.0f, 0.0f), Vec3(0.5f));
    coin->AddComponent<DeactivateOnEnter>();
    coins.push_back(coin);
  }
  Mover("Rider", Vec3(-2.0f, 0.0f, 0.0f), Vec3(4.0f, 0.0f, 0.0f));
  // 4.8 m of travel ends at x 2.8, past the last coin at 2.
  Step(60);
  for (GameObject* coin : coins) EXPECT_FALSE(coin->activeSelf()) << coin->name();
  for (int i = 0; i < 3; ++i) {
    std::string coin = "Coin" + std::to_string(i);
    EXPECT_EQ(std::count(log.begin(), log.end(), coin + " enter Rider"), 1) << coin;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rider enter " + coin), 1) << coin;
    // The contact ends with the coin's deactivation, while the two still overlap, and no exit is
    // reported for it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rider exit " + coin), 0) << coin;
  }
  coins[0]->SetActive(true);  // back in the world, but no longer overlapping the rider
  Step(5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Coin0 enter Rider"), 1);
}

TEST_F(ContactTest, DestroyingAnObjectFromACallbackIsSafe) {
  class DestroyOther : public Component {
   public:
    // `c.gameObject` is the other object, here a crate, and not the ground that carries this
    // component.
    void OnCollisionEnter(const Collision& c) override { engine::Destroy(c.gameObject); }
  };
  Ground()->AddComponent<DestroyOther>();
  // The four start at the same height and so land together, which puts several destructions into
  // one round of callbacks.
  for (int i = 0; i < 4; ++i)
    Box("Crate" + std::to_string(i), Vec3(i * 2.0f, 1.0f, 0.0f), Vec3(1.0f));
  Step(100);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scene().Find("Crate" + std::to_string(i)), nullptr);
  EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(ContactTest, CallbacksOfOneStepComeInTheOrderTheCollidersJoinedTheWorld) {
  // The names are not in alphabetical order, so an order by name would fail here. All three
  // overlap the body from the start, which puts their entries in one step; the two calls of each
  // pair stay together, trigger first.
  for (const char* name : {"Charlie", "Alpha", "Bravo"}) Trigger(name, Vec3(0.0f), Vec3(2.0f));
  Mover("Body", Vec3(0.0f), Vec3(0.0f));
  Step(1);
  EXPECT_EQ(
      log, (std::vector<std::string>{"Charlie enter Body", "Body enter Charlie", "Alpha enter Body",
                                     "Body enter Alpha", "Bravo enter Body", "Body enter Bravo"}));
}
