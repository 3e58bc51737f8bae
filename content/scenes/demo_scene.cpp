/*
 * Builds a self-contained demo scene in code: lighting and sky, a road with ramps and roadside
 * props, a bike with smoke and sound, a fixed camera and a sample HUD. BuildDemoScene runs the
 * builders in turn and hands the bike to the HUD, whose minimap targets it. Small helpers create
 * the repeated parts: Piece for coloured meshes, Widget, Label and Pedal for the interface.
 * RegisterDemoScene adds the scene to a runtime under its own name.
 */
#include "content/scenes/demo_scene.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/camera.h"
#include "engine/fx/compound_shapes.h"
#include "engine/fx/light.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/minimap_marker.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/minimap_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content {

namespace {

using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Vec3;
using engine::Vec4;

// Position, angles and scale are local, so a piece given a parent is placed relative to it; the
// bike's parts rely on this.
engine::GameObject* Piece(engine::Scene& scene, const char* name, engine::MeshPtr mesh,
                          const Vec4& color, const Vec3& position, const Vec3& scale,
                          const Vec3& euler = Vec3(0.0f), engine::Transform* parent = nullptr) {
  engine::GameObject* o = scene.CreateObject(name, parent);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalEulerAngles(euler);
  o->transform()->SetLocalScale(scale);
  o->AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(color));
  return o;
}

void BuildCourse(engine::Scene& scene) {
  const Vec4 grass(0.36f, 0.55f, 0.27f, 1), road(0.34f, 0.33f, 0.35f, 1);
  const Vec4 ramp(0.93f, 0.55f, 0.12f, 1), crate(0.62f, 0.43f, 0.24f, 1);
  const Vec4 barrel(0.75f, 0.16f, 0.14f, 1), stripe(0.95f, 0.95f, 0.92f, 1);
  // Centred at z = 150, about the middle of the road, whose slabs are placed from z = 0 to 295.
  Piece(scene, "Ground", MeshBuilder::Plane(1.0f, 1.0f), grass, {0, 0, 150}, {600, 1, 600});
  // Each shape is built once and handed to every piece that uses it; the pieces differ in scale,
  // colour and place.
  const auto box = MeshBuilder::Box();
  const auto wedge = MeshBuilder::Wedge();
  const auto drum = MeshBuilder::Cylinder(0.5f, 1.0f, 16);
  const auto ball = MeshBuilder::Sphere(0.5f, 8, 12);
  // The road: slabs with painted stripes, climbing ramps every so often.
  for (int i = 0; i < 60; ++i) {
    // The step of 5 equals the slab's z scale below, so the slabs join end to end; change both
    // together.
    const float z = static_cast<float>(i) * 5.0f;
    Piece(scene, "Road", box, road, {0, 0.05f, z}, {6, 0.1f, 5});
    // The slab's top is at 0.05 + 0.05 = 0.1 and the stripe, 0.02 thick around 0.11, rests on it
    // instead of sharing its surface.
    Piece(scene, "Stripe", box, stripe, {0, 0.11f, z}, {0.2f, 0.02f, 2.5f});
    // Slabs 4, 12, up to 52 get a ramp: seven of them, 40 apart, the first at z = 20.
    if (i % 8 == 4) Piece(scene, "Ramp", wedge, ramp, {0, 0.8f, z}, {5, 1.5f, 6});
    // Slabs 6, 18, 30, 42 and 54, the five that the HUD's hint speaks of. None of them carries a
    // ramp, since ramp slabs are multiples of 4 and these are not.
    if (i % 12 == 6) {
      engine::GameObject* gate = scene.CreateObject("Checkpoint");
      gate->transform()->SetPosition({0, 0, z});
      // The gate gets a marker but no mesh, so it appears on the minimap and not on the road.
      gate->AddComponent<engine::MinimapMarker>();
    }
  }
  // Crates and barrels along both sides.
  for (int i = 0; i < 70; ++i) {
    // 70 steps of 4.3 end at z = 296.7, level with the end of the road.
    const float z = static_cast<float>(i) * 4.3f;
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    // A sine of the index scatters the props without random numbers, so each run builds the same
    // course. It stays within -1 to 1, which keeps crates 4 to 6 from the centre line and barrels
    // 6.5 to 8.5, clear of the road's half width of 3.
    const float wobble = std::sin(static_cast<float>(i) * 1.7f);
    Piece(scene, "Crate", box, crate, {side * (5.0f + wobble), 0.5f, z}, Vec3(1.0f),
          {0, wobble * 30.0f, 0});
    Piece(scene, "Barrel", drum, barrel, {side * (7.5f - wobble), 0.6f, z + 1.5f},
          {0.8f, 1.2f, 0.8f});
    Piece(scene, "Cone", ball, ramp, {side * 3.4f, 0.25f, z + 2.0f}, Vec3(0.5f));
  }
}

