/*
 * Builds the gameplay scene in code and drives it frame by frame for the level-object tests. SetUp
 * registers Build under the scene's name, and each load or reload runs it again, refilling `s`
 * with pointers into the new scene and then calling the test's own `extra_` builder. StartLevel
 * must follow Load before a test rides, since it brings the level past its objective dialog.
 * PlaceBike and PassGate then move the bike by teleporting it and running frames, so physics and
 * triggers see it at the new place.
 */
#include "tests/level_objects/level_fixture.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/fx/minimap_marker.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/recording_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/services.h"
#include "game/bike/bike_camera.h"
#include "game/level_objects/check_point_counter.h"
#include "game/level_objects/check_point_handler.h"
#include "game/level_objects/checkpoint.h"
#include "game/bike/reset_check_point.h"
#include "game/level_play/gameplay.h"
#include "game/level_play/timer.h"
#include "game/process_state.h"
#include "game/state/control_hub.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A null parent makes a root object. Objects created inactive, such as the dialogs, stay hidden
// until the level controller shows them.
GameObject* Make(engine::Scene& scene, const std::string& name, GameObject* parent = nullptr,
                 bool active = true) {
  GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  o->SetActive(active);
  return o;
}

engine::BoxCollider* Volume(GameObject* o, Vec3 size) {
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return box;
}

}  // namespace

// Process-wide state is reset first, so nothing left by an earlier test reaches this one. The
// scene is only registered here; it is built when a test calls Load. `ads` and `analytics` are
// plain pointers to the installed services, so a test that replaces a service must stop using the
// matching pointer.
void LevelFixture::SetUp() {
  ResetProcessState();
  engine::Log::SetConsoleEnabled(false);
  Services::Recording recording = Services::InstallRecording();
  ads = recording.ads;
  analytics = recording.analytics;
  rt.AddScene("GamePlay", [this](engine::Scene& scene) { Build(scene); });
}

// The runtime shuts down before the process-wide state is reset, so the scene's components are
// gone before the state they use is cleared.
void LevelFixture::TearDown() {
  rt.Shutdown();
  ResetProcessState();
  engine::Log::SetConsoleEnabled(true);
}

// The builder is kept in a member because a reload during the test runs Build again and needs the
// same extra objects. Anything it captures by reference must therefore outlive every reload. A
// failed ASSERT here returns from this helper only, not from the calling test.
void LevelFixture::Load(std::function<void(engine::Scene&)> extra) {
  extra_ = std::move(extra);
  ASSERT_TRUE(rt.LoadSceneNow("GamePlay"));
}

