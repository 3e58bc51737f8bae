// AttemptOutcome: how the current attempt at a level stands: running, completed or failed.
//
// The first ending wins and stays until the scene reloads: a second failure, a failure after
// the completion or a completion after a failure does nothing, so each attempt has one ending
// with one set of steps, one event, one dialog and one reward. Everything that can end an
// attempt (the objective rule, the countdown, fall zones, hammers, the bike's crash, a revive
// offer that is declined or runs out) reports here instead of guarding on its own.
//
// While the attempt runs, a revive offer may be open; a revive is accepted only then, and it
// closes the offer. A completion waits while an offer is open (the bike fell as it finished). The
// level's controller owns the outcome, registers it as `current` and says what each moment does
// through `Respond`.
//
// A failure carries its cause, so the failed dialog can tell the player what ended the ride
// instead of a bare "LEVEL FAILED".
#pragma once

#include <functional>

#include "engine/core/ref.h"

class AttemptOutcome {
 public:
  enum class State { Running, Completed, Failed };
  // What ended a failed attempt; None while it has not failed.
  enum class Cause { None, Fell, Crashed, HitHazard, OutOfTime, ReviveDeclined, ReviveExpired };

  // The line the failed dialog shows for a cause.
  static const char* CauseText(Cause cause);

  // What the level does the moment an operation takes effect.
  struct Responses {
    std::function<void()> completed;
    std::function<void()> failed;
    std::function<void()> reviveOffered;
  };

  // The gameplay scene's live attempt, for the level objects that end it.
  static inline engine::Ref<AttemptOutcome> current;

  AttemptOutcome() = default;
  AttemptOutcome(const AttemptOutcome&) = delete;
  AttemptOutcome& operator=(const AttemptOutcome&) = delete;

  void Respond(Responses responses);

  // Each returns whether it took effect; none does once the attempt has ended.
  bool Complete();
  bool Fail(Cause cause);
  // Opens the revive offer, or opens it afresh when one is open already.
  bool OfferRevive();
  // Closes an open revive offer with the attempt still running.
  bool Revive();
  // The ridden bike is down (a fall, a knock, a crash of any kind): once it has entered a reset
  // point the revive offer opens, before that the attempt fails for `cause`. Returns whether
  // the offer opened; the caller then stands the level still.
  bool BikeDown(bool pastResetPoint, Cause cause);

  State state() const { return state_; }
  Cause cause() const { return cause_; }
  bool running() const { return state_ == State::Running; }
  bool ended() const { return !running(); }
  bool reviveOfferOpen() const { return reviveOfferOpen_; }

  engine::Lifetime& lifetime() { return life_; }

 private:
  bool End(State ending, const std::function<void()>& response);

  State state_ = State::Running;
  Cause cause_ = Cause::None;
  bool reviveOfferOpen_ = false;
  Responses responses_;
  engine::Lifetime life_;
};
