#include "content/gameplay/gameplay_hud.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/flash_once.h"
#include "content/gameplay/praise_pop.h"
#include "content/gameplay/reset_button_look.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/minimap_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_control.h"
#include "game/bike/police_lights.h"
#include "game/level_objects/appreciation_text.h"
#include "game/level_objects/check_point_counter.h"
#include "game/level_objects/disable_animation.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/steer_control.h"
#include "game/level_play/timer.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::Vec2;

// The praise's size on screen, in reference units: its burst is as tall as a third of the
// distance from the timer to the bike, and its words are the largest text of the HUD, so a trick
// reads at a glance on a phone without covering the bike.
constexpr int kPraiseBadgeSize = 190;
constexpr float kPraiseFontSize = 96.0f;

// A praise badge drawn in code: a five-pointed star for a good trick, a cross for a bad one.
std::shared_ptr<const engine::Sprite> Badge(const std::string& name, Color fill, bool star) {
  constexpr int kSize = kPraiseBadgeSize;
  std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      bool inside;
      if (star) {
        const float angle = std::atan2(dy, dx) + 1.5708f;
        const float spike = std::cos(5.0f * angle) * 0.5f + 0.5f;
        inside = std::hypot(dx, dy) < 0.42f + 0.5f * spike;
      } else {
        inside = (std::fabs(dx - dy) < 0.28f || std::fabs(dx + dy) < 0.28f) &&
                 std::fabs(dx) < 0.85f && std::fabs(dy) < 0.85f;
      }
      if (!inside) continue;
      uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<uint8_t>(fill.r * 255);
      p[1] = static_cast<uint8_t>(fill.g * 255);
      p[2] = static_cast<uint8_t>(fill.b * 255);
      p[3] = 255;
    }
  }
  return std::make_shared<engine::Sprite>(name, kSize, kSize, std::move(rgba));
}

}  // namespace

