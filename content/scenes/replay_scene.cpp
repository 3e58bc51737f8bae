#include "content/scenes/replay_scene.h"

#include <functional>
#include <string>

#include "content/bikes/ride_figure_builder.h"
#include "content/editor/player_level_session.h"
#include "content/gameplay/gameplay_widget_kit.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/player_level_ending.h"
#include "content/levels/level_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/follow_camera.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_table.h"
#include "game/ride/replay_player.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vec2;

// The level the pending ride was ridden on, or the first that loaded when it is not there.
int ReplayedLevel(const LevelCatalogue& catalogue) {
  // This is a reference to the shared optional, not a copy, so the reset further down empties ride
  // as well.
  const std::optional<RideRecording>& ride = ReplayPlayer::pending;
  // Only regular levels are recorded: the arena has no start, no finish and no ride to watch.
  if (ride && ride->level < LevelData::kRegularLevelCount && catalogue.IsAvailable(ride->level))
    return ride->level;
  // Reached with a ride only when its level was refused. The warning has to be logged before the
  // reset, since it reads the level through the same optional.
  if (ride) {
    engine::Log::Warning("The replay is of level " + std::to_string(ride->level) +
                         ", which is not a regular level that loaded");
    // Dropping the ride here also changes what BuildReplay does later: it finds nothing pending
    // and takes bike 0.
    ReplayPlayer::pending.reset();
  }
  const std::vector<int> available = catalogue.AvailableNumbers();
  // With no level loaded at all the result is 0, so callers always get a number, though not always
  // that of a loaded level.
  return available.empty() ? 0 : available.front();
}

// The level the player made that is being played, when the pending ride is of it.
const LevelData* ReplayedOwnLevel() {
  const LevelData* own = PlayerLevelSession::Current();
  const std::optional<RideRecording>& ride = ReplayPlayer::pending;
  return own && ride && ride->level == own->number ? own : nullptr;
}

// Only the replayed level's objects, its sky, and no intro flight or bike camera: the replay
// drives the view itself. The ride's coin pick-ups are not recorded, so the coins stay off
// rather than hang where the bike took them.
void PrepareWorld(engine::Scene& scene, const GameplayWorld::Result& world, int level) {
  // The position in world.levels is compared with the level number, so the list must stay indexed
  // by number. Empty slots are skipped.
  for (size_t i = 0; i < world.levels.size(); ++i) {
    GameObject* levelObject = world.levels[i].levelObject;
    if (!levelObject) continue;
    levelObject->SetActive(static_cast<int>(i) == level);
    if (engine::Transform* coins = levelObject->transform()->Find("Coins"))
      coins->gameObject()->SetActive(false);
  }
  // Each of these objects may be absent from a built world, hence the separate checks.
  if (world.freeCoins) world.freeCoins->SetActive(false);
  if (world.cutScene) world.cutScene->SetActive(false);
  if (world.bikeCamera) world.bikeCamera->SetEnabled(false);
  if (world.minimapCamera) world.minimapCamera->SetActive(false);
  // Only the first sky is used; with no skies the scene keeps the skybox setting it already has.
  if (!world.skies.empty()) engine::RenderSettings::Of(scene).skybox = world.skies.front();
}

