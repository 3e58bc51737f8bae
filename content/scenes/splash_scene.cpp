/*
 * Builds the splash scene: a camera, a controller object with the two game scripts, and a canvas
 * with the title, a loading bar, changing tips and a start button. The scripts are created first
 * because the widget builders store their new slider and label in the loading script and bind the
 * button to it. A progress component on the screen is then handed both scripts.
 */
#include "content/scenes/splash_scene.h"

#include "content/menu/splash_progress.h"
#include "content/menu/tip_cycler.h"
#include "content/sprites/menu_art.h"
#include "content/widgets/widget_kit.h"
#include "engine/fx/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/front_end/assets_loading_script.h"
#include "game/front_end/game_splash.h"

using engine::Vec2;
using engine::Vec4;

namespace content {

namespace {

constexpr Vec2 kBarSize{760.0f, 34.0f};

// Built once on first use and shared by the loading script and the tip cycler. It must keep at
// least one entry, since the tip label reads the first.
const std::vector<std::string>& Tips() {
  static const std::vector<std::string> kTips{
      "Pass every checkpoint before the clock runs out.",
      "Boost on the long straights, brake before the sharp turns.",
      "Flips and bunny hops earn praise from the crowd.",
      "Coins buy new bikes in the garage.",
  };
  return kTips;
}

// The bar: a rounded track with the slider inside it; the slider's picture is its fill.
engine::Slider* BuildLoadingBar(WidgetKit& kit, engine::GameObject* parent,
                                AssetsLoadingScript* loading) {
  engine::Image* track =
      kit.Picture("LoadingBar", parent, {anchor::kBottom, Vec2(0.0f, 120.0f), kBarSize},
                  MenuArt::BarTrack(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y)));
  // Takes 8 off each dimension, so the 760 by 34 track holds a 752 by 26 fill with a 4 unit rim
  // all round.
  Vec2 inner = kBarSize - Vec2(8.0f);
  engine::Image* fill =
      kit.Picture("Fill", track->gameObject(), {anchor::kCentre, Vec2(0.0f), inner},
                  MenuArt::BarFill(static_cast<int>(inner.x), static_cast<int>(inner.y)));
  auto* slider = fill->gameObject()->AddComponent<engine::Slider>();
  // The script gets direct pointers to the slider and the label, so these must stay in the scene
  // as long as it updates them.
  loading->FillBar = slider;
  // The offset to the right equals the label's width of 90, which puts the text beside the track
  // rather than over the fill.
  loading->percentage = kit.Label("Percentage", track->gameObject(),
                                  {anchor::kRight, Vec2(90.0f, 0.0f), Vec2(90.0f, 40.0f)}, "0%",
                                  28.0f, engine::Color::White(), engine::TextAlignment::Right);
  return slider;
}

void BuildSplashScreen(WidgetKit& kit, engine::GameObject* canvas, GameSplash* splash,
                       AssetsLoadingScript* loading) {
  engine::GameObject* screen = kit.Screen("Splash", canvas, true);
  kit.Backdrop("Background", screen, MenuArt::SplashBackground());
  kit.Title("Title", screen, {anchor::kTop, Vec2(0.0f, -70.0f), Vec2(1000.0f, 110.0f)},
            "RAMP RIDER", 96.0f);
  kit.Label("Subtitle", screen, {anchor::kTop, Vec2(0.0f, -180.0f), Vec2(1000.0f, 40.0f)},
            "MEGA RAMPS  -  IMPOSSIBLE STUNTS", 30.0f, engine::Color(1.0f, 0.85f, 0.5f, 1.0f));
  kit.EdgeShade("BottomShade", screen, false, 260.0f);

  BuildLoadingBar(kit, screen, loading);
  auto* tips = screen->AddComponent<TipCycler>();
  tips->tips = Tips();
  // Starts with the first tip so that the line is not blank before the cycler changes it. Offsets
  // count up from the bottom edge: the button at 10, the bar at 120, this line at 170.
  tips->text = kit.Label("Tip", screen, {anchor::kBottom, Vec2(0.0f, 170.0f), Vec2(1100.0f, 40.0f)},
                         Tips().front(), 28.0f, engine::Color(0.9f, 0.92f, 1.0f, 1.0f));
  kit.TextButton("Start", screen, {anchor::kBottom, Vec2(0.0f, 10.0f), Vec2(280.0f, kThumbSide)},
                 ButtonStyle::Primary, "START", [loading] { loading->StartDisclaimer(); });

  auto* progress = screen->AddComponent<SplashProgress>();
  progress->splash = splash;
  progress->loading = loading;
}

}  // namespace

void BuildSplash(engine::Scene& scene) {
  engine::GameObject* camera = scene.CreateObject("SplashCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();

  engine::GameObject* controller = scene.CreateObject("SplashController");
  auto* splash = controller->AddComponent<GameSplash>();
  auto* loading = controller->AddComponent<AssetsLoadingScript>();
  loading->Instructions = Tips();

  WidgetKit kit(scene);
  engine::GameObject* canvas = kit.Canvas("Canvas");
  BuildSplashScreen(kit, canvas, splash, loading);
  // Comes after the screen is built, so the start button is already under the canvas it is given.
  BuildKeyboardFocus(kit, canvas);
}

}  // namespace content
