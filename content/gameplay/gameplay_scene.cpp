/*
 * Assembles the playable level scene in one pass and then connects the parts to each other. The
 * level is settled first, the player's own or a shipped one, and the world is built from it. The
 * controller object comes next and receives the world's levels, skies, bikes and camera, followed
 * by sounds and the ghost. The screen and the dialogs are built last because they bind to that
 * controller and to the world's cameras. The cut-scene needs objects from both world and screen,
 * so it is wired after them.
 */
#include "content/gameplay/gameplay_scene.h"

#include "content/assets/content_sounds.h"
#include "content/bikes/ride_figure_builder.h"
#include "content/editor/own_level_records.h"
#include "content/editor/player_level_session.h"
#include "content/gameplay/gameplay_dialogs.h"
#include "content/gameplay/gameplay_hud.h"
#include "content/gameplay/gameplay_widget_kit.h"
#include "content/gameplay/gameplay_world.h"
#include "content/gameplay/level_choice.h"
#include "content/gameplay/player_level_ending.h"
#include "content/levels/level_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/ads/native.h"
#include "game/ads/watch_video_wrapper.h"
#include "game/audio/sound_manager.h"
#include "game/bike/bike_camera.h"
#include "game/bike/bike_table.h"
#include "game/level_objects/camera_path.h"
#include "game/level_objects/cutscene_manager.h"
#include "game/level_play/bike_keyboard_control.h"
#include "game/level_play/gameplay.h"
#include "game/ride/ride_ghost.h"
#include "game/ride/ride_recorder.h"
#include "game/ride/ride_store.h"
#include "game/state/control_hub.h"
#include "game/state/saved_state.h"

