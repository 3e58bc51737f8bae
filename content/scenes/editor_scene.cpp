/*
 * Builds the level editor's scene in a single pass: first the sun, ground grid, sounds and camera,
 * then a canvas with the bars, tools and dialog. One EditorController joins them. Button actions
 * hold a pointer to it and call its methods, and the texts and buttons it has to change later are
 * stored in its fields. The order counts: a session must be open before the look is read from its
 * level, and the controller must exist before the canvas is wired to it.
 */
#include "content/scenes/editor_scene.h"

#include <string>

#include "content/assets/content_sounds.h"
#include "content/editor_ui/editor_controller.h"
#include "content/editor_ui/editor_session.h"
#include "content/gameplay/gameplay_widget_kit.h"
#include "content/levels/level_look.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"
#include "engine/fx/mesh_builder.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_helpers.h"
#include "game/audio/sound_manager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// The layout, in reference units of the 1280x720 canvas. Every control is at least 96 units
// (about 10 mm on a 6-inch phone), as the driving screen's are: the tools the right thumb works
// most (turn, delete, place) run down the right edge, the level's own settings down the left,
// the palette along the bottom where both thumbs reach it, and the trip out (BACK, TEST RIDE,
// SAVE, SHARE) along the top, away from a slip of the thumb.
constexpr float kMargin = 24.0f;
constexpr Vec2 kTool{104.0f, 96.0f};
constexpr float kToolGap = 10.0f;
// The page arrows leave 1280 - 2 * (24 + 96) = 1040 units between them. Eight tiles with their
// gaps take 8 * 116 + 7 * 6 = 970; a ninth would need 1092 and run under the arrows.
constexpr Vec2 kTile{116.0f, 96.0f};
constexpr float kTileGap = 6.0f;
constexpr Vec2 kPageArrow{96.0f, 96.0f};
// Grid lines every 10 m out to 300 m each way, a little under the road tops.
constexpr float kGridSpacing = 10.0f;
// Counted on either side of the centre line, so there are 2 * 30 + 1 = 61 lines in each direction.
constexpr int kGridLines = 30;
constexpr float kGridHeight = -0.25f;

// Lives just for the one Build call. The button actions outlast it, so they capture the controller
// pointer by value and never `this`; an action that used a member of the builder would read memory
// that is gone.
class EditorSceneBuilder {
 public:
  explicit EditorSceneBuilder(engine::Scene& scene) : scene_(scene), kit_(scene) {}

  void Build() {
    // A session that is already open is taken up again with its level as it stands; a new one is
    // opened when there is none.
    EditorSession::State* state = EditorSession::Current();
    if (!state) state = &EditorSession::OpenNew();
    BuildLook(state->document.level());
    BuildGrid();
    BuildSounds();
    GameObject* holder = scene_.CreateObject("Editor");
    editor_ = holder->AddComponent<EditorController>();
    editor_->cameraObject = BuildCamera();
    editor_->rain = LevelLook::BuildRain(scene_, nullptr);
    // The canvas methods copy editor_ into their button actions, so it has to point to the
    // controller by now.
    BuildCanvas();
  }

 private:
  // The level's sun; its sky, light and rain the controller keeps to the level's weather.
  void BuildLook(const LevelData& level) {
    LevelLook::BuildSun(scene_, level.palette);
    LevelLook::Apply(engine::RenderSettings::Of(scene_),
                     LevelLook::Weathers(level.palette, level.weather).front());
  }

  // Faint lines that show the scale and the axes of the ground, as an editor's grid does.
  void BuildGrid() {
    GameObject* grid = scene_.CreateObject("EditorGrid");
    engine::Material line = engine::Material::Colored({0.18f, 0.24f, 0.2f, 1.0f});
    // Unlit, so the lines keep the same colour whatever sun and weather the level has.
    line.unlit = true;
    const engine::MeshPtr box = engine::MeshBuilder::Box();
    const float reach = kGridSpacing * kGridLines;
    // Runs from -30 to 30, so `at` goes from -300 to 300 and passes 0 once, for the wider axis
    // line. Two bars a step make 122 objects under the grid.
    for (int i = -kGridLines; i <= kGridLines; ++i) {
      const float at = static_cast<float>(i) * kGridSpacing;
      const float width = i == 0 ? 0.3f : 0.12f;
      for (bool alongZ : {true, false}) {
        GameObject* bar = scene_.CreateObject("Line", grid->transform());
        bar->transform()->SetLocalPosition(alongZ ? Vec3(at, kGridHeight, 0.0f)
                                                  : Vec3(0.0f, kGridHeight, at));
        // The bars are centred on an axis, so they need twice the reach, 600, to cover both sides
        // of it.
        bar->transform()->SetLocalScale(alongZ ? Vec3(width, 0.02f, 2.0f * reach)
                                               : Vec3(2.0f * reach, 0.02f, width));
        bar->AddComponent<engine::MeshRenderer>(box, line);
      }
    }
  }