// The parts are children of the bike's transform, so moving or turning the bike carries them
// along.
engine::GameObject* BuildBike(engine::Scene& scene) {
  engine::GameObject* bike = scene.CreateObject("DemoBike");
  bike->transform()->SetPosition({0.0f, 0.43f, 8.0f});
  bike->transform()->SetEulerAngles({0, 12, 0});
  bike->AddComponent<MeshRenderer>(engine::CompoundShapes::BikeFrame({0.1f, 0.35f, 0.85f, 1}),
                                   Material{});
  bike->AddComponent<engine::BlobShadow>();
  const auto wheel = engine::CompoundShapes::BikeWheel();
  // The wheels sit half a wheelbase behind and ahead of the bike's origin; forward is +z, so the
  // rear parts below have negative z.
  const float half = engine::CompoundShapes::kWheelBase / 2;
  Piece(scene, "RearWheel", wheel, Vec4(1), {0, 0, -half}, Vec3(1), {}, bike->transform());
  Piece(scene, "FrontWheel", wheel, Vec4(1), {0, 0, half}, Vec3(1), {}, bike->transform());
  engine::GameObject* brakeLight = scene.CreateObject("BrakeLight", bike->transform());
  brakeLight->transform()->SetLocalPosition({0, 0.58f, -0.82f});
  auto* lamp = brakeLight->AddComponent<engine::Light>();
  lamp->color = {1.0f, 0.1f, 0.05f, 1.0f};
  lamp->intensity = 0.6f;
  engine::GameObject* exhaust = scene.CreateObject("Exhaust", bike->transform());
  exhaust->transform()->SetLocalPosition({0.2f, 0.34f, -0.85f});
  // The half turn about y points the exhaust to the rear of the bike.
  exhaust->transform()->SetLocalEulerAngles({-20, 180, 0});
  auto* smoke = exhaust->AddComponent<engine::ParticleSystem>();
  smoke->startColor = {0.55f, 0.55f, 0.58f, 0.6f};
  smoke->startSpeed = 1.5f;
  smoke->startSize = 0.35f;
  smoke->startLifetime = 1.5f;
  // 40 particles a second living 1.5 s each come to about 60 at a time.
  smoke->emission.rateOverTime = 40.0f;
  smoke->gravityModifier = -0.05f;
  Piece(scene, "Rider",
        engine::CompoundShapes::Rider({0.85f, 0.2f, 0.15f, 1}, {0.95f, 0.85f, 0.1f, 1}), Vec4(1),
        {0, 0.55f, -0.3f}, Vec3(1), {}, bike->transform());
  // A colour of its own tells the bike from the checkpoints, whose markers keep the default.
  bike->AddComponent<engine::MinimapMarker>()->color = {0.2f, 0.6f, 1.0f, 1.0f};
  // An idling engine, so a demo run also plays sound through the mixer.
  auto* engineSound = bike->AddComponent<engine::AudioSource>();
  engineSound->SetClip(engine::AudioClip::EngineLoop("demo engine idle", 45.0f));
  engineSound->SetLoop(true);
  engineSound->SetVolume(0.35f);
  // Nothing here starts the sound; the flag leaves that to the source, once clip, loop and volume
  // are set.
  engineSound->playOnAwake = true;
  return bike;
}

void BuildCamera(engine::Scene& scene) {
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // 5 behind the bike's z = 8 and to its left, aimed at a point just ahead of it. The camera has
  // no parent, so it would not follow the bike.
  cam->transform()->SetPosition({-2.2f, 2.4f, 3.0f});
  // Comes after SetPosition, because the direction is worked out from where the camera stands.
  cam->transform()->LookAt({0.0f, 0.8f, 9.0f});
  cam->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
}

void BuildLook(engine::Scene& scene) {
  engine::GameObject* sun = scene.CreateObject("Sun");
  // A directional light shines along its rotation, so no position is set.
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = {1.0f, 0.95f, 0.85f, 1.0f};
  // Taken by reference, so the assignments below change the scene's own settings and not a copy.
  engine::RenderSettings& look = engine::RenderSettings::Of(scene);
  look.ambientSkyColor = {0.5f, 0.6f, 0.75f, 1.0f};
  look.ambientEquatorColor = {0.42f, 0.44f, 0.46f, 1.0f};
  look.ambientGroundColor = {0.26f, 0.24f, 0.2f, 1.0f};
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->name = "Afternoon";
  sky->zenith = {0.2f, 0.42f, 0.8f, 1.0f};
  sky->horizon = {0.78f, 0.86f, 0.94f, 1.0f};
  look.skybox = sky;
}

}  // namespace

