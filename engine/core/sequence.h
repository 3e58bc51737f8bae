// Timed sequences: C++20 coroutines that run across frames.
//
// A sequence is a member function returning `Sequence` that takes its arguments by value and
// co_awaits one of Wait(gameSeconds), WaitRealtime(seconds) or NextFrame(). It is started with
// Component::StartSequence, which runs its first step at once, inside the call. Later steps
// resume in the sequence phase of the frame (after every Update). A wait always lasts at least
// until the next frame, so a loop of zero-second waits cannot hang a frame. Game-time waits use
// scaled time and stall at time scale 0; real-time waits do not.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitRequest {
  enum class Kind { None, NextFrame, GameTime, RealTime };
  Kind kind = Kind::None;
  double until = 0.0;
  uint64_t frame = 0;  // frame in which the wait began
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

// co_await Wait(s): resume once `s` seconds of game (scaled) time have passed.
struct Wait {
  explicit Wait(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitRealtime(s): resume once `s` seconds of real time have passed, whatever the
// time scale.
struct WaitRealtime {
  explicit WaitRealtime(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
