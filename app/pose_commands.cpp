/*
 * Adds script commands that pose an object or measure its pose in the active scene. Each handler
 * checks its argument count and numbers first, then looks up its objects, then acts or measures.
 * An empty string means success; other text is the usage line, a lookup error or the failed
 * expectation. The handlers share one object that holds only references to the runtime and the
 * output stream, so nothing is remembered between commands.
 */
#include "app/pose_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/automation/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Vec3;
using Args = std::vector<std::string>;

// Appends args[from] onwards to out. The whole word must be a finite number: "1.5" reads to the
// end of the stream, while "1.5m" stops at the m and fails. On failure out may already hold the
// earlier numbers, so callers drop it.
bool ParseNumbers(const Args& args, size_t from, std::vector<float>& out) {
  for (size_t i = from; i < args.size(); ++i) {
    std::istringstream in(args[i]);
    float v = 0.0f;
    if (!(in >> v) || !in.eof() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

// Flattened onto the ground plane; zero when the vector is (nearly) vertical.
Vec3 Flat(Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec3(0.0f);
}

class PoseCommands {
 public:
  PoseCommands(engine::Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}

  std::string Place(const Args& args) {
    std::vector<float> n;
    // The size is tested before parsing, so args[0] and n[0] to n[5] exist past this point.
    if (args.size() != 7 || !ParseNumbers(args, 1, n))
      return "usage: place PATH X Y Z PITCH YAW ROLL";
    std::string error;
    engine::GameObject* object = Find(args[0], error);
    if (!object) return error;
    const Vec3 position(n[0], n[1], n[2]);
    const engine::Quat rotation = engine::QuatFromEuler(Vec3(n[3], n[4], n[5]));
    // An object with a rigid body is posed through that body, not by writing its transform.
    if (auto* body = object->GetComponent<engine::Rigidbody>())
      body->PlaceAtRest(position, rotation);
    else
      object->transform()->SetPositionAndRotation(position, rotation);
    return {};
  }

  std::string Facing(const Args& args) {
    std::vector<float> n;
    if (args.size() != 3 || !ParseNumbers(args, 2, n))
      return "usage: expect-facing PATH TARGET DEG";
    std::string error;
    engine::GameObject* object = Find(args[0], error);
    // The target is looked up only once the object is found, so the error names the first path
    // that is missing and one null check covers both.
    engine::GameObject* target = object ? Find(args[1], error) : nullptr;
    if (!target) return error;
    const Vec3 forward = Flat(object->transform()->rotation() * engine::Forward());
    const Vec3 towards = Flat(target->transform()->position() - object->transform()->position());
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that. If either flattened vector is zero, the dot product is 0 and the result
    // reads 90 degrees.
    const float off =
        std::acos(std::clamp(glm::dot(forward, towards), -1.0f, 1.0f)) * engine::kRadToDeg;
    out_ << fmt::format("facing {} -> {}: {:.1f} degrees off\n", args[0], args[1], off);
    if (off <= n[0]) return {};
    return fmt::format("{} faces {:.1f} degrees away from {}, more than {}", args[0], off, args[1],
                       args[2]);
  }

  std::string Beside(const Args& args) {
    std::vector<float> n;
    if (args.size() != 3 || !ParseNumbers(args, 2, n))
      return "usage: expect-beside PATH LINE METRES";
    std::string error;
    engine::GameObject* object = Find(args[0], error);
    engine::GameObject* line = object ? Find(args[1], error) : nullptr;
    if (!line) return error;
    const Vec3 along = Flat(line->transform()->rotation() * engine::Forward());
    // The line's direction turned a quarter in the ground plane. For a line along (0, 0, 1) this
    // is (1, 0, 0), so an object offset by (3, 5, 10) is 3 m off: height and distance along the
    // line don't count.
    const Vec3 across(along.z, 0.0f, -along.x);
    const Vec3 from = object->transform()->position() - line->transform()->position();
    const float off = std::fabs(glm::dot(Vec3(from.x, 0.0f, from.z), across));
    out_ << fmt::format("beside {} | {}: {:.2f} m off the line\n", args[0], args[1], off);
    if (off <= n[0]) return {};
    return fmt::format("{} stands {:.2f} m off the line of {}, more than {}", args[0], off, args[1],
                       args[2]);
  }

  std::string Lean(const Args& args) {
    std::vector<float> n;
    // A minimum above the maximum could never be met, so it is answered with the usage text.
    if (args.size() != 3 || !ParseNumbers(args, 1, n) || n[0] > n[1])
      return "usage: expect-lean PATH MIN_DEG MAX_DEG";
    std::string error;
    engine::GameObject* object = Find(args[0], error);
    if (!object) return error;
    const Vec3 up = object->transform()->rotation() * engine::Up();
    // The y of a rotated unit up axis is the cosine of its tilt: 1 gives 0 degrees, 0 gives 90, -1
    // gives 180. The direction of the lean and the heading play no part.
    const float lean = std::acos(std::clamp(up.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    out_ << fmt::format("lean {}: {:.1f} degrees from upright\n", args[0], lean);
    if (lean >= n[0] && lean <= n[1]) return {};
    return fmt::format("{} leans {:.1f} degrees from upright, not {} to {}", args[0], lean, args[1],
                       args[2]);
  }

 private:
  engine::GameObject* Find(const std::string& path, std::string& error) const {
    // The active scene is asked for on every call, so a command run after a scene change searches
    // the new one. Having no scene gives the same error as a wrong path.
    engine::Scene* scene = runtime_.activeScene();
    engine::GameObject* object = scene ? scene->Find(path, true) : nullptr;
    if (!object) error = "no object at " + path;
    return object;
  }

  engine::Runtime& runtime_;
  std::ostream& out_;
};

}  // namespace

void AddPoseCommands(engine::ScriptRunner& runner, engine::Runtime& runtime, std::ostream& out) {
  // Each lambda holds a share of the handlers, which keeps them alive after this function returns.
  // The runtime and the stream are not owned and must outlive the registered commands.
  auto commands = std::make_shared<PoseCommands>(runtime, out);
  runner.AddCommand("place", [commands](const Args& a) { return commands->Place(a); });
  runner.AddCommand("expect-facing", [commands](const Args& a) { return commands->Facing(a); });
  runner.AddCommand("expect-beside", [commands](const Args& a) { return commands->Beside(a); });
  runner.AddCommand("expect-lean", [commands](const Args& a) { return commands->Lean(a); });
}