  // The buttons' click and the menu's music under the work.
  void BuildSounds() {
    GameObject* object = scene_.CreateObject("SoundManager");
    auto* sounds = object->AddComponent<SoundManager>();
    sounds->buttonClickSound = ContentSounds::Load("click");
    sounds->menuMusic = ContentSounds::Load("music_menu");
    // Both music slots hold the same track, so the menu's music plays here whichever slot the
    // manager uses.
    sounds->gamePlayMusic = sounds->menuMusic;
    // Music and clicks get a source each, so the loop and the lower volume set below touch the
    // music alone.
    sounds->MusicAudioSource = object->AddComponent<engine::AudioSource>();
    sounds->MusicAudioSource->SetLoop(true);
    sounds->MusicAudioSource->SetVolume(0.4f);
    sounds->SoundAudioSource = object->AddComponent<engine::AudioSource>();
  }

  // Sets up the lens and leaves the position to the controller, which gets the returned object.
  // The field of view is EditorView's own constant, so the lens and the view can't come to differ.
  GameObject* BuildCamera() {
    GameObject* cam = scene_.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* lens = cam->AddComponent<engine::Camera>();
    lens->fieldOfView = EditorView::kFieldOfView;
    lens->nearClipPlane = 0.5f;
    lens->farClipPlane = 2500.0f;
    return cam;
  }

  void BuildCanvas() {
    GameObject* canvas = scene_.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Transform* c = canvas->transform();
    BuildTopBar(c);
    BuildTools(c);
    BuildSettings(c);
    BuildPalette(c);
    BuildStatus(c);
    // Last, so that the dialog's veil lies over the controls built before it.
    BuildShareDialog(c);
  }

  void BuildTopBar(Transform* c) {
    EditorController* e = editor_;
    kit_.IconButton("Back", c, {0, 1}, {kMargin, -kMargin}, {96, 96}, Icon::Back, "",
                    [e] { e->Back(); });
    const float x0 = kMargin + 96.0f + 16.0f;
    e->undoButton = kit_.IconButton("Undo", c, {0, 1}, {x0, -kMargin}, kTool, Icon::Restart, "UNDO",
                                    [e] { e->Undo(); });
    e->redoButton = kit_.LabelledButton("Redo", c, {0, 1}, {x0 + kTool.x + kToolGap, -kMargin},
                                        kTool, "REDO", [e] { e->Redo(); });
    engine::Button* view = kit_.IconButton(
        "View", c, {0, 1}, {x0 + 2.0f * (kTool.x + kToolGap), -kMargin}, kTool, Icon::View, "ANGLE",
        [e] { e->ToggleView(); }, Key::V);
    // The text is found by the child name "Caption", which the kit gives an icon button's text;
    // the chain breaks if that name changes. Labelled buttons call theirs "Label".
    e->viewText = view->gameObject()
                      ->transform()
                      ->Find("Caption")
                      ->gameObject()
                      ->GetComponent<engine::Text>();
    kit_.LabelledButton(
        "TestRide", c, {1, 1}, {-kMargin, -kMargin}, {230, 96}, "TEST RIDE", [e] { e->TestRide(); },
        Key::T, ButtonStyle::Buy);
    // These offsets add up the widths of the buttons to the right: SAVE sits 24 + 230 + 10 = 264
    // from the edge and SHARE 410. A new width for TEST RIDE or SAVE has to be changed here too.
    kit_.LabelledButton(
        "Save", c, {1, 1}, {-kMargin - 230 - kToolGap, -kMargin}, {136, 96}, "SAVE",
        [e] { e->Save(); }, Key::Unknown, ButtonStyle::Primary);
    e->shareButton =
        kit_.LabelledButton("Share", c, {1, 1}, {-kMargin - 230 - 136 - 2 * kToolGap, -kMargin},
                            {136, 96}, "SHARE", [e] { e->OpenShare(); });
  }

