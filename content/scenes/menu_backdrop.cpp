/*
 * Builds the 3D set behind the menu as plain scene objects: light and weather, a ramp course, a
 * showcase stand and a garage, plus the camera that looks at them. Nearly all solid parts go
 * through one helper that makes an object, places it under an optional parent and gives it a mesh.
 * The showcase and the garage share the same bike and rider builders, so a bike index looks alike
 * in both. References the menu needs later are written straight into the MainMenu passed in, which
 * must therefore exist, with its animator set, before Build is called.
 */
#include "content/scenes/menu_backdrop.h"

#include <array>
#include <memory>

#include "content/menu/match_local_position.h"
#include "content/menu/menu_camera_rig.h"
#include "content/menu/spin.h"
#include "engine/anim/tween_position.h"
#include "engine/core/scene.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/camera.h"
#include "engine/fx/compound_shapes.h"
#include "engine/fx/light.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/render_settings.h"
#include "engine/fx/skybox.h"
#include "game/bike/bike_table.h"
#include "game/front_end/bike_catalogue.h"
#include "game/front_end/main_menu.h"
#include "game/front_end/selected_car.h"
#include "game/level_objects/weather_system.h"

using engine::Material;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vec3;
using engine::Vec4;

namespace content {

namespace {

// Where the pieces of the backdrop stand.
const Vec3 kShowcase{0.0f, 0.0f, 0.0f};
// Forty units to the side keeps the garage clear of the course, whose widest pieces, the kickers
// at x = 14 and 3 wide, end near x = 15.5, while the garage floor starts at x = 25.
const Vec3 kGarage{40.0f, 0.0f, 0.0f};
// Both the turntable's height and the resting height of the bikes derive from this, so changing it
// moves them together.
constexpr float kTurntableTop = 0.3f;
// A bike's origin lies at axle height, so it must stand one wheel radius above its surface: in the
// garage 0.3 + 0.33 = 0.63.
constexpr float kWheelRadius = 0.33f;
// Degrees per second, so a full turn takes 360 / 18 = 20 seconds. The table, the bikes and the
// riders each spin by themselves and stay in step only by sharing this rate.
constexpr float kTurnRate = 18.0f;
// The garage's bikes slide in from the left of the view.
const Vec3 kBikesRest{0.0f, kTurntableTop + kWheelRadius, 0.0f};
// Differs from the resting place in x alone, so the slide is level and the wheels stay at
// turntable height throughout.
const Vec3 kBikesEnter{-4.0f, kTurntableTop + kWheelRadius, 0.0f};
constexpr float kSlideSeconds = 0.35f;
// The seated rider's place on the frame.
const Vec3 kSeat{0.0f, 0.55f, -0.3f};

// Position, angles and scale are local to the parent, or world values when there is none. The
// scale lands on the object itself, so anything parented to a piece would be stretched with it;
// that is why groups hang from unscaled holder objects instead.
engine::GameObject* Piece(engine::Scene& scene, const std::string& name, MeshPtr mesh,
                          const Material& material, const Vec3& position, const Vec3& scale,
                          const Vec3& euler = Vec3(0.0f), engine::GameObject* parent = nullptr) {
  engine::GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalEulerAngles(euler);
  o->transform()->SetLocalScale(scale);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  return o;
}

// Unlit makes the colour show at full strength whatever the sun does, so the piece reads as
// glowing although it casts no light.
Material Lamp(const Vec4& color) {
  Material m = Material::Colored(color);
  m.unlit = true;
  return m;
}

// The parts that set each bike apart from the common frame.
void AddBikeExtras(engine::Scene& scene, engine::GameObject* bike, int index, const Vec4& paint) {
  const MeshPtr box = MeshBuilder::Box();
  // Offsets are in the bike's own space: +z is the front wheel's end and y = 0 is the axles, not
  // the ground. Index 0 falls to the default because its own parts come from AddPaintedBodywork.
  switch (index) {
    case 1:  // a tourer: tall windscreen and a top box
      Piece(scene, "Windscreen", box, Material::Colored({0.65f, 0.75f, 0.85f, 1}), {0, 0.95f, 0.5f},
            {0.36f, 0.3f, 0.02f}, {-25, 0, 0}, bike);
      Piece(scene, "TopBox", box, Material::Colored(paint), {0, 0.72f, -0.75f},
            {0.34f, 0.26f, 0.32f}, {}, bike);
      break;
    case 2:  // a racer: full fairing
      Piece(scene, "Fairing", MeshBuilder::Wedge(), Material::Colored(paint), {0, 0.48f, 0.45f},
            {0.42f, 0.36f, 0.6f}, {0, 0, 0}, bike);
      Piece(scene, "Screen", box, Material::Colored({0.6f, 0.7f, 0.8f, 1}), {0, 0.82f, 0.55f},
            {0.3f, 0.16f, 0.02f}, {-35, 0, 0}, bike);
      break;
    case 3:  // the police bike: light bar, panniers and blue stripes
      Piece(scene, "LightRed", box, Lamp({1, 0.1f, 0.1f, 1}), {-0.12f, 1.02f, -0.62f},
            {0.2f, 0.08f, 0.1f}, {}, bike);
      Piece(scene, "LightBlue", box, Lamp({0.1f, 0.3f, 1, 1}), {0.12f, 1.02f, -0.62f},
            {0.2f, 0.08f, 0.1f}, {}, bike);
      // The two lamps leave a gap from x = -0.02 to 0.02, exactly the mast's width, and the mast's
      // top at 1.0 reaches just into them, as they start at 0.98.
      Piece(scene, "Mast", box, Material::Colored({0.1f, 0.1f, 0.1f, 1}), {0, 0.8f, -0.62f},
            {0.04f, 0.4f, 0.04f}, {}, bike);
      for (float side : {-1.0f, 1.0f})
        Piece(scene, "Pannier", box, Material::Colored({0.95f, 0.95f, 0.97f, 1}),
              {side * 0.28f, 0.42f, -0.55f}, {0.16f, 0.3f, 0.45f}, {}, bike);
      Piece(scene, "Stripe", box, Material::Colored({0.1f, 0.25f, 0.8f, 1}), {0, 0.58f, 0.2f},
            {0.32f, 0.06f, 0.5f}, {-8, 0, 0}, bike);
      break;
    default:
      break;
  }
}

// The first bike's bodywork (tank and tail) as pieces of their own, painted in the colour the
// player's saved choice gives it.
void AddPaintedBodywork(engine::Scene& scene, engine::GameObject* bike, const Vec4& paint) {
  const MeshPtr box = MeshBuilder::Box();
  auto* painter = bike->AddComponent<SelectedCar>();
  engine::GameObject* tank = Piece(scene, "Tank", box, Material::Colored(paint), {0, 0.55f, 0.2f},
                                   {0.32f, 0.24f, 0.52f}, {-8, 0, 0}, bike);
  engine::GameObject* tail = Piece(scene, "Tail", box, Material::Colored(paint), {0, 0.47f, -0.62f},
                                   {0.24f, 0.1f, 0.37f}, {10, 0, 0}, bike);
  // The painter is given the renderers of the tank and tail only, so the saved colour recolours
  // these two pieces and leaves the frame, wheels and rider alone. A further painted piece has to
  // be added to this list.
  painter->carMat = {tank->GetComponent<engine::MeshRenderer>(),
                     tail->GetComponent<engine::MeshRenderer>()};
}

// Makes one bike from its BikeTable look: the frame on the root object, two wheels half a
// wheelbase either side of the origin, then the parts particular to the index. The root keeps its
// default place, so the caller sets the height or parents it to a holder that already has it.
engine::GameObject* DisplayBike(engine::Scene& scene, const std::string& name,
                                engine::GameObject* parent, int index) {
  const BikeLook& look = BikeTable::Of(index).look;
  engine::GameObject* bike = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  // The paint goes into the mesh builder, so the material stays at its default here and on the
  // wheels.
  bike->AddComponent<engine::MeshRenderer>(engine::CompoundShapes::BikeFrame(look.paint),
                                           Material{});
  bike->AddComponent<engine::BlobShadow>();
  const MeshPtr wheel = engine::CompoundShapes::BikeWheel(kWheelRadius);
  const float half = engine::CompoundShapes::kWheelBase / 2;
  Piece(scene, "RearWheel", wheel, Material{}, {0, 0, -half}, Vec3(1), {}, bike);
  Piece(scene, "FrontWheel", wheel, Material{}, {0, 0, half}, Vec3(1), {}, bike);
  AddBikeExtras(scene, bike, index, look.paint);
  if (index == 0) AddPaintedBodywork(scene, bike, look.paint);
  return bike;
}

// The seat offset is measured from a bike's origin, so the parent must be a bike or a holder
// standing where a bike does. The showcase passes the bike itself, the garage its Riders holder.
engine::GameObject* DisplayRider(engine::Scene& scene, const std::string& name,
                                 engine::GameObject* parent, int index) {
  const BikeLook& look = BikeTable::Of(index).look;
  return Piece(scene, name, engine::CompoundShapes::Rider(look.suit, look.helmet), Material{},
               kSeat, Vec3(1), {}, parent);
}

void BuildCourse(engine::Scene& scene) {
  const MeshPtr box = MeshBuilder::Box();
  const MeshPtr wedge = MeshBuilder::Wedge();
  const Vec4 ground(0.6f, 0.5f, 0.34f, 1), road(0.3f, 0.3f, 0.33f, 1);
  const Vec4 orange(0.95f, 0.5f, 0.1f, 1), white(0.95f, 0.95f, 0.92f, 1),
      red(0.8f, 0.15f, 0.12f, 1);
  Piece(scene, "Ground", MeshBuilder::Plane(1.0f, 1.0f), Material::Colored(ground), {0, 0, 60},
        {700, 1, 700});
  // The run-up from the showcase to the mega ramp and the landing beyond it.
  for (int i = 0; i < 16; ++i) {
    // Centres run from z = 6 to 81 in steps of 5, the length of a slab, so the slabs meet without
    // gaps. The white stripe is only 2.5 long in each, which gives a dashed centre line.
    float z = 6.0f + static_cast<float>(i) * 5.0f;
    Piece(scene, "Road", box, Material::Colored(road), {0, 0.05f, z}, {6, 0.1f, 5});
    Piece(scene, "Stripe", box, Material::Colored(white), {0, 0.11f, z}, {0.2f, 0.02f, 2.5f});
  }
  Piece(scene, "MegaRamp", wedge, Material::Colored(orange), {0, 4.0f, 60}, {7, 8, 24});
  // A little taller and longer than the ramp it lies in, so its faces stand just proud of the
  // orange ones instead of flickering against them.
  Piece(scene, "RampStripe", wedge, Material::Colored(white), {0, 4.05f, 60},
        {0.6f, 8.05f, 24.05f});
  // Closes the ramp's high end: the ramp covers z = 48 to 72 and this block 72 to 76. The landing
  // starts at 91, leaving a 15 unit gap to jump.
  Piece(scene, "Tower", box, Material::Colored(red), {0, 4.0f, 74}, {7, 8, 4});
  // Turned half round so that its slope runs the opposite way to the ramp's.
  Piece(scene, "Landing", wedge, Material::Colored(orange), {0, 3.0f, 100}, {7, 6, 18},
        {0, 180, 0});
  // Stacks of blocks and small kickers along the sides.
  for (int i = 0; i < 10; ++i) {
    // Even steps go left and odd ones right. For i = 3 the block is red, stands at x = 9, z = 39
    // and is turned 51 degrees, with its kicker further out at x = 14, z = 43.
    float side = i % 2 == 0 ? -1.0f : 1.0f;
    float z = 12.0f + static_cast<float>(i) * 9.0f;
    Piece(scene, "Block", box, Material::Colored(i % 3 == 0 ? red : white), {side * 9.0f, 1.0f, z},
          {3, 2, 3}, {0, static_cast<float>(i) * 17.0f, 0});
    Piece(scene, "Kicker", wedge, Material::Colored(orange), {side * 14.0f, 0.6f, z + 4.0f},
          {3, 1.2f, 4});
  }
}

void BuildShowcase(engine::Scene& scene, MainMenu* menu) {
  const MeshPtr box = MeshBuilder::Box();
  engine::GameObject* stand = scene.CreateObject("ShowcaseRider");
  stand->transform()->SetPosition(kShowcase);
  stand->transform()->SetEulerAngles({0, -35, 0});
  Piece(scene, "Plinth", MeshBuilder::Cylinder(0.5f, 1.0f, 32),
        Material::Colored({0.18f, 0.2f, 0.26f, 1}), {0, 0.1f, 0}, {3.6f, 0.2f, 3.6f}, {}, stand);
  engine::GameObject* bike = DisplayBike(scene, "Bike", stand, 0);
  // The plinth is 0.2 high, so the tyres rest on its top.
  bike->transform()->SetLocalPosition({0, 0.2f + kWheelRadius, 0});
  DisplayRider(scene, "Rider", bike, 0);
  menu->bikerider1 = stand;
}

void BuildGarage(engine::Scene& scene, MainMenu* menu) {
  const MeshPtr box = MeshBuilder::Box();
  engine::GameObject* garage = scene.CreateObject("GarageSet");
  garage->transform()->SetPosition(kGarage);
  Piece(scene, "Floor", box, Material::Colored({0.16f, 0.17f, 0.2f, 1}), {0, 0.02f, 0},
        {30, 0.1f, 16}, {}, garage);
  const Material wall = Material::Colored({0.22f, 0.24f, 0.3f, 1});
  Piece(scene, "BackWall", box, wall, {0, 4.0f, 5}, {30, 8, 0.3f}, {}, garage);
  for (float side : {-1.0f, 1.0f})
    Piece(scene, "SideWall", box, wall, {side * 8.0f, 4.0f, -2}, {0.3f, 8, 14}, {}, garage);
  Piece(scene, "Ceiling", box, Material::Colored({0.12f, 0.13f, 0.16f, 1}), {0, 7.0f, 0},
        {30, 0.2f, 16}, {}, garage);
  for (float x : {-5.0f, 0.0f, 5.0f})
    Piece(scene, "LightStrip", box, Lamp({0.6f, 0.85f, 1.0f, 1}), {x, 3.4f, 4.8f},
          {3.2f, 0.12f, 0.1f}, {}, garage);
  engine::GameObject* table =
      Piece(scene, "Turntable", MeshBuilder::Cylinder(0.5f, 1.0f, 40),
            Material::Colored({0.3f, 0.32f, 0.38f, 1}), {0, kTurntableTop / 2, 0},
            {4.2f, kTurntableTop, 4.2f}, {}, garage);
  // The bikes are not children of the table, whose uneven scale would squash them, so they need
  // spins of their own below.
  table->AddComponent<Spin>()->degreesPerSecond = kTurnRate;
  Piece(scene, "Ring", MeshBuilder::Cylinder(0.5f, 1.0f, 40), Lamp({1.0f, 0.55f, 0.1f, 1}),
        {0, 0.02f, 0}, {4.5f, 0.04f, 4.5f}, {}, garage);

  engine::GameObject* bikes = scene.CreateObject("Bikes", garage->transform());
  engine::GameObject* riders = scene.CreateObject("Riders", garage->transform());
  // Both holders start at the same point, which lets each rider's seat offset fit the bike of the
  // same index.
  bikes->transform()->SetLocalPosition(kBikesRest);
  riders->transform()->SetLocalPosition(kBikesRest);
  for (int i = 0; i < BikeTable::kCount; ++i) {
    // Only the first pair is switched on, so at most one bike shows when the holders are turned
    // on. Whoever changes the choice must switch the bike and the rider of that index together.
    DisplayBike(scene, "Bike" + std::to_string(i), bikes, i)->SetActive(i == 0);
    DisplayRider(scene, "Rider" + std::to_string(i), riders, i)->SetActive(i == 0);
  }
  bikes->AddComponent<Spin>()->degreesPerSecond = kTurnRate;
  riders->AddComponent<Spin>()->degreesPerSecond = kTurnRate;
  // The slide-in tween is attached to the bikes alone; the riders take the bikes as their position
  // source so that they arrive with them.
  riders->AddComponent<MatchLocalPosition>()->source = bikes;
  menu->bicyclesTweenPosition =
      engine::TweenPosition::Attach(bikes, kBikesEnter, kBikesRest, kSlideSeconds);
  // Switched off last, once the spins, the tween and the children are in place. The children's own
  // flags are kept, so turning a holder on shows its first entry.
  bikes->SetActive(false);
  riders->SetActive(false);
  menu->bicycles = bikes;
  menu->bicycleRiders = riders;
}

engine::SkyMaterialPtr Sky(const char* name, engine::Color zenith, engine::Color horizon,
                           engine::Color ground) {
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->name = name;
  sky->zenith = zenith;
  sky->horizon = horizon;
  sky->ground = ground;
  return sky;
}

void BuildLightAndWeather(engine::Scene& scene) {
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->intensity = 1.1f;

  auto* weather = scene.CreateObject("Weather")->AddComponent<WeatherSystem>();
  WeatherSystem::Weather clear;
  clear.weatherType = WeatherSystem::WeatherType::Sunny;
  clear.skybox =
      Sky("ClearSky", {0.2f, 0.45f, 0.85f, 1}, {0.75f, 0.85f, 0.95f, 1}, {0.5f, 0.45f, 0.4f, 1});
  clear.skyGradient = {0.55f, 0.63f, 0.75f, 1};
  clear.equatorGradient = {0.45f, 0.47f, 0.5f, 1};
  clear.groundGradient = {0.3f, 0.26f, 0.2f, 1};
  WeatherSystem::Weather evening;
  evening.weatherType = WeatherSystem::WeatherType::Cloudy;
  evening.skybox =
      Sky("EveningSky", {0.25f, 0.25f, 0.55f, 1}, {1.0f, 0.65f, 0.4f, 1}, {0.4f, 0.3f, 0.3f, 1});
  evening.skyGradient = {0.6f, 0.5f, 0.6f, 1};
  evening.equatorGradient = {0.55f, 0.42f, 0.38f, 1};
  evening.groundGradient = {0.3f, 0.22f, 0.2f, 1};
  weather->weathers = {clear, evening};
  // Sets a sky from the outset, the same shared material as the first weather in the list.
  engine::RenderSettings::Of(scene).skybox = clear.skybox;
}

MenuCameraRig* BuildCamera(engine::Scene& scene, MainMenu* menu) {
  engine::GameObject* cam = scene.CreateObject("MenuCamera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->fieldOfView = 55.0f;
  // The weather system gives it the weather's sky.
  cam->AddComponent<engine::Skybox>();
  auto* rig = cam->AddComponent<MenuCameraRig>();
  // Copied once here, so an animator given to the menu after Build would not reach the rig.
  rig->animator = menu->animator;
  // Each entry pairs where the camera stands with the point it looks at. The home and garage views
  // move with their constants, but the other two use world positions that must be kept in line
  // with BuildCourse by hand.
  rig->views = {
      {kShowcase + Vec3(-1.0f, 1.35f, -4.6f), kShowcase + Vec3(0.6f, 0.75f, 0.0f)},  // home
      {Vec3(-9.0f, 8.0f, 4.0f), Vec3(0.0f, 3.0f, 55.0f)},                            // selection
      {kGarage + Vec3(0.0f, 1.9f, -5.0f), kGarage + Vec3(0.0f, 0.9f, 0.0f)},         // garage
      {Vec3(0.0f, 1.4f, 20.0f), Vec3(0.0f, 5.0f, 62.0f)},                            // ride off
  };
  return rig;
}

}  // namespace

MenuBackdrop MenuBackdrop::Build(engine::Scene& scene, MainMenu* menu) {
  BuildLightAndWeather(scene);
  BuildCourse(scene);
  BuildShowcase(scene, menu);
  BuildGarage(scene, menu);
  MenuBackdrop backdrop;
  backdrop.camera = BuildCamera(scene, menu);
  return backdrop;
}

}  // namespace content
