/*
 * Applies one recorded sample directly to the transforms, keeping no state between calls.
 */
#include "game/ride/ride_figure.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void RideFigure::Pose(const RideSample& sample) const {
  // The root goes first because moving it carries its children along; a rider parented below it
  // would lose its pose if it were set earlier.
  if (root) root->SetPositionAndRotation(sample.bikePosition, sample.bikeRotation);
  if (body) body->SetLocalRotation(sample.bodyRotation);
  if (frontWheel) frontWheel->SetLocalEulerAngles({sample.frontSpin, 0.0f, 0.0f});
  if (backWheel) backWheel->SetLocalEulerAngles({sample.backSpin, 0.0f, 0.0f});
  if (handlebar) handlebar->SetLocalRotation(engine::AngleAxis(sample.steer, engine::Up()));
  if (rider) rider->SetPositionAndRotation(sample.riderPosition, sample.riderRotation);
}

void RideFigure::SetVisible(bool visible) const {
  if (root) root->gameObject()->SetActive(visible);
}

bool RideFigure::visible() const {
  // A figure without a root counts as hidden.
  return root && root->gameObject()->activeSelf();
}