  // Down the right edge: turn, delete and place.
  void BuildTools(Transform* c) {
    EditorController* e = editor_;
    float y = -kMargin - 96.0f - 20.0f;
    // Hands out the current height and moves one place down, giving -140, -246, -352 and -458. The
    // order of the calls is therefore the order on screen, and a tool put in between pushes the
    // later ones down.
    auto next = [&y] {
      const float at = y;
      y -= kTool.y + kToolGap;
      return at;
    };
    e->rotateLeftButton = kit_.IconButton(
        "TurnLeft", c, {1, 1}, {-kMargin, next()}, kTool, Icon::Left, "TURN Q",
        [e] { e->RotateSelection(-LevelDocument::kYawStepDegrees); }, Key::Q);
    e->rotateRightButton = kit_.IconButton(
        "TurnRight", c, {1, 1}, {-kMargin, next()}, kTool, Icon::Right, "TURN E",
        [e] { e->RotateSelection(LevelDocument::kYawStepDegrees); }, Key::E);
    e->deleteButton = kit_.IconButton(
        "Delete", c, {1, 1}, {-kMargin, next()}, kTool, Icon::Close, "DELETE",
        [e] { e->DeleteSelection(); }, Key::Delete, ButtonStyle::Danger);
    kit_.IconButton(
        "Place", c, {1, 1}, {-kMargin, next()}, kTool, Icon::Check, "PLACE",
        [e] { e->PlaceAtFocus(); }, Key::Return, ButtonStyle::Secondary);
  }

  // Down the left edge: the level's time limit and its weather.
  void BuildSettings(Transform* c) {
    EditorController* e = editor_;
    const float top = -kMargin - 96.0f - 20.0f;
    engine::Image* clock = kit_.Panel("Time", c, {0, 1}, {kMargin, top}, {214, 60});
    e->timeText = kit_.Label(clock->gameObject(), "TIME 60 S", 30, GameplayWidgetKit::kAccent);
    kit_.LabelledButton(
        "TimeDown", c, {0, 1}, {kMargin, top - 70}, {102, 96}, "-", [e] { e->ChangeTime(-5.0f); },
        Key::Unknown, ButtonStyle::Dark);
    kit_.LabelledButton(
        "TimeUp", c, {0, 1}, {kMargin + 112, top - 70}, {102, 96}, "+",
        [e] { e->ChangeTime(5.0f); }, Key::Unknown, ButtonStyle::Dark);
    engine::Button* weather = kit_.LabelledButton(
        "Weather", c, {0, 1}, {kMargin, top - 176}, {214, 96}, "CLEAR SKY",
        [e] { e->ToggleWeather(); }, Key::Unknown, ButtonStyle::Dark);
    e->weatherText = weather->gameObject()
                         ->transform()
                         ->Find("Label")
                         ->gameObject()
                         ->GetComponent<engine::Text>();
  }

  void BuildPalette(Transform* c) {
    EditorController* e = editor_;
    GameObject* strip = kit_.Rect("Palette", c, {0.5f, 0}, {0, kMargin - 8}, {1280, kTile.y});
    Transform* s = strip->transform();
    kit_.IconButton("PageLeft", s, {0, 0.5f}, {kMargin, 0}, kPageArrow, Icon::Left, "",
                    [e] { e->TurnPage(-1); });
    kit_.IconButton("PageRight", s, {1, 0.5f}, {-kMargin, 0}, kPageArrow, Icon::Right, "",
                    [e] { e->TurnPage(1); });
    const float rowWidth = EditorController::kTilesPerPage * kTile.x +
                           (EditorController::kTilesPerPage - 1) * kTileGap;
    for (int t = 0; t < EditorController::kTilesPerPage; ++t) {
      // Centre of tile t, measured from the middle of the strip. With eight tiles the row is 970
      // wide, so the first centre is -485 + 58 = -427 and each next one is 122 further right, up
      // to 427.
      const float x =
          -rowWidth * 0.5f + kTile.x * 0.5f + static_cast<float>(t) * (kTile.x + kTileGap);
      // The action copies t, its place on the page and not an entry of the palette; what it stands
      // for depends on the page the controller shows.
      engine::Button* tile = kit_.LabelledButton(
          "Tile" + std::to_string(t), s, {0.5f, 0.5f}, {x, 0}, kTile, "",
          [e, t] { e->ChooseTile(t); }, Key::Unknown, ButtonStyle::Dark);
      EditorController::PaletteTile wired;
      wired.button = tile;
      wired.face = tile->gameObject()->GetComponent<engine::Image>();
      wired.label = tile->gameObject()
                        ->transform()
                        ->Find("Label")
                        ->gameObject()
                        ->GetComponent<engine::Text>();
      wired.label->fontSize = 20.0f;
      // Added in order of t, so that tiles[t] is the button that calls ChooseTile(t).
      e->tiles.push_back(wired);
    }
    GameObject* page = kit_.Rect("Page", s, {1, 1}, {-kMargin - kPageArrow.x - 4, 26}, {80, 24});
    e->pageText = kit_.Label(page, "1/3", 18, GameplayWidgetKit::kSoftText);
  }

