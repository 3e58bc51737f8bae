#include "game/ride/ride_result_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/ride/ride_recorder.h"
#include "game/ride/star_rating.h"

void RideResultPanel::OnEnable() {
  const RideRecorder* recorder = scene()->FindObjectOfType<RideRecorder>();
  const RideRecorder::Result result = recorder ? recorder->result() : RideRecorder::Result{};
  // A finish resumed from a checkpoint has a time of its own but no place among the bests.
  if (timeText)
    timeText->text = result.completed ? "TIME " + StarRating::FormatTime(result.centiseconds) : "";
  if (bestText)
    bestText->text = result.bestCentiseconds > 0
                         ? "BEST " + StarRating::FormatTime(result.bestCentiseconds)
                         : "";
  if (newBest) newBest->SetActive(result.newBest);
  stars.Show(result.stars);
}
