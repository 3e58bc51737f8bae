// AssetsLoadingScript: the loading screen's progress bar and percentage, which then hands
// over to the main menu.
//
// The bar fills in steps of 1 / (20 × the number of instruction texts) every 0.1 s, so n texts
// take 2 × n seconds to fill; the next scene is requested on the frame after loading starts
// (or, on a first launch, once the consent question is answered), so only the ticks that come
// before it replaces the screen move the bar.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class AssetsLoadingScript : public engine::Component {
 public:
  static constexpr int kTicksPerInstruction = 20;
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kNextSceneIndex = 1;

  std::vector<std::string> Instructions;
  engine::Ref<engine::Slider> FillBar;
  float incrementvalue = 0.0f;
  engine::Ref<engine::Text> percentage;

  void Start() override;

  void StartDisclaimer();
  engine::Sequence Start_Disclaimer();
  void StartLoading();
  void barset();
  engine::Sequence waitforchange();
  // The downloadable-content button: the game ships all its content, so it does nothing.
  void LoadDLCButton() {}  // RR_KEPT

  // "N%" for a bar value in 0..1: the percentage rounded to the nearest integer, a half going
  // to the even neighbour.
  static std::string PercentText(float barValue);

 private:
  void ShowPercent();
};
