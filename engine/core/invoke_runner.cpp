/*
 * Holds timed calls in a list and runs those whose game time has come. Cancelling only marks an
 * entry, which keeps the indexes in RunDue valid when a running call cancels others; marked
 * entries are erased after the loop.
 */
#include "engine/core/invoke_runner.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

void InvokeRunner::Add(Component* owner, std::string name, float delay, float repeatEvery,
                       std::function<void()> fn) {
  calls_.push_back({owner, std::move(name), Time::timePrecise() + std::max(0.0f, delay),
                    repeatEvery, std::move(fn)});
}

void InvokeRunner::Cancel(const Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

void InvokeRunner::CancelAll(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

bool InvokeRunner::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && c.name == name;
  });
}

void InvokeRunner::RunDue() {
  if (running_) return;
  running_ = true;
  constexpr int kMaxCatchUp = 8;
  // Calls added by a running call lie past this count and wait for the next RunDue.
  size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    for (int n = 0; n < kMaxCatchUp; ++n) {
      if (calls_[i].cancelled || Time::timePrecise() < calls_[i].due - 1e-9) break;
      std::function<void()> fn = calls_[i].fn;  // the call may add calls (and reallocate)
      // The next due time builds on the previous one, not on now: due 1.0, every 0.5 and now 2.2
      // gives three runs and leaves 2.5.
      if (calls_[i].every > 0.0f)
        calls_[i].due += calls_[i].every;
      else
        calls_[i].cancelled = true;
      fn();
    }
  }
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
      calls_.end());
  running_ = false;
}

}  // namespace engine
