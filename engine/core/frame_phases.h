// FramePhases: where a frame's CPU time goes, phase by phase, for benchmarks and profiling.
//
// The runtime, the scene and the physics world mark their phases with FramePhases::Scope.
// Nothing reads the clock unless timing is switched on (Enable), so a scope otherwise costs
// one branch. Times are exclusive: a scope opened inside another pauses the outer one until it
// closes, so the phases add up to the time spent inside the outermost scopes and nothing is
// counted twice (the contact read-out that Bullet calls back into during its step is charged
// to the contacts, not to Bullet).
//
// One thread: the main loop's. Benchmarks Reset, run frames, then read Seconds and Entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine {

enum class FramePhase {
  Update,      // Start and Update of components
  FixedStep,   // the fixed-step loop itself and scene systems without a phase of their own
  FixedHooks,  // components' PhysicsStep
  BodySync,    // moved colliders and bodies handed to Bullet, poses written back
  Wheels,      // the wheel model: ground probes, suspension and tyre forces
  BulletStep,  // Bullet's own step: collision detection, solver, integration
  Contacts,    // contacts read after the step and the trigger and collision callbacks
  Sequences,   // timed sequences and timed calls
  LateUpdate,  // the animator pass and LateUpdate
  Render,      // runtime systems' drawing
  EndOfFrame,  // destroyed objects, the store's write-behind, systems' end of frame
  SceneLoad,   // replacing the active scene: unloading the old one and building the new one
  Driver,      // a tool playing the game (the autoplay driver): reading the scene, pressing
  Host,        // the window's or page's own work around the runtime's frame: events, pacing
  Count
};

namespace detail {
struct FramePhaseState {
  static constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Count);
  static constexpr size_t kMaxDepth = 16;
  bool enabled = false;
  std::uint32_t only = 0;  // the phases timed, a bit each; 0: every phase
  double (*clock)() = nullptr;
  std::array<double, kPhaseCount> seconds{};
  std::array<long, kPhaseCount> entries{};
  std::array<FramePhase, kMaxDepth> open{};
  size_t depth = 0;
  double mark = 0.0;  // when the innermost open scope last started counting
};
}  // namespace detail

class FramePhases {
 public:
  static constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Count);
  // Seconds from any fixed origin; the steady clock unless a test sets another.
  using Clock = double (*)();

  static void Enable(bool on) {
    s_.enabled = on;
    s_.only = 0;
  }
  // Times these phases alone, reading the clock for their scopes only: a costly clock (a
  // thread's CPU time) then weighs on nothing else, and a frame timed around the outside as well
  // costs only a few reads of it.
  static void EnableOnly(std::initializer_list<FramePhase> phases) {
    static_assert(kPhaseCount <= 32, "one bit a phase");
    s_.enabled = true;
    s_.only = 0;
    for (FramePhase p : phases) s_.only |= Bit(p);
  }
  static void EnableOnly(FramePhase phase) { EnableOnly({phase}); }
  static bool enabled() { return s_.enabled; }
  // Zeroes the times and counts; scopes still open keep running from now.
  static void Reset();
  // Tests: a clock of their own; nullptr restores the steady clock.
  static void SetClock(Clock clock);

  static double Seconds(FramePhase phase) { return s_.seconds[Index(phase)]; }
  // How many scopes of the phase have closed since the last Reset.
  static long Entries(FramePhase phase) { return s_.entries[Index(phase)]; }
  static double TotalSeconds();
  static const char* Name(FramePhase phase);

  class Scope {
   public:
    explicit Scope(FramePhase phase)
        : open_(s_.enabled && (s_.only == 0 || (s_.only & Bit(phase)) != 0) && Enter(phase)) {}
    ~Scope() {
      if (open_) Leave();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool open_;
  };

 private:
  static size_t Index(FramePhase phase) { return static_cast<size_t>(phase); }
  static std::uint32_t Bit(FramePhase phase) { return std::uint32_t{1} << Index(phase); }
  static double Now();
  static bool Enter(FramePhase phase);
  static void Leave();
  static inline detail::FramePhaseState s_;
};

}  // namespace engine
