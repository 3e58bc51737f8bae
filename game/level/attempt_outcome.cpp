#include "game/level/attempt_outcome.h"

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

bool AttemptOutcome::Fail(Cause cause) {
  // The cause is the first failure's: set before the response so the dialog reads it.
  if (ended()) return false;
  cause_ = cause;
  return End(State::Failed, responses_.failed);
}

const char* AttemptOutcome::CauseText(Cause cause) {
  switch (cause) {
    case Cause::None:
      return "";
    case Cause::Fell:
      return "YOU FELL OFF THE TRACK";
    case Cause::Crashed:
      return "YOU CRASHED";
    case Cause::HitHazard:
      return "YOU RODE INTO A HAZARD";
    case Cause::OutOfTime:
      return "OUT OF TIME";
    case Cause::ReviveDeclined:
      return "YOU DECLINED THE REVIVE";
    case Cause::ReviveExpired:
      return "THE REVIVE OFFER RAN OUT";
  }
  return "";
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

bool AttemptOutcome::BikeDown(bool pastResetPoint, Cause cause) {
  if (!pastResetPoint) {
    Fail(cause);
    return false;
  }
  return OfferRevive();
}
