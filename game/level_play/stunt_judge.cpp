#include "game/level_play/stunt_judge.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widget_helpers.h"
#include "game/bike/bike_stunts.h"
#include "game/bike/ridden_bike.h"
#include "game/level_objects/appreciation_text.h"
#include "game/state/control_hub.h"

namespace {

const char* SequenceName(StuntJudge::Stunt stunt) {
  switch (stunt) {
    case StuntJudge::Stunt::Flip360:
      return "Flip360";
    case StuntJudge::Stunt::Flip180:
      return "Flip180";
    case StuntJudge::Stunt::BunnyHop:
      return "BunnyHop";
  }
  return "";
}

}  // namespace

bool StuntJudge::Try(Stunt stunt) {
  if (!PerformStunt(stunt)) return false;
  if (stunt == Stunt::BunnyHop) engine::SetActive(stage_.hopButton, false);
  stage_.host.StartSequence(StuntCheck(stunt), SequenceName(stunt));
  return true;
}

// The ridden bike does the trick; one it cannot do (another under way, a hop in the air, a
// crashed bike) is neither checked nor praised.
bool StuntJudge::PerformStunt(Stunt stunt) {
  BikeStunts* performer = stage_.bike ? stage_.bike->GetComponent<BikeStunts>() : nullptr;
  if (!performer) return true;
  switch (stunt) {
    case Stunt::Flip360:
      return performer->Flip();
    case Stunt::Flip180:
      return performer->HalfTurn();
    case Stunt::BunnyHop:
      return performer->Hop();
  }
  return false;
}

engine::Sequence StuntJudge::StuntCheck(Stunt stunt) {
  co_await engine::Wait(0.1f);
  while (stage_.hub && stage_.hub->inStunt) co_await engine::NextFrame();
  co_await engine::Wait(0.5f);
  // A crash of the ridden bike spoils the trick as much as one the level objects report.
  if (!RiddenBike::Crashed(stage_.hub.get(), stage_.bike)) ++CountOf(stunt);
  if (stage_.praise) {
    if (auto* praise = stage_.praise->GetComponent<AppreciationText>())
      praise->SetTrick(StuntName(stunt));
  }
  engine::SetActive(stage_.praise, true);
  if (stunt == Stunt::BunnyHop) engine::SetActive(stage_.hopButton, true);
}

int& StuntJudge::CountOf(Stunt stunt) {
  switch (stunt) {
    case Stunt::Flip180:
      return Flip180Count;
    case Stunt::BunnyHop:
      return BunnyHopCount;
    case Stunt::Flip360:
      break;
  }
  return Flip360Count;
}

const char* StuntJudge::StuntName(Stunt stunt) {
  switch (stunt) {
    case Stunt::Flip360:
      return "FLIP!";
    case Stunt::Flip180:
      return "180!";
    case Stunt::BunnyHop:
      return "HOP!";
  }
  return "";
}