void BuildControls(const GameplayWidgetKit& kit, ReplayPlayer& player, bool ownLevel) {
  GameObject* canvas = kit.scene().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* bar =
      kit.Panel("Controls", canvas->transform(), {0.5f, 1.0f}, {0, -10}, {1180, 180})->transform();
  kit.Label(kit.Rect("Title", bar, {0.0f, 1.0f}, {20, -10}, {400, 40}), "REPLAY", 30.0f,
            GameplayWidgetKit::kAccent)
      ->alignment = engine::TextAlignment::Left;
  player.clockText =
      kit.Label(kit.Rect("Clock", bar, {0.5f, 1.0f}, {0, -10}, {400, 40}), "", 30.0f);
  player.speedText =
      kit.Label(kit.Rect("Speed", bar, {1.0f, 1.0f}, {-20, -10}, {200, 40}), "", 30.0f);
  player.speedText->alignment = engine::TextAlignment::Right;
  kit.Flat("Track", bar, {0.5f, 1.0f}, {0, -58}, {1140, 12}, {1, 1, 1, 0.2f});
  player.progressBar =
      kit.Flat("Progress", bar, {0.5f, 1.0f}, {0, -58}, {1140, 12}, GameplayWidgetKit::kAccent);
  player.progressBar->type = engine::ImageType::Filled;

  ReplayPlayer* p = &player;
  struct Control {
    const char* name;
    const char* label;
    Key key;
    std::function<void()> action;
  };
  const Control controls[] = {
      // A level the player made goes back where its ride was started from.
      ownLevel ? Control{"Back", PlayerLevelEnding::LeaveCaption(), Key::Escape,
                         [] { PlayerLevelEnding::Leave(); }}
               : Control{"Back", "LEVELS", Key::Escape, [p] { p->Leave(); }},
      {"Rewind", "-5 S", Key::Left, [p] { p->SeekBy(-ReplayPlayer::kSeekSeconds); }},
      {"Pause", "PAUSE", Key::P, [p] { p->TogglePause(); }},
      {"Forward", "+5 S", Key::Right, [p] { p->SeekBy(ReplayPlayer::kSeekSeconds); }},
      {"Slower", "SLOWER", Key::Down, [p] { p->Slower(); }},
      {"Faster", "FASTER", Key::Up, [p] { p->Faster(); }},
      {"Camera", "CAMERA", Key::C, [p] { p->NextView(); }},
      {"Restart", "START", Key::Return, [p] { p->SeekTo(0.0f); }},
  };
  // As tall as the ride's own controls (96 reference units, about 10 mm on a phone held
  // sideways), so a thumb finds each on a phone.
  const float width = 135.0f, height = 96.0f, gap = 10.0f;
  constexpr float kCaptionSize = 28.0f;
  const float first = -(static_cast<float>(std::size(controls)) - 1.0f) * (width + gap) * 0.5f;
  float x = first;
  for (const Control& c : controls) {
    engine::Button* button = kit.LabelledButton(c.name, bar, {0.5f, 0.0f}, {x, 10}, {width, height},
                                                c.label, c.action, c.key);
    // The longest captions (SLOWER, CAMERA) keep a margin inside the face.
    button->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->fontSize =
        kCaptionSize;
    x += width + gap;
  }
}

}  // namespace

void BuildReplay(engine::Scene& scene) {
  const LevelData* own = ReplayedOwnLevel();
  const LevelCatalogue catalogue = own ? LevelCatalogue() : LevelCatalogue::LoadShipped();
  const int level = own ? own->number : ReplayedLevel(catalogue);
  GameplayWorld world(scene, catalogue, level, own);
  const GameplayWorld::Result built = world.Build(nullptr);
  PrepareWorld(scene, built, level);

  const int bike = ReplayPlayer::pending ? ReplayPlayer::pending->bike : 0;
  RideFigureBuilder figureBuilder(scene, BikeTable::Of(bike).look);
  GameObject* holder = scene.CreateObject("Replay");
  auto* player = holder->AddComponent<ReplayPlayer>();
  player->figure = figureBuilder.Build("Bike", holder->transform());
  player->figure.root->gameObject()->AddComponent<engine::BlobShadow>();
  player->views = figureBuilder.views();
  player->camera = built.mainCamera->transform();
  player->followCamera = built.mainCamera->AddComponent<engine::FollowCamera>();
  player->followCamera->distance = 6.0f;
  player->followCamera->height = 2.2f;
  BuildControls(GameplayWidgetKit(scene), *player, own != nullptr);
}

}  // namespace content
