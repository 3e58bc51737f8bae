// InterstitialPacing: when a full-screen house ad may cover the game.
//
// The game asks for an interstitial at many moments (play pressed, before a level, every
// ending, home); shown every time, they came several a minute and three in a row on the way
// from a level back into another. A house ad is shown only at a break the player has earned:
// a level ridden to its end since the last one, and a few minutes of play between them. Play
// time is real time while nothing covers the game, so the ad's own time does not count. A new
// session starts as though one had just closed: nobody meets an ad before riding.
#pragma once

class InterstitialPacing {
 public:
  // Tuning, in one place.
  // Three minutes is a few levels' worth of riding: the ad is a pause between sessions of
  // play, not a toll on every menu.
  static constexpr double kMinimumPlaySeconds = 180.0;

  // Real seconds of play pass (the caller leaves out the time an ad covers the game).
  void Play(double seconds);
  // A level was ridden to its end (completed or failed).
  void LevelRidden() { levelRidden_ = true; }
  // Whether a full-screen ad may be shown now.
  bool MayShow() const;
  // One was shown: the next waits for its own level and its own minutes of play.
  void Shown();

  double playSinceLast() const { return playSinceLast_; }
  bool levelRidden() const { return levelRidden_; }

 private:
  double playSinceLast_ = 0.0;
  bool levelRidden_ = false;
};
