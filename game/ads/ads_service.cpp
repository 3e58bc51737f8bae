/*
 * Saves that consent was answered, not which way; the answer goes only to StartWithConsent.
 */
#include "game/ads/ads_service.h"

#include "game/state/saved_state.h"

bool AdsService::ConsentAnswered() {
  return SavedState::Read(SavedState::ConsentAccepted) == 1;
}

void AdsService::AnswerConsent(bool accepted) {
  SavedState::Write(SavedState::ConsentAccepted, 1);
  StartWithConsent(accepted);
}