GameplayHud::Result GameplayHud::Build(GameObject* ridden, GameObject* mapCamera) {
  Result result;
  result.canvas = kit_.scene().CreateObject("Canvas");
  result.canvas->AddComponent<engine::Canvas>();
  Transform* canvas = result.canvas->transform();
  // Everything the cut-scene hides sits under one group; its skip button stays outside. The
  // groups span the whole screen, so the controls hang from its real edges where the thumbs are.
  result.hud = kit_.Rect("Hud", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  engine::SetStretch(result.hud, engine::UIRect::Stretch::Parent);
  Transform* hud = result.hud->transform();
  BuildDriving(hud, ridden);
  BuildStunts(hud);
  BuildStatus(hud);
  BuildPraise(hud);
  BuildCutSceneButtons(canvas, result);
  result.mapCanvas = BuildMap(ridden, mapCamera);
  return result;
}

// Laid out for thumbs on a phone held in landscape: pedals, hand brake and boost under the
// right thumb, steering and the stunts under the left, each control at least 96 reference
// units (about 10 mm on a 6-inch screen), and all of them kept to the outer thirds so that
// neither thumb covers the bike or the road ahead. The arrows, space and shift press the same
// buttons.
void GameplayHud::BuildDriving(Transform* canvas, GameObject* ridden) {
  Gameplay* gp = &gameplay_;
  BikeCamera* cam = &camera_;
  GameObject* group = kit_.Rect("BikeButtons", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  engine::SetStretch(group, engine::UIRect::Stretch::Parent);
  Transform* g = group->transform();
  kit_.HoldButton(
      "Accelerate", g, {1, 0}, {-28, 28}, {160, 210}, Icon::Throttle, "GAS",
      [gp, cam](bool held) {
        cam->BikeAccelForward(held ? 1.0f : 0.0f);
        gp->Accelerate(held ? 1.0f : 0.0f);
      },
      Key::Up, ButtonStyle::Buy);
  kit_.HoldButton(
      "Back", g, {1, 0}, {-206, 28}, {160, 150}, Icon::Brake, "BRAKE",
      [gp, cam](bool held) {
        cam->BikeAccelBack(held ? -1.0f : 0.0f);
        gp->Brake(held);
      },
      Key::Down, ButtonStyle::Danger);
  // The steering buttons report to the steering controller, which turns presses (and the
  // gamepad's stick) into the amount the bike steers by. It sits apart from the buttons, so it
  // keeps passing the bike the let-go amount while a dialog hides them.
  auto* steering = kit_.scene().CreateObject("SteerControl")->AddComponent<SteerControl>();
  steering->camera = cam;
  steering->gameplay = gp;
  kit_.HoldButton(
      "SteerLeft", g, {0, 0}, {28, 28}, {160, 160}, Icon::Left, "",
      [steering](bool held) { steering->Hold(-1, held); }, Key::Left);
  kit_.HoldButton(
      "SteerRight", g, {0, 0}, {206, 28}, {160, 160}, Icon::Right, "",
      [steering](bool held) { steering->Hold(1, held); }, Key::Right);
  kit_.HoldButton(
      "HandBrake", g, {1, 0}, {-206, 196}, {160, 96}, Icon::HandBrake, "HANDBRAKE",
      [cam](bool held) { cam->BikeHandBrake(held); }, Key::Space);
  BuildBoost(g);
  BuildRecovery(g, ridden);
  if (BikeControl* bike = ridden ? ridden->GetComponent<BikeControl>() : nullptr) {
    if (!bike->bikeSetting.automaticGear) BuildGears(g, bike);
  }
  gameplay_.BikeButtons = group;
}

// A manual gearbox needs the rider's hand on it, so a touch-only player gets the gear lever as
// two buttons above the hand brake, still under the right thumb. Page Up and Page Down work the
// gearbox directly (the bike reads them), so the buttons carry no key of their own.
void GameplayHud::BuildGears(Transform* group, BikeControl* bike) {
  kit_.LabelledButton("GearDown", group, {1, 0}, {-226, 306}, {140, 96}, "GEAR -",
                      [bike] { bike->ManualShift(-1); });
  kit_.LabelledButton("GearUp", group, {1, 0}, {-226, 412}, {140, 96}, "GEAR +",
                      [bike] { bike->ManualShift(1); });
}

// The boost button (shown by the bike camera once the bike is fast enough) and, above it, the
// bike's boost reserve as a bar that the bike camera scales from its left end.
void GameplayHud::BuildBoost(Transform* group) {
  BikeCamera* cam = &camera_;
  engine::Button* boost = kit_.HoldButton(
      "Boost", group, {1, 0}, {-28, 256}, {160, 104}, Icon::Boost, "BOOST",
      [cam](bool held) { cam->BikeShift(held); }, Key::LeftShift, ButtonStyle::Secondary);
  camera_.BikeUI.NosButton = boost->gameObject();
  engine::Image* track = kit_.Picture("BoostReserve", group, {1, 0}, {-28, 374}, {160, 20},
                                      MenuArt::BarTrack(160, 20));
  track->raycastTarget = false;
  engine::Image* reserve = kit_.Picture("ShiftBar", track->gameObject()->transform(), {0, 0.5f},
                                        {0, 0}, {160, 20}, MenuArt::BarFill(160, 20));
  reserve->raycastTarget = false;
  camera_.BikeUI.barShiftGUI = reserve;
  kit_.Picture("Icon", track->gameObject()->transform(), {0, 0.5f}, {-34, 0}, {30, 30},
               MenuArt::IconPicture(Icon::Boost, 30))
      ->raycastTarget = false;
}

// A row above the stunts under the left thumb, away from the pedals so that neither is pressed
// for the other: the reset that puts a fallen or stuck bike back on the course (it glows once
// the bike has been stuck a while), the camera views and, on the police bike, its lights. G, C
// and E press them.
void GameplayHud::BuildRecovery(Transform* group, GameObject* ridden) {
  BikeCamera* cam = &camera_;
  constexpr float kRowY = 322.0f;
  engine::Image* glow = kit_.Picture("ResetGlow", group, {0, 0}, {20, kRowY - 8}, {120, 120},
                                     MenuArt::Button(ButtonStyle::Primary, 120, 120));
  glow->raycastTarget = false;
  glow->gameObject()->SetActive(false);
  engine::Button* reset = kit_.IconButton(
      "Reset", group, {0, 0}, {28, kRowY}, {104, 104}, Icon::Upright, "RESET",
      [cam] { cam->RestBike(); }, Key::G);
  auto* look = reset->gameObject()->AddComponent<ResetButtonLook>();
  look->camera = cam;
  look->glow = glow;
  kit_.IconButton(
      "Camera", group, {0, 0}, {145, kRowY}, {104, 104}, Icon::View, "CAMERA",
      [cam] { cam->CameraSwitch(); }, Key::C);
  if (ridden && ridden->GetComponent<PoliceLights>())
    kit_.IconButton(
        "Lights", group, {0, 0}, {262, kRowY}, {104, 104}, Icon::Siren, "LIGHTS",
        [cam] { cam->PoliceLightSwitch(); }, Key::E);
}

// Above the steering, within reach of the left thumb.
void GameplayHud::BuildStunts(Transform* canvas) {
  Gameplay* gp = &gameplay_;
  GameObject* group = kit_.Rect("StuntsButtons", canvas, {0, 0}, {28, 206}, {338, 104});
  Transform* g = group->transform();
  kit_.IconButton(
      "Flip360", g, {0, 0}, {0, 0}, {104, 104}, Icon::Flip, "FLIP", [gp] { gp->DoAFlip360(); },
      Key::A);
  gameplay_.stunts.Flip180 = kit_.IconButton("Flip180", g, {0, 0}, {117, 0}, {104, 104},
                                             Icon::HalfTurn, "180", [gp] { gp->DoAFlip180(); })
                                 ->gameObject();
  gameplay_.stunts.BunnyHop = kit_.IconButton("BunnyHop", g, {0, 0}, {234, 0}, {104, 104},
                                              Icon::Hop, "HOP", [gp] { gp->DoABunnyHop(); })
                                  ->gameObject();
  gameplay_.StuntsButtons = group;
}

// Top row: pause, countdown, then the checkpoints with the coins under them.
void GameplayHud::BuildStatus(Transform* canvas) {
  Gameplay* gp = &gameplay_;
  kit_.IconButton(
      "PauseButton", canvas, {0, 1}, {24, -24}, {96, 96}, Icon::Pause, "",
      [gp] { gp->PauseButtonPressed(); }, Key::P);

  engine::Image* clock = kit_.Panel("Timer", canvas, {0.5f, 1}, {0, -24}, {230, 76});
  engine::Text* time = kit_.Label(clock->gameObject(), "00:00", 48, GameplayWidgetKit::kAccent);
  auto* timer = clock->gameObject()->AddComponent<Timer>();
  timer->timeField = time;

  engine::Image* gates = kit_.Panel("CheckPoints", canvas, {0, 1}, {140, -28}, {200, 60});
  GameObject* counter =
      kit_.Rect("Counter", gates->gameObject()->transform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
  counter->AddComponent<engine::Text>()->fontSize = 34;
  counter->AddComponent<CheckPointCounter>();

  engine::Image* bar = kit_.Panel("CoinBar", canvas, {0, 1}, {140, -98}, {200, 56});
  gameplay_.coinsObj.coinBar = bar->gameObject();
  kit_.Picture("Icon", bar->gameObject()->transform(), {0, 0.5f}, {10, 0}, {40, 40},
               MenuArt::Coin(40))
      ->raycastTarget = false;
  GameObject* count =
      kit_.Rect("Count", bar->gameObject()->transform(), {1, 0.5f}, {-16, 0}, {130, 56});
  gameplay_.coinsObj.coinText = count->AddComponent<engine::Text>();
  gameplay_.coinsObj.coinText->fontSize = 34;
  gameplay_.coinsObj.coinText->color = GameplayWidgetKit::kAccent;
  gameplay_.coinsObj.coinText->alignment = engine::TextAlignment::Right;
  // The pick-up flash sits on its own: the coin bar is hidden in regular levels.
  GameObject* wallet = kit_.Rect("CoinPickupSpot", canvas, {1, 1}, {-330, -50}, {200, 56});
  gameplay_.coinsObj.coinAnimation = kit_.Picture("CoinPickup", wallet->transform(), {0.5f, 0.5f},
                                                  {0, -50}, {48, 48}, MenuArt::Coin(48))
                                         ->gameObject();
  gameplay_.coinsObj.coinAnimation->GetComponent<engine::Image>()->raycastTarget = false;
  gameplay_.coinsObj.coinAnimation->AddComponent<FlashOnce>();
  gameplay_.coinsObj.coinAnimation->AddComponent<DisableAnimation>();
  gameplay_.coinsObj.coinAnimation->SetActive(false);
}

// Between the timer and the bike, where the eye already is: a burst behind the trick's name,
// its words over a drop shadow so that they read over a bright sky as well as over the road.
void GameplayHud::BuildPraise(Transform* canvas) {
  engine::Image* picture = kit_.Picture("Praise", canvas, {0.5f, 0.5f}, {0, 170},
                                        {kPraiseBadgeSize, kPraiseBadgeSize}, nullptr);
  GameObject* object = picture->gameObject();
  auto* praise = object->AddComponent<AppreciationText>();
  praise->Good = {Badge("praise gold", {1.0f, 0.8f, 0.15f, 1}, true),
                  Badge("praise green", {0.3f, 0.95f, 0.4f, 1}, true),
                  Badge("praise blue", {0.3f, 0.7f, 1.0f, 1}, true)};
  praise->Bad = {Badge("praise bad", {0.95f, 0.2f, 0.15f, 1}, false)};
  picture->raycastTarget = false;
  auto* pop = object->AddComponent<PraisePop>();
  pop->badge = picture;
  const engine::Vec2 wordsSize{900, 130};
  GameObject* shadow = kit_.Rect("Shadow", object->transform(), {0.5f, 0.5f}, {5, -7}, wordsSize);
  engine::Text* shade = kit_.Label(shadow, "", kPraiseFontSize, {0.05f, 0.05f, 0.1f, 0.7f});
  GameObject* words = kit_.Rect("Words", object->transform(), {0.5f, 0.5f}, {0, 0}, wordsSize);
  engine::Text* text = kit_.Label(words, "", kPraiseFontSize);
  praise->captions = {shade, text};
  pop->words = text;
  pop->shadows = {shade};
  object->SetActive(false);
  gameplay_.AppreciationTextObj = object;
}

// The map sits on its own canvas tagged for the level controller, which shows it only in
// regular play.
GameObject* GameplayHud::BuildMap(GameObject* ridden, GameObject* mapCamera) {
  GameObject* map = kit_.scene().CreateObject("MapCanvas");
  map->SetTag(GameConstants::MapTag);
  map->AddComponent<engine::Canvas>()->sortingOrder = -1;
  engine::Image* frame = kit_.Panel("Frame", map->transform(), {1, 1}, {-24, -24}, {190, 190});
  GameObject* view =
      kit_.Rect("Minimap", frame->gameObject()->transform(), {0.5f, 0.5f}, {0, 0}, {172, 172});
  auto* minimap = view->AddComponent<engine::MinimapView>();
  minimap->target = ridden;
  minimap->camera = mapCamera;
  return map;
}

void GameplayHud::BuildCutSceneButtons(Transform* canvas, Result& result) {
  GameObject* group = kit_.Rect("CutSceneButtons", canvas, {1, 0}, {-40, 40}, {240, 96});
  result.skip = kit_.LabelledButton("Skip", group->transform(), {0.5f, 0.5f}, {0, 0}, {240, 96},
                                    "SKIP >>", {}, Key::Return, ButtonStyle::Primary);
  group->SetActive(false);
  result.cutSceneButtons = group;
}

}  // namespace content
