/*
 * Charges time to the innermost open phase, using a stack of phases and a mark from which time is
 * still uncharged. Opening or closing a scope charges the stretch since the mark to the phase on
 * top, then moves the mark to now. With no scope open, time goes to no phase.
 */
#include "engine/core/frame_phases.h"

#include <chrono>

namespace engine {

double FramePhases::Now() {
  if (s_.clock) return s_.clock();
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FramePhases::Reset() {
  s_.seconds.fill(0.0);
  s_.entries.fill(0);
  s_.mark = Now();
}

void FramePhases::SetClock(Clock clock) {
  s_.clock = clock;
  // The clocks may count from different origins, so a mark from the old one would give a
  // meaningless difference.
  s_.mark = Now();
}

double FramePhases::TotalSeconds() {
  double total = 0.0;
  for (double s : s_.seconds) total += s;
  return total;
}

bool FramePhases::Enter(FramePhase phase) {
  // Deeper nesting than any frame has is not timed rather than overrunning the stack.
  if (s_.depth == detail::FramePhaseState::kMaxDepth) return false;
  const double now = Now();
  // Outer opened at 0, inner at 2 and closed at 5, outer closed at 6: the outer gets 2 + 1, the
  // inner 3.
  if (s_.depth > 0) s_.seconds[Index(s_.open[s_.depth - 1])] += now - s_.mark;
  s_.open[s_.depth++] = phase;
  s_.mark = now;
  return true;
}

void FramePhases::Leave() {
  const double now = Now();
  // Needs an Enter that returned true, since depth is unsigned and must be above zero here.
  const size_t phase = Index(s_.open[--s_.depth]);
  s_.seconds[phase] += now - s_.mark;
  ++s_.entries[phase];
  s_.mark = now;
}

const char* FramePhases::Name(FramePhase phase) {
  switch (phase) {
    case FramePhase::Update:
      return "update";
    case FramePhase::FixedStep:
      return "fixed step";
    case FramePhase::FixedHooks:
      return "physics-step hooks";
    case FramePhase::BodySync:
      return "body sync";
    case FramePhase::Wheels:
      return "wheels";
    case FramePhase::BulletStep:
      return "Bullet step";
    case FramePhase::Contacts:
      return "contacts";
    case FramePhase::Sequences:
      return "sequences";
    case FramePhase::LateUpdate:
      return "late update";
    case FramePhase::Render:
      return "render";
    case FramePhase::EndOfFrame:
      return "end of frame";
    case FramePhase::SceneLoad:
      return "scene load";
    case FramePhase::Driver:
      return "driver";
    case FramePhase::Host:
      return "host";
    case FramePhase::Count:
      break;
  }
  return "?";
}

}  // namespace engine
