// ReplayPlayer: plays a stored ride back in its level, in the replay scene.
//
// The ride comes only from the file (or the ride just recorded): nothing is simulated again,
// so a replay looks the same on every machine and build. Its clock runs on game time, and the
// speed is the time scale, so the level's own motion (hammers, rain, particles) slows and
// pauses with it: a pause, speeds from 0.25x to 4x, seeking backwards and forwards and back
// to the start. The view cycles between the follow camera, a track-side camera that pans with
// the bike (in place of the bike's own side view, which turned the world over in a flip) and the
// bike's front view, held level. At the end of the ride it stays on the last pose and says so
// once in the log.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/ride/ride_figure.h"
#include "game/ride/ride_recording.h"
#include "game/ride/track_side_view.h"

namespace engine {
class FollowCamera;
class Text;
class Image;
class Transform;
}  // namespace engine

class ReplayPlayer : public engine::Component {
 public:
  static constexpr const char* kSceneName = "Replay";
  static constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
  static constexpr int kNormalSpeed = 2;
  static constexpr float kSeekSeconds = 5.0f;
  // The view that stands beside the course; the others are the follow camera (0) and the
  // bike's own views (`views`, from 1, of which the first, its side view, is not used).
  static constexpr int kTrackSideView = 1;

  // The ride the replay scene plays when it is next built.
  static inline std::optional<RideRecording> pending;
  // Loads the replay scene to play `ride`.
  static void Watch(const RideRecording& ride);
  static void ResetStatics() { pending.reset(); }

  // Set in the scene.
  RideFigure figure;
  engine::FollowCamera* followCamera = nullptr;
  engine::Transform* camera = nullptr;
  // The bike's own fixed views, children of the figure: its side view (whose place in the cycle
  // the track-side camera takes) and its front view.
  std::vector<engine::Transform*> views;
  engine::Text* clockText = nullptr;
  engine::Text* speedText = nullptr;
  engine::Image* progressBar = nullptr;

  void OnCreate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The replay's controls.
  void TogglePause();
  void Faster();
  void Slower();
  void SeekBy(float seconds);
  void SeekTo(float seconds);
  void NextView();
  // Back to the main menu's level grid.
  void Leave();

  bool paused() const { return paused_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  float clock() const { return clock_; }
  int view() const { return view_; }
  bool atEnd() const;
  const std::optional<RideRecording>& ride() const { return ride_; }

 private:
  void ApplySpeed() const;
  void ShowState() const;

  std::optional<RideRecording> ride_;
  float clock_ = 0.0f;
  int speedIndex_ = kNormalSpeed;
  bool paused_ = false;
  int view_ = 0;
  bool endLogged_ = false;
  TrackSideView trackSide_;
};