void LevelFixture::Build(engine::Scene& scene) {
  // Starting from a fresh record drops pointers into the previous scene and empties `gates`, which
  // would otherwise grow from three to six on a reload.
  s = LevelScene();
  ++sceneBuilds;
  GameObject* ground = Make(scene, "Ground");
  ground->SetTag("street");
  ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  // One metre thick and centred at y -0.5, so the road surface lies at y 0.
  ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 400.0f});

  s.hub = Make(scene, controlHub::kObjectName)->AddComponent<controlHub>();
  Make(scene, "StartPosition")->SetTag(Gameplay::kStartPositionTag);

  // The level's course first: the handler collects its gates before anything hides them.
  GameObject* level = Make(scene, "Level0");
  GameObject* start = Make(scene, "StartingLocation", level);
  start->transform()->SetPosition({0.0f, 0.45f, 0.0f});
  s.checkPoints = Make(scene, "CheckPoints", level);
  s.handler = s.checkPoints->AddComponent<CheckPointHandler>();
  for (int i = 0; i < 3; ++i) {
    GameObject* gate = Make(scene, "Gate" + std::to_string(i), s.checkPoints);
    gate->transform()->SetPosition({0.0f, 1.0f, kGateZ[i]});
    Volume(gate, {8.0f, 4.0f, 1.0f});
    gate->AddComponent<engine::MinimapMarker>();
    s.gates.push_back(gate->AddComponent<Checkpoint>());
    if (i == 2) gate->SetTag(Checkpoint::kFinishTag);
  }
  GameObject* reset = Make(scene, "ResetPoint", level);
  reset->transform()->SetPosition({0.0f, 1.0f, kResetZ});
  // Turned a quarter, as a reset point facing along the road would be: the volume still spans
  // the road across and is one metre deep.
  reset->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  Volume(reset, {1.0f, 4.0f, 8.0f});
  s.resetPoint = reset->AddComponent<ResetCheckPoint>();

  s.bike = content::BuildBike(scene);
  s.bike.root->SetActive(false);  // Gameplay rides the selected bike
  s.savedTransform = Make(scene, "SavedTransform");

  GameObject* canvas = Make(scene, "Canvas");
  s.counter = Make(scene, "CheckPointCounter", canvas)->AddComponent<engine::Text>();
  s.counter->gameObject()->AddComponent<CheckPointCounter>();
  GameObject* clock = Make(scene, "Timer", canvas);
  s.timer = clock->AddComponent<Timer>();
  s.timer->timeField = clock->AddComponent<engine::Text>();

  GameObject* controller = Make(scene, "Gameplay");
  Gameplay* gp = controller->AddComponent<Gameplay>();
  s.gameplay = gp;
  Gameplay::Level record;
  record.startingLocation = start->transform();
  record.levelObject = level;
  record.checkPoints = s.checkPoints;
  record.levelTime = kLevelTime;
  gp->levels = {record};
  gp->Bikes = {s.bike.root};
  gp->savedTransform = s.savedTransform->transform();
  gp->dialogs.levelFailed = Make(scene, "LevelFailed", canvas, false);
  gp->dialogs.levelComplete = Make(scene, "LevelComplete", canvas, false);
  gp->dialogs.loadingScreen = Make(scene, "Loading", canvas, false);
  gp->dialogs.levelObjective = Make(scene, "Objective", canvas, false);
  gp->revival.revivePanel = Make(scene, "RevivePanel", canvas, false);
  gp->revival.reviveBGPanel = Make(scene, "ReviveBG", canvas, false);
  // Unlike the panels around it, this one starts active, so a test can tell that opening the offer
  // hides it.
  gp->revival.moreCoinsBGPanel = Make(scene, "MoreCoinsBG", canvas);
  gp->revival.reviveTimerText =
      Make(scene, "ReviveTimer", gp->revival.revivePanel)->AddComponent<engine::Text>();
  gp->revival.coinCountText =
      Make(scene, "ReviveCoins", gp->revival.revivePanel)->AddComponent<engine::Text>();
  gp->revive_bar = Make(scene, "ReviveBar", gp->revival.revivePanel)->AddComponent<engine::Image>();
  gp->revive_bar->type = engine::ImageType::Filled;
  gp->coinsObj.coinAnimation = Make(scene, "CoinAnimation", canvas, false);

  GameObject* cam = Make(scene, "MainCamera");
  s.camera = cam->AddComponent<BikeCamera>();
  s.camera->motorBikes = {s.bike.root};
  s.camera->gamePlay = controller;
  s.camera->target = s.bike.root->transform();

  // Runs last, when `s` is filled and the level is wired up, so a test's builder can rely on both.
  if (extra_) extra_(scene);
}

// The first frame lets the components start, so the handler can collect its gates before
// HideAllCheckPoints hides them. The objective dialog then gets up to 100 frames, or 2 s, to
// appear; the limit turns a dialog that never shows into a failed assertion instead of an endless
// loop.
void LevelFixture::StartLevel() {
  Frame();
  s.camera->StartCam();
  s.gameplay->HideAllCheckPoints();
  for (int i = 0; i < 100 && !Active(s.gameplay->dialogs.levelObjective); ++i) Frame();
  ASSERT_TRUE(Active(s.gameplay->dialogs.levelObjective));
  s.gameplay->HideObjectiveDialog();
  Frame();
}

void LevelFixture::PlaceBike(Vec3 position, int frames) {
  s.bike.root->transform()->SetPosition(position);
  Frames(frames);
}

// For gate 0 the bike stands at z 20, then 25, short of the reset point at 30. Because it jumps
// from there to gate 1 at 40, riding the gates alone never visits the reset point; a test that
// needs it must place the bike there itself.
void LevelFixture::PassGate(int i) {
  PlaceBike({0.0f, 0.45f, kGateZ[i]});
  PlaceBike({0.0f, 0.45f, kGateZ[i] + 5.0f});
}

std::string LevelFixture::CounterText() const {
  return s.counter ? s.counter->text : std::string();
}

// Looks at the whole parent chain, so a text under a closed panel counts as inactive even if its
// own flag is set. Null counts as inactive too.
bool LevelFixture::Active(const GameObject* object) const {
  return object && object->activeInHierarchy();
}