// Gives every interface object its UIRect, which Label later reads from the object it is put on.
engine::GameObject* Widget(engine::Scene& scene, const char* name, engine::Transform* parent,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<engine::UIRect>()->Place(anchor, position, size);
  return o;
}

// The object must already have a UIRect, as one made by Widget does: its size is read without a
// null check, and the label covers the same area.
engine::Text* Label(engine::Scene& scene, engine::GameObject* on, const char* text, float size) {
  engine::GameObject* o = Widget(scene, "Label", on->transform(), {0.5f, 0.5f}, {0, 0},
                                 on->GetComponent<engine::UIRect>()->size);
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  return label;
}

// A held control bound to a key, as the game's pedals are.
void Pedal(engine::Scene& scene, engine::Transform* hud, const char* name, const char* text,
           engine::Vec2 anchor, engine::Vec2 position, engine::Key key, bool interactable) {
  engine::GameObject* pedal = Widget(scene, name, hud, anchor, position, {150, 110});
  pedal->AddComponent<engine::Image>()->color = {0.12f, 0.5f, 0.95f, 0.85f};
  auto* button = pedal->AddComponent<engine::Button>();
  button->interactable = interactable;
  auto* image = pedal->GetComponent<engine::Image>();
  // The listeners hold a plain pointer to the image, which belongs to the same object as the
  // button that calls them.
  button->onPress.AddListener([image] { image->color = {0.95f, 0.6f, 0.1f, 0.95f}; });
  // Repeats the starting colour set above; if the two differ, a released pedal does not return to
  // its first look.
  button->onRelease.AddListener([image] { image->color = {0.12f, 0.5f, 0.95f, 0.85f}; });
  pedal->AddComponent<engine::KeyBinding>(key);
  Label(scene, pedal, text, 30);
}

// The gauge, timer, progress and hint show fixed sample values, and nothing here updates them.
void BuildHud(engine::Scene& scene, engine::GameObject* bike) {
  engine::GameObject* hud = scene.CreateObject("Canvas");
  hud->AddComponent<engine::Canvas>();
  engine::Transform* root = hud->transform();
  // Offsets run from the anchor, here the bottom right corner, so a negative x moves inwards. GO
  // and BRAKE lie 170 apart at a width of 150, leaving a gap of 20.
  Pedal(scene, root, "Accelerate", "GO", {1, 0}, {-100, 80}, engine::Key::Up, true);
  Pedal(scene, root, "Brake", "BRAKE", {1, 0}, {-270, 80}, engine::Key::Down, true);
  Pedal(scene, root, "Boost", "BOOST", {0, 0}, {100, 80}, engine::Key::LeftShift, false);
  engine::GameObject* bar = Widget(scene, "BoostBar", root, {0.5f, 1}, {0, -40}, {400, 24});
  bar->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
  // The fill has the bar's own size; the fill amount, not the width, sets how much of it is drawn.
  engine::GameObject* fill =
      Widget(scene, "Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {400, 24});
  auto* gauge = fill->AddComponent<engine::Image>();
  gauge->color = {0.2f, 0.9f, 0.3f, 1};
  gauge->sprite = engine::Sprite::Solid("gauge", 4, 4, engine::Color::White());
  gauge->type = engine::ImageType::Filled;
  gauge->SetFillAmount(0.65f);
  engine::GameObject* timer = Widget(scene, "Timer", root, {0, 1}, {140, -40}, {240, 50});
  Label(scene, timer, "01:30", 44)->color = {1, 0.95f, 0.4f, 1};
  engine::GameObject* progress = Widget(scene, "Progress", root, {0.5f, 0}, {0, 30}, {300, 16});
  progress->AddComponent<engine::Image>()->color = {0.2f, 0.85f, 0.95f, 1};
  progress->AddComponent<engine::Slider>()->SetValue(0.4f);
  engine::GameObject* hint = Widget(scene, "Hint", root, {0.5f, 1}, {0, -100}, {420, 80});
  Label(scene, hint, "Checkpoint 2 of 5\nkeep going!", 26);
  engine::GameObject* map = Widget(scene, "Minimap", root, {1, 1}, {-110, -110}, {180, 180});
  auto* view = map->AddComponent<engine::MinimapView>();
  view->target = bike;
  view->metresAcross = 90.0f;
}

void BuildDemoScene(engine::Scene& scene) {
  BuildLook(scene);
  BuildCourse(scene);
  // Built before the HUD, which needs the bike as its minimap target.
  engine::GameObject* bike = BuildBike(scene);
  BuildCamera(scene);
  BuildHud(scene, bike);
}

int RegisterDemoScene(engine::Runtime& runtime) {
  runtime.AddScene(kDemoSceneName, BuildDemoScene);
  // The scene just added is the last one, so its index is the count less one: 4 if the four scenes
  // of RegisterScenes came before it.
  return runtime.sceneCount() - 1;
}

}  // namespace content