namespace content {

namespace {

using engine::GameObject;

// Each call adds a further AudioSource, so one object can carry several with their own loop and
// volume. No clip is set here; that is left to the caller.
engine::AudioSource* Source(GameObject* on, bool loop, float volume) {
  auto* source = on->AddComponent<engine::AudioSource>();
  source->SetLoop(loop);
  source->SetVolume(volume);
  return source;
}

void BuildSounds(engine::Scene& scene) {
  GameObject* object = scene.CreateObject("SoundManager");
  auto* sounds = object->AddComponent<SoundManager>();
  sounds->buttonClickSound = ContentSounds::Load("click");
  sounds->gotHitSounds = {ContentSounds::Load("click"), ContentSounds::Load("hit_1"),
                          ContentSounds::Load("hit_2")};
  for (const char* name : {"vo_awesome", "vo_great_stunt", "vo_perfect", "vo_unbelievable",
                           "vo_yeah", "vo_feel_speed"})
    sounds->voiceOverSounds.push_back(ContentSounds::Load(name));
  sounds->menuMusic = ContentSounds::Load("music_menu");
  sounds->gamePlayMusic = ContentSounds::Load("music_gameplay");
  sounds->levelFailMusic = ContentSounds::Load("music_fail");
  sounds->levelSuccessMusic = ContentSounds::Load("music_success");
  // Music, effects and voices get separate sources, so each keeps its own volume and only the
  // music loops.
  sounds->MusicAudioSource = Source(object, true, 0.5f);
  sounds->SoundAudioSource = Source(object, false, 1.0f);
  sounds->VoiceOverAudioSource = Source(object, false, SoundManager::kVoiceOverVolume);
}

// The rider's remarks, played by the bike camera while riding and after a crash.
void BuildVoiceOvers(engine::Scene& scene, BikeCamera& camera) {
  // Parented to the camera, so the remarks travel with it.
  GameObject* object = scene.CreateObject("VoiceOvers", camera.gameObject()->transform());
  // Every remark gets its own source with the clip already set, so starting one does not replace
  // another's clip.
  auto add = [object](const char* name) {
    engine::AudioSource* source = Source(object, false, 0.8f);
    source->SetClip(ContentSounds::Load(name));
    return source;
  };
  for (const char* name : {"vo_ouch", "vo_that_hurt", "vo_try_again"})
    camera.VoiceOversDriv.Crashed.push_back(add(name));
  for (const char* name : {"vo_feel_speed", "vo_yeah", "vo_awesome"})
    camera.VoiceOversDriv.EnjoyingRide.push_back(add(name));
}

void WireBikes(Gameplay& gameplay, const GameplayWorld::Result& world) {
  gameplay.Bikes = world.bikes;
  // The controller holds its engine sounds in four separate fields; an array of their addresses
  // lets the loop fill them by bike index.
  GameObject** engineSounds[] = {&gameplay.bikeSound1, &gameplay.bikeSound2, &gameplay.bikeSound3,
                                 &gameplay.bikeSound4};
  // Stops at the shorter of the two lists: a fifth bike would get no entry instead of writing past
  // the array. A bike without a "Sounds" child leaves its field null.
  for (size_t i = 0; i < world.bikes.size() && i < 4; ++i) {
    engine::Transform* sounds = world.bikes[i]->transform()->Find("Sounds");
    *engineSounds[i] = sounds ? sounds->gameObject() : nullptr;
  }
}

void WireCutScene(const GameplayWorld::Result& world, const GameplayHud::Result& hud,
                  Gameplay& gameplay) {
  auto* manager = world.cutScene->AddComponent<CutsceneManager>();
  manager->MainCamera = world.mainCamera;
  manager->allButtons = hud.hud;
  manager->Map = hud.mapCanvas;
  manager->cutsceneButton = hud.cutSceneButtons;
  manager->SkipButton = hud.skip;
  // A level started from the editor is marked to skip the intro flight.
  manager->skipFlight = PlayerLevelSession::origin() == PlayerLevelSession::Origin::Editor;
  // The flight's end does what the skip button does.
  world.cutScene->GetComponent<CameraPath>()->onFinished =
      [self = engine::Ref<CutsceneManager>(manager)] {
        // The callback may outlive the manager, so it holds a Ref and does nothing once the
        // manager is gone.
        if (self) self->DisbaleCutsceneCamera();
      };
  gameplay.CutSceneButton = hud.cutSceneButtons;
}

// The paused level shows no native ad over it. The older rewarded-video entry points sit with
// the controller, inert, so nothing bound to them grants a reward twice.
void WireAdComponents(Gameplay& gameplay) {
  if (gameplay.dialogs.PauseMenu) gameplay.dialogs.PauseMenu->AddComponent<native>();
  gameplay.gameObject()->AddComponent<WatchVideoWrapper>();
}

// The see-through bike and rider of the level's best ride, in the colours of the bike it was
// ridden on; RideGhost decides whether it shows.
void BuildGhost(engine::Scene& scene, int level) {
  GameObject* holder = scene.CreateObject("Ghost");
  auto* ghost = holder->AddComponent<RideGhost>();
  // A negative level means there is no ride to look up: `stored` is left as it was and the figure
  // takes the look of bike 0.
  if (level >= 0) ghost->stored = RideStore::LoadGhost(level);
  const int bike = ghost->stored ? ghost->stored->bike : 0;
  ghost->figure = RideFigureBuilder(scene, BikeTable::Of(bike).look)
                      .Build("Bike", holder->transform(), RideFigureBuilder::kGhostTint);
}

}  // namespace

void BuildGamePlayScene(engine::Scene& scene) {
  // A level the player made is played by itself: no shipped level is loaded beside it.
  const LevelData* own = PlayerLevelSession::Current();
  const LevelCatalogue catalogue = own ? LevelCatalogue() : LevelCatalogue::LoadShipped();
  // May be -1 when no shipped level loaded. The world is then given 0, while the ghost below still
  // sees the -1 and loads nothing.
  const int played = own ? own->number : LevelChoice::Resolve(catalogue);
  // The levels come first: each checkpoint handler has to collect its gates before the
  // controller's resume hides them.
  GameplayWorld world(scene, catalogue, played < 0 ? 0 : played, own);
  // The controller object does not exist yet, so the camera is built with a null one and gets it
  // further down.
  const GameplayWorld::Result built = world.Build(nullptr);

  GameObject* scenario = scene.CreateObject(controlHub::kObjectName);
  scenario->AddComponent<controlHub>();
  scenario->AddComponent<BikeKeyboardControl>();
  auto* gameplay = scenario->AddComponent<Gameplay>();
  auto* recorder = scenario->AddComponent<RideRecorder>();
  // Only the player's own level gets the separate ending, which shares the recorder added above.
  if (own) {
    gameplay->ownLevel = own->number;
    scenario->AddComponent<PlayerLevelEnding>()->recorder = recorder;
  }
  // Indexed by level number. An own level numbered 12 arrives as 13 records with only the last one
  // filled, so the number still works as the index.
  gameplay->levels = built.levels;
  gameplay->skyboxmaterial = built.skies;
  gameplay->coinsObj.CoinObject = built.freeCoins;
  gameplay->mainCamera = built.mainCamera;
  gameplay->savedTransform = scene.CreateObject("RespawnPoint")->transform();
  WireBikes(*gameplay, built);
  // Fills in the link that was null when the world was built.
  built.bikeCamera->gamePlay = scenario;
  BuildVoiceOvers(scene, *built.bikeCamera);
  BuildSounds(scene);
  // A level the player made may have changed since its best ride: then it has no ghost yet.
  if (own) OwnLevelRecords::Adopt(*own);
  // Has to follow Adopt, which may change what the saved best time says. An own level with a best
  // time of 0 passes -1, so an old ride is not shown on a changed course.
  const bool ghostIsOfThisCourse = !own || SavedState::BestTime(played) > 0;
  BuildGhost(scene, ghostIsOfThisCourse ? played : -1);

  const GameplayWidgetKit kit(scene);
  GameplayHud hudBuilder(kit, *gameplay, *built.bikeCamera);
  // The same saved index chose the bike the world's camera targets, so the map centres on the bike
  // being ridden.
  const GameplayHud::Result hud = hudBuilder.Build(
      built.bikes[static_cast<size_t>(SavedState::SavedBikeIndex(BikeTable::kCount))],
      built.minimapCamera);
  // Uses the screen's canvas, so the screen must be built before it.
  GameplayDialogs(kit, hud.canvas->transform(), *gameplay, catalogue, own != nullptr).Build();
  WireCutScene(built, hud, *gameplay);
  // Comes after the dialogs, since it looks for the pause menu and skips the native ad component
  // if there is none.
  WireAdComponents(*gameplay);
}

}  // namespace content