  // Above the palette: what is selected, what is wrong, and a short notice ("SAVED").
  void BuildStatus(Transform* c) {
    EditorController* e = editor_;
    // Stacked above the strip, whose top is at 16 + 96 = 112: the status line takes 124 to 168 and
    // the selection 172 to 202. The notice hangs from the top instead, 16 under the bar.
    engine::Image* line = kit_.Panel("Status", c, {0.5f, 0}, {0, kMargin + kTile.y + 4}, {860, 44});
    e->statusText = kit_.Label(line->gameObject(), "", 25);
    GameObject* selection =
        kit_.Rect("Selection", c, {0.5f, 0}, {0, kMargin + kTile.y + 52}, {700, 30});
    e->selectionText = kit_.Label(selection, "", 25, GameplayWidgetKit::kSoftText);
    GameObject* notice = kit_.Rect("Notice", c, {0.5f, 1}, {0, -136}, {700, 50});
    e->noticeText = kit_.Label(notice, "", 34, GameplayWidgetKit::kAccent);
  }

  void BuildShareDialog(Transform* c) {
    EditorController* e = editor_;
    engine::Image* veil =
        kit_.Flat("ShareDialog", c, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::SetStretch(veil->gameObject(), engine::UIRect::Stretch::Screen);
    Transform* v = veil->gameObject()->transform();
    engine::Image* panel =
        kit_.Panel("Panel", v, {0.5f, 0.5f}, {0, 0}, {1000, 560}, GameplayWidgetKit::kDialogTint);
    // The panel takes presses itself, so one that misses the buttons ends here rather than on what
    // lies behind.
    panel->raycastTarget = true;
    Transform* p = panel->gameObject()->transform();
    GameObject* title = kit_.Rect("Title", p, {0.5f, 1}, {0, -24}, {900, 56});
    kit_.Label(title, "SHARE YOUR LEVEL", 44, GameplayWidgetKit::kAccent);
    GameObject* codeTitle = kit_.Rect("CodeTitle", p, {0.5f, 1}, {0, -92}, {900, 30});
    kit_.Label(codeTitle, "CODE", 24, GameplayWidgetKit::kSoftText);
    GameObject* code = kit_.Rect("Code", p, {0.5f, 1}, {0, -122}, {940, 118});
    e->shareCodeText = kit_.Label(code, "", 23);
    GameObject* linkTitle = kit_.Rect("LinkTitle", p, {0.5f, 1}, {0, -244}, {900, 30});
    kit_.Label(linkTitle, "LINK", 24, GameplayWidgetKit::kSoftText);
    GameObject* link = kit_.Rect("Link", p, {0.5f, 1}, {0, -274}, {940, 118});
    e->shareLinkText = kit_.Label(link, "", 23);
    GameObject* note = kit_.Rect("Note", p, {0.5f, 0}, {0, 130}, {900, 30});
    e->shareNote = kit_.Label(note, "", 24, GameplayWidgetKit::kAccent);
    kit_.LabelledButton(
        "Copy", p, {0.5f, 0}, {-150, 24}, {260, 96}, "COPY CODE", [e] { e->CopyCode(); },
        Key::Unknown, ButtonStyle::Primary);
    kit_.LabelledButton(
        "Close", p, {0.5f, 0}, {150, 24}, {260, 96}, "CLOSE", [e] { e->CloseShare(); },
        Key::Unknown, ButtonStyle::Dark);
    // The builder leaves showing and hiding the dialog to the controller, through this pointer.
    e->shareDialog = veil->gameObject();
  }

  engine::Scene& scene_;
  GameplayWidgetKit kit_;
  // Null until Build has added the controller; the scene owns it.
  EditorController* editor_ = nullptr;
};

}  // namespace

void BuildEditorScene(engine::Scene& scene) {
  EditorSceneBuilder(scene).Build();
}

}  // namespace content
