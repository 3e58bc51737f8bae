// InvokeRunner: named timed calls of a component (Invoke / InvokeRepeating).
//
// Due calls run in the frame's sequence phase, on game time. A repeating call that fell behind
// catches up by at most a few calls a frame. Calls are cancelled by name, or when their owner
// is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class InvokeRunner {
 public:
  void Add(Component* owner, std::string name, float delay, float repeatEvery,
           std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Component* owner;
    std::string name;
    double due;
    float every;  // <= 0: call once
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  bool running_ = false;
};

}  // namespace engine
