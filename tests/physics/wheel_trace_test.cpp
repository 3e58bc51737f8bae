// The wheel model's outputs, bit for bit, over a few rides that take every path through it:
// drive past the tyre's grip, steering, a locked brake on a slope, flight and a hard landing
// on the bump stop, and riding on a box that moves. The rides are compared with a recorded
// trace (wheel_trace.txt beside this file), so that work on the model's speed can show it
// rides exactly as before. A change meant to alter the ride records a new trace:
//   RAMPRIDER_RECORD_WHEEL_TRACE=1 build/debug/tests/test_physics --gtest_filter='WheelTrace*'
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/wheel_collider.h"
#include "physics_fixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

struct Ride {
  const char* name;
  int steps;
  // Builds the scene and returns the bike's body; `at(step)` runs before each step and sets
  // the controls.
  std::function<Rigidbody*(WheelCollider*& front, WheelCollider*& rear)> build;
  std::function<void(int step, WheelCollider* front, WheelCollider* rear)> at;
};

// Exact text for floats: hexadecimal, every bit shown, each after a space.
void Append(std::string& line, float v) {
  char text[32];
  std::snprintf(text, sizeof text, " %a", static_cast<double>(v));
  line += text;
}
void Append(std::string& line, const Vec3& v) {
  Append(line, v.x);
  Append(line, v.y);
  Append(line, v.z);
}

void AppendWheel(std::string& line, const WheelCollider& w) {
  line += w.isGrounded() ? " ground" : " air";
  Append(line, w.compression());
  Append(line, w.rpm());
  WheelHit hit;
  if (!w.GetGroundHit(hit)) return;
  Append(line, hit.force);
  Append(line, hit.forwardSlip);
  Append(line, hit.sidewaysSlip);
  Append(line, hit.point);
}

}  // namespace

class WheelTraceTest : public PhysicsTest {
 protected:
  Rigidbody* MakeBike(const Vec3& position, const Quat& rotation, WheelCollider*& front,
                      WheelCollider*& rear) {
    GameObject* root = scene().CreateObject("Bike");
    root->transform()->SetPositionAndRotation(position, rotation);
    root->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.3f, 1.6f));
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(150.0f);
    body->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    for (float z : {0.7f, -0.7f}) {
      GameObject* g = scene().CreateObject(z > 0.0f ? "Front" : "Rear", root->transform());
      g->transform()->SetLocalPosition(Vec3(0.0f, -0.3f, z));
      auto* w = g->AddComponent<WheelCollider>();
      w->SetRadius(0.3f);
      w->SetMass(20.0f);
      w->SetSuspensionDistance(0.2f);
      w->SetSuspensionSpring(JointSpring{35000.0f, 4000.0f, 0.5f});
      (z > 0.0f ? front : rear) = w;
    }
    return body;
  }

  // The trace of one ride: every fifth step, the body's state and each wheel's outputs.
  std::vector<std::string> Trace(const Ride& ride) {
    WheelCollider *front = nullptr, *rear = nullptr;
    Rigidbody* body = ride.build(front, rear);
    std::vector<std::string> lines;
    for (int step = 0; step < ride.steps; ++step) {
      ride.at(step, front, rear);
      Step(1);
      if (step % 5 != 4) continue;
      const std::string prefix = std::string(ride.name) + " " + std::to_string(step);
      std::string line = prefix + " body";
      Append(line, body->position());
      Append(line, body->velocity());
      Append(line, body->angularVelocity());
      lines.push_back(line);
      line = prefix + " front";
      AppendWheel(line, *front);
      lines.push_back(line);
      line = prefix + " rear";
      AppendWheel(line, *rear);
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(WheelTraceTest, RidesMatchTheRecordedTraceBitForBit) {
  const Quat level(1, 0, 0, 0);
  const std::vector<Ride> rides = {
      {"drive-and-steer", 300,
       [&](WheelCollider*& f, WheelCollider*& r) {
         Ground();
         return MakeBike(Vec3(0.0f, 0.56f, 0.0f), level, f, r);
       },
       [](int step, WheelCollider* f, WheelCollider* r) {
         // Far more torque than the tyre holds at first: the friction ellipse cuts it.
         r->SetMotorTorque(step < 100 ? 900.0f : 150.0f);
         f->SetSteerAngle(step < 120 ? 0.0f : (step < 200 ? 20.0f : -12.0f));
       }},
      {"locked-brake-on-slope", 250,
       [&](WheelCollider*& f, WheelCollider*& r) {
         Ground(0.0f, -10.0f);
         Quat pitch = QuatFromEuler(Vec3(-10.0f, 0.0f, 0.0f));
         Rigidbody* b = MakeBike(pitch * Vec3(0.0f, 0.56f, 0.0f), pitch, f, r);
         b->SetVelocity(pitch * Vec3(0.0f, 0.0f, 6.0f));
         return b;
       },
       [](int step, WheelCollider* f, WheelCollider* r) {
         const float brake = step < 30 ? 0.0f : (step < 180 ? 2000.0f : 0.0f);
         f->SetBrakeTorque(brake);
         r->SetBrakeTorque(brake * 0.5f);
       }},
      {"flight-and-landing", 250,
       [&](WheelCollider*& f, WheelCollider*& r) {
         Ground();
         Rigidbody* b =
             MakeBike(Vec3(0.0f, 4.0f, 0.0f), QuatFromEuler(Vec3(8.0f, 0.0f, 0.0f)), f, r);
         b->SetVelocity(Vec3(0.0f, 2.0f, 7.0f));
         return b;
       },
       [](int step, WheelCollider*, WheelCollider* r) {
         r->SetMotorTorque(step < 40 ? 200.0f : 0.0f);  // spins freely in the air first
       }},
      {"on-a-moving-box", 250,
       [&](WheelCollider*& f, WheelCollider*& r) {
         Ground();
         GameObject* deck = scene().CreateObject("Deck");
         deck->transform()->SetPosition(Vec3(0.0f, 0.25f, 0.0f));
         deck->AddComponent<BoxCollider>()->SetSize(Vec3(3.0f, 0.5f, 12.0f));
         auto* deckBody = deck->AddComponent<Rigidbody>();
         deckBody->SetMass(400.0f);
         deckBody->SetVelocity(Vec3(0.5f, 0.0f, -1.0f));
         return MakeBike(Vec3(0.0f, 1.06f, -3.0f), level, f, r);
       },
       [](int step, WheelCollider* f, WheelCollider* r) {
         r->SetMotorTorque(step < 120 ? 120.0f : 0.0f);
         r->SetBrakeTorque(step < 120 ? 0.0f : 300.0f);
         f->SetSteerAngle(step < 60 ? 0.0f : 10.0f);
       }},
  };
  std::vector<std::string> lines;
  for (const Ride& ride : rides) {
    for (std::string& line : Trace(ride)) lines.push_back(std::move(line));
    for (GameObject* root : scene().RootObjects()) scene().Destroy(root);
    Step(1);
  }

  const char* path = RAMPRIDER_WHEEL_TRACE;
  if (std::getenv("RAMPRIDER_RECORD_WHEEL_TRACE")) {
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << "\n";
    ASSERT_TRUE(out.good()) << "could not write " << path;
    GTEST_SKIP() << "recorded " << lines.size() << " lines to " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << "no recorded trace at " << path;
  std::vector<std::string> recorded;
  for (std::string line; std::getline(in, line);) recorded.push_back(line);
  ASSERT_EQ(recorded.size(), lines.size()) << "the rides' length changed";
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i], recorded[i]) << "first difference at line " << i + 1;
}
