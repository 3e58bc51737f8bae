#include "game/level_play/attempt_outcome.h"

#include <utility>

void AttemptOutcome::Respond(Responses responses) {
  responses_ = std::move(responses);
}

bool AttemptOutcome::Complete() {
  // The bike fell as it finished: the open offer decides first, and a revive lets the
  // completion through on the next try.
  if (reviveOfferOpen_) return false;
  return End(State::Completed, responses_.completed);
}

bool AttemptOutcome::Fail() {
  return End(State::Failed, responses_.failed);
}

bool AttemptOutcome::End(State ending, const std::function<void()>& response) {
  if (ended()) return false;
  state_ = ending;
  reviveOfferOpen_ = false;
  if (response) response();
  return true;
}

bool AttemptOutcome::OfferRevive() {
  if (ended()) return false;
  reviveOfferOpen_ = true;
  if (responses_.reviveOffered) responses_.reviveOffered();
  return true;
}

bool AttemptOutcome::Revive() {
  if (ended() || !reviveOfferOpen_) return false;
  reviveOfferOpen_ = false;
  return true;
}

bool AttemptOutcome::BikeDown(bool pastResetPoint) {
  if (!pastResetPoint) {
    Fail();
    return false;
  }
  return OfferRevive();
}
