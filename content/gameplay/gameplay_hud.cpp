#include "content/gameplay/gameplay_hud.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/gameplay/flash_once.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/minimap_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/bike/bike_camera.h"
#include "game/level_objects/appreciation_text.h"
#include "game/level_objects/check_point_counter.h"
#include "game/level_objects/disable_animation.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/state/game_constants.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::Vec2;

// A praise badge drawn in code: a five-pointed star for a good trick, a cross for a bad one.
std::shared_ptr<const engine::Sprite> Badge(const std::string& name, Color fill, bool star) {
  constexpr int kSize = 96;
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
  // Everything the cut-scene hides sits under one group; its skip button stays outside.
  result.hud = kit_.Rect("Hud", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Transform* hud = result.hud->transform();
  BuildDriving(hud);
  BuildStunts(hud);
  BuildStatus(hud);
  BuildPraise(hud);
  BuildCutSceneButtons(canvas, result);
  result.mapCanvas = BuildMap(ridden, mapCamera);
  return result;
}

// Pedals on the right, steering on the left, as thumbs sit on a phone; the arrows, space and
// shift press the same buttons.
void GameplayHud::BuildDriving(Transform* canvas) {
  Gameplay* gp = &gameplay_;
  BikeCamera* cam = &camera_;
  GameObject* group = kit_.Rect("BikeButtons", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Transform* g = group->transform();
  kit_.HoldButton(
      "Accelerate", g, {1, 0}, {-90, 90}, {150, 130}, "GO",
      [gp, cam](bool held) {
        cam->BikeAccelForward(held ? 1.0f : 0.0f);
        gp->Accelerate(held ? 1.0f : 0.0f);
      },
      Key::Up);
  kit_.HoldButton(
      "Back", g, {1, 0}, {-260, 75}, {140, 100}, "BRAKE",
      [gp, cam](bool held) {
        cam->BikeAccelBack(held ? -1.0f : 0.0f);
        gp->Brake(held);
      },
      Key::Down);
  kit_.HoldButton(
      "SteerLeft", g, {0, 0}, {90, 90}, {140, 120}, "<",
      [gp, cam](bool held) {
        cam->BikeSteer(held ? -1.0f : 0.0f);
        gp->Steer(held ? -1.0f : 0.0f);
      },
      Key::Left);
  kit_.HoldButton(
      "SteerRight", g, {0, 0}, {250, 90}, {140, 120}, ">",
      [gp, cam](bool held) {
        cam->BikeSteer(held ? 1.0f : 0.0f);
        gp->Steer(held ? 1.0f : 0.0f);
      },
      Key::Right);
  kit_.HoldButton(
      "HandBrake", g, {1, 0}, {-260, 190}, {140, 70}, "HAND BRAKE",
      [cam](bool held) { cam->BikeHandBrake(held); }, Key::Space);
  engine::Button* boost = kit_.HoldButton(
      "Boost", g, {1, 0}, {-90, 235}, {150, 90}, "BOOST",
      [cam](bool held) { cam->BikeShift(held); }, Key::LeftShift);
  camera_.BikeUI.NosButton = boost->gameObject();
  // The bike's own boost reserve, a bar that the bike camera scales.
  engine::Image* shift =
      kit_.Panel("ShiftBar", g, {1, 0}, {-90, 300}, {150, 12}, {0.3f, 0.85f, 1.0f, 1.0f});
  camera_.BikeUI.barShiftGUI = shift;
  gameplay_.BikeButtons = group;
}

void GameplayHud::BuildStunts(Transform* canvas) {
  Gameplay* gp = &gameplay_;
  GameObject* group = kit_.Rect("StuntsButtons", canvas, {0, 0}, {40, 250}, {302, 80});
  Transform* g = group->transform();
  // Above the steering, within reach of the left thumb.
  kit_.LabelledButton(
      "Flip360", g, {0, 0}, {0, 0}, {96, 80}, "FLIP", [gp] { gp->DoAFlip360(); }, Key::A);
  gameplay_.stunts.Flip180 = kit_.LabelledButton("Flip180", g, {0, 0}, {103, 0}, {96, 80}, "180",
                                                 [gp] { gp->DoAFlip180(); })
                                 ->gameObject();
  gameplay_.stunts.BunnyHop = kit_.LabelledButton("BunnyHop", g, {0, 0}, {206, 0}, {96, 80}, "HOP",
                                                  [gp] { gp->DoABunnyHop(); })
                                  ->gameObject();
  gameplay_.StuntsButtons = group;
}

// Top row: pause, countdown, checkpoints and coins.
void GameplayHud::BuildStatus(Transform* canvas) {
  Gameplay* gp = &gameplay_;
  kit_.LabelledButton(
      "PauseButton", canvas, {0, 1}, {50, -50}, {70, 70}, "II", [gp] { gp->PauseButtonPressed(); },
      Key::P);

  engine::Image* clock =
      kit_.Panel("Timer", canvas, {0.5f, 1}, {0, -42}, {220, 64}, GameplayWidgetKit::kPanel);
  engine::Text* time = kit_.Label(clock->gameObject(), "00:00", 46, GameplayWidgetKit::kAccent);
  auto* timer = clock->gameObject()->AddComponent<Timer>();
  timer->timeField = time;

  engine::Image* gates =
      kit_.Panel("CheckPoints", canvas, {0, 1}, {200, -50}, {190, 56}, GameplayWidgetKit::kPanel);
  GameObject* counter =
      kit_.Rect("Counter", gates->gameObject()->transform(), {0.5f, 0.5f}, {0, 0}, {190, 56});
  counter->AddComponent<engine::Text>()->fontSize = 34;
  counter->AddComponent<CheckPointCounter>();

  engine::Image* bar =
      kit_.Panel("CoinBar", canvas, {0, 1}, {200, -118}, {180, 56}, GameplayWidgetKit::kPanel);
  gameplay_.coinsObj.coinBar = bar->gameObject();
  engine::Image* coinIcon = kit_.Panel("Icon", bar->gameObject()->transform(), {0, 0.5f}, {30, 0},
                                       {36, 36}, GameplayWidgetKit::kAccent);
  coinIcon->sprite = Badge("coin", GameplayWidgetKit::kAccent, true);
  GameObject* count =
      kit_.Rect("Count", bar->gameObject()->transform(), {1, 0.5f}, {-60, 0}, {110, 56});
  gameplay_.coinsObj.coinText = count->AddComponent<engine::Text>();
  gameplay_.coinsObj.coinText->fontSize = 34;
  // The pick-up flash sits on its own: the coin bar is hidden in regular levels.
  GameObject* wallet = kit_.Rect("CoinPickupSpot", canvas, {1, 1}, {-330, -50}, {200, 56});
  gameplay_.coinsObj.coinAnimation = kit_.Panel("CoinPickup", wallet->transform(), {0.5f, 0.5f},
                                                {0, -50}, {48, 48}, GameplayWidgetKit::kAccent)
                                         ->gameObject();
  gameplay_.coinsObj.coinAnimation->GetComponent<engine::Image>()->sprite =
      Badge("coin pickup", GameplayWidgetKit::kAccent, true);
  gameplay_.coinsObj.coinAnimation->AddComponent<FlashOnce>();
  gameplay_.coinsObj.coinAnimation->AddComponent<DisableAnimation>();
  gameplay_.coinsObj.coinAnimation->SetActive(false);
}

void GameplayHud::BuildPraise(Transform* canvas) {
  engine::Image* picture =
      kit_.Panel("Praise", canvas, {0.5f, 0.5f}, {0, 150}, {160, 160}, Color::White());
  auto* praise = picture->gameObject()->AddComponent<AppreciationText>();
  praise->Good = {Badge("praise gold", {1.0f, 0.8f, 0.15f, 1}, true),
                  Badge("praise green", {0.3f, 0.95f, 0.4f, 1}, true),
                  Badge("praise blue", {0.3f, 0.7f, 1.0f, 1}, true)};
  praise->Bad = {Badge("praise bad", {0.95f, 0.2f, 0.15f, 1}, false)};
  picture->raycastTarget = false;
  picture->gameObject()->SetActive(false);
  gameplay_.AppreciationTextObj = picture->gameObject();
}

// The map sits on its own canvas tagged for the level controller, which shows it only in
// regular play.
GameObject* GameplayHud::BuildMap(GameObject* ridden, GameObject* mapCamera) {
  GameObject* map = kit_.scene().CreateObject("MapCanvas");
  map->SetTag(GameConstants::MapTag);
  map->AddComponent<engine::Canvas>()->sortingOrder = -1;
  engine::Image* frame = kit_.Panel("Frame", map->transform(), {1, 1}, {-110, -170}, {196, 196},
                                    {0.05f, 0.06f, 0.1f, 0.9f});
  GameObject* view =
      kit_.Rect("Minimap", frame->gameObject()->transform(), {0.5f, 0.5f}, {0, 0}, {184, 184});
  auto* minimap = view->AddComponent<engine::MinimapView>();
  minimap->target = ridden;
  minimap->camera = mapCamera;
  return map;
}

void GameplayHud::BuildCutSceneButtons(Transform* canvas, Result& result) {
  GameObject* group = kit_.Rect("CutSceneButtons", canvas, {1, 0}, {-120, 60}, {200, 80});
  result.skip = kit_.LabelledButton("Skip", group->transform(), {0.5f, 0.5f}, {0, 0}, {200, 70},
                                    "SKIP >>", {}, Key::Return);
  group->SetActive(false);
  result.cutSceneButtons = group;
}

}  // namespace content
