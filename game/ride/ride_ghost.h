// RideGhost: the see-through bike and rider of a level's best ride, racing the player.
//
// When the attempt starts at the level's start, it keeps the level's ghost file (`stored`); from
// the countdown's start (Gameplay::OnTimeStart) it follows the stored ride on game time, so it
// slows, pauses and freezes with the level, and it stays at the ride's last pose once that is
// over. It is hidden on a resume from a checkpoint, when the "Ghost" setting is off, in the
// free-coins arena and when there is no usable ghost file. The figure is looks only, so the
// ghost never collides with anything and never sets off a trigger.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "game/ride/ride_figure.h"
#include "game/ride/ride_recording.h"

class RideGhost : public engine::Component {
 public:
  // Set in the scene.
  RideFigure figure;
  // Set in the scene: the level's ghost file, read while the scene is built so that the figure
  // wears the colours of the bike the best ride was ridden on. Start keeps it only when a ghost
  // is wanted in this attempt.
  std::optional<RideRecording> stored;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Handler of Gameplay::OnTimeStart.
  void StartRace();

  bool loaded() const { return ride_.has_value(); }
  bool racing() const { return racing_; }
  float clock() const { return clock_; }

 private:
  bool Wanted() const;

  std::optional<RideRecording> ride_;
  bool racing_ = false;
  float clock_ = 0.0f;
};
