/*
 * Builds one level's object tree from plain level data. Build creates the root, then the Add
 * methods hang their parts under it, using Child for naming and parenting and AddVolume for placed
 * trigger boxes. The game components attached along the way carry the behaviour, so the work here
 * is placing, drawing and wiring them. A regular level also fills the record with its start,
 * checkpoints, time and star limits, while the free-coins arena leaves the record at its defaults.
 * The root is switched off last and returned with the record.
 */
#include "content/levels/level_builder.h"

#include <string>

#include "content/assets/content_sounds.h"
#include "content/levels/coin_spin.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/mesh_builder.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/minimap_marker.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bike/reset_check_point.h"
#include "game/level_objects/auto_stunts.h"
#include "game/level_objects/check_point_handler.h"
#include "game/level_objects/checkpoint.h"
#include "game/level_objects/coin_area.h"
#include "game/level_objects/coins_manager.h"
#include "game/level_objects/hammer_hit.h"
#include "game/level_objects/hammer_swing.h"
#include "game/level_objects/level_fail.h"
#include "game/level_objects/on_fall_death.h"
#include "game/level_objects/rotate_me.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

const Vec4 kGatePost{0.95f, 0.95f, 0.95f, 1.0f};
const Vec4 kGateBanner{0.1f, 0.75f, 0.95f, 1.0f};
const Vec4 kFinishBanner{0.95f, 0.2f, 0.2f, 1.0f};
const Vec4 kCoinGold{1.0f, 0.8f, 0.15f, 1.0f};
const Vec4 kCoinRim{0.78f, 0.52f, 0.08f, 1.0f};
const Vec4 kHammerWood{0.45f, 0.3f, 0.18f, 1.0f};
const Vec4 kHammerHead{0.35f, 0.35f, 0.4f, 1.0f};
const Vec4 kHazardRed{0.9f, 0.15f, 0.1f, 1.0f};
// Far from the road's grey, the hazard's red and the ramps' yellow.
const Vec4 kStuntBlue{0.25f, 0.45f, 1.0f, 1.0f};

// Sets the pose relative to the parent and leaves the scale alone, so callers that need a size set
// it themselves.
void Place(GameObject* object, const LevelData::Pose& pose) {
  object->transform()->SetLocalPosition(pose.position);
  object->transform()->SetLocalEulerAngles(pose.rotation);
}

void Draw(GameObject* object, engine::MeshPtr mesh, const Vec4& color) {
  object->AddComponent<engine::MeshRenderer>(std::move(mesh), Material::Colored(color));
}

// Solid ramps and cylinders collide on their drawn triangles, so the bike rides what it sees.
void AddMeshCollider(GameObject* object, const engine::MeshPtr& mesh) {
  // The vertices go over in the mesh's own units; the piece's size is carried by the object's
  // scale, not baked in here.
  std::vector<Vec3> vertices;
  for (const engine::MeshVertex& v : mesh->vertices()) vertices.push_back(v.position);
  object->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), mesh->indices());
}

// Meshes are one unit across, so a piece's size can serve directly as its scale: a cylinder of
// radius 0.5 scaled by (4, 2, 4) is 4 wide and 2 high. Box leaves the switch for the last return,
// which also covers any value without a case.
engine::MeshPtr UnitMesh(LevelData::PieceKind kind) {
  switch (kind) {
    case LevelData::PieceKind::Ramp:
      return MeshBuilder::Wedge();
    case LevelData::PieceKind::Cylinder:
      return MeshBuilder::Cylinder(0.5f, 1.0f, 20);
    case LevelData::PieceKind::Box:
      break;
  }
  return MeshBuilder::Box();
}

void MakeTrigger(GameObject* object, const Vec3& size) {
  auto* box = object->AddComponent<engine::BoxCollider>();
  // The size goes on the collider and not on the object's scale, so coins, posts and marks hung
  // under a volume keep their own measures.
  box->SetSize(size);
  box->SetIsTrigger(true);
}

}  // namespace

GameObject* LevelBuilder::Child(const char* name, Transform* parent) const {
  return scene_.CreateObject(name, parent);
}

BuiltLevel LevelBuilder::Build(const LevelData& level) {
  BuiltLevel built;
  // Numbers 0 to 15 and the player levels, 100 to 999, are regular and named by number; 16 is the
  // arena.
  const std::string name =
      level.IsRegular() ? "Level_" + std::to_string(level.number) : std::string("FreeCoins");
  built.root = scene_.CreateObject(name);
  Transform* root = built.root->transform();
  AddPieces(level, root);
  GameObject* start = Child("StartPosition", root);
  start->SetTag(LevelRecord::kStartPositionTag);
  Place(start, level.start);
  AddCoins(level, root);
  AddResetPoints(level, root);
  AddZones(level, root);
  for (const LevelData::Hammer& hammer : level.hammers) AddHammer(hammer, root);
  AddAutoStunts(level, root);
  AddOrbitingProps(level, root);
  // Checkpoints are built only here, so any listed in the arena's data are not turned into gates.
  if (level.IsRegular()) {
    built.record.startingLocation = start->transform();
    built.record.levelObject = built.root;
    built.record.checkPoints = AddCheckpoints(level, root);
    built.record.levelTime = level.time;
    built.record.starTimes = level.stars;
  }
  // Done after all the parts are in place, and for the arena as well, so neither kind of level
  // shows until its root is switched on.
  built.root->SetActive(false);
  return built;
}

void LevelBuilder::AddPieces(const LevelData& level, Transform* parent) {
  GameObject* course = Child("Course", parent);
  for (const LevelData::Piece& piece : level.pieces) AddPiece(piece, course->transform());
}

GameObject* LevelBuilder::AddPiece(const LevelData::Piece& piece, Transform* parent) {
  // Indexed by the enum's value, so the names must stay in PieceKind's order and a new kind needs
  // its name here too.
  static constexpr const char* kNames[] = {"Box", "Ramp", "Cylinder"};
  GameObject* object = Child(kNames[static_cast<int>(piece.kind)], parent);
  Place(object, piece.pose);
  object->transform()->SetLocalScale(piece.size);
  const engine::MeshPtr mesh = UnitMesh(piece.kind);
  Draw(object, mesh, piece.color);
  if (!piece.surface.empty()) object->SetTag(piece.surface);
  if (!piece.solid) return object;
  // A box collider is given no size of its own, as the object's scale already holds the piece's
  // size.
  if (piece.kind == LevelData::PieceKind::Box)
    object->AddComponent<engine::BoxCollider>();
  else
    AddMeshCollider(object, mesh);
  return object;
}

GameObject* LevelBuilder::AddVolume(const char* name, const LevelData::Volume& volume,
                                    Transform* parent) {
  GameObject* object = Child(name, parent);
  Place(object, volume.pose);
  MakeTrigger(object, volume.size);
  return object;
}

GameObject* LevelBuilder::AddCheckpoints(const LevelData& level, Transform* parent) {
  GameObject* gates = Child("CheckPoints", parent);
  gates->AddComponent<CheckPointHandler>();
  // Loaded once and shared by the gates, while each gate gets its own audio source.
  const engine::AudioClipPtr chime = ContentSounds::Load("checkpoint");
  for (size_t i = 0; i < level.checkpoints.size(); ++i) {
    // With three checkpoints the finish is index 2, and a lone checkpoint is itself the finish.
    // Adding to i avoids subtracting from an unsigned size, which would wrap round on an empty
    // list.
    const bool finish = i + 1 == level.checkpoints.size();
    const std::string name = "CheckPoint_" + std::to_string(i);
    GameObject* gate = AddVolume(name.c_str(), level.checkpoints[i], gates->transform());
    if (finish) gate->SetTag("LastCheckPoint");
    const Vec4& c = finish ? kFinishBanner : kGateBanner;
    gate->AddComponent<engine::MinimapMarker>()->color = engine::Color(c.x, c.y, c.z, c.w);
    AddGatePosts(gate, level.checkpoints[i].size, finish);
    auto* pass = gate->AddComponent<Checkpoint>();
    pass->checkpointSound = gate->AddComponent<engine::AudioSource>();
    pass->checkpointSound->SetClip(chime);
  }
  return gates;
}

// Two posts and a banner across the top, so the gate reads from far down the track; the banner
// of the finish is red.
void LevelBuilder::AddGatePosts(GameObject* gate, const Vec3& size, bool finish) {
  const auto box = MeshBuilder::Box();
  for (float side : {-0.5f, 0.5f}) {
    GameObject* post = Child("Post", gate->transform());
    // Positions are measured from the gate's centre: a size.x of 8 puts the posts at -4 and 4.
    // They get no collider, so they do not stop the bike.
    post->transform()->SetLocalPosition({side * size.x, 0.0f, 0.0f});
    post->transform()->SetLocalScale({0.3f, size.y, 0.3f});
    Draw(post, box, kGatePost);
  }
  GameObject* banner = Child("Banner", gate->transform());
  banner->transform()->SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
  // The extra 0.3 is one post's thickness, which brings the banner's ends flush with the posts'
  // outer sides: 8.3 wide for a gate of 8.
  banner->transform()->SetLocalScale({size.x + 0.3f, 0.6f, 0.2f});
  Draw(banner, box, finish ? kFinishBanner : kGateBanner);
}

void LevelBuilder::AddResetPoints(const LevelData& level, Transform* parent) {
  GameObject* points = Child("ResetPoints", parent);
  for (const LevelData::Volume& volume : level.resetPoints)
    AddVolume("ResetPoint", volume, points->transform())->AddComponent<ResetCheckPoint>();
}

// A lit gold coin standing on its edge: a darker milled rim round a raised, brighter face,
// spinning (CoinSpin) so the light moves over it.
void LevelBuilder::AddCoin(const Vec3& position, Transform* parent) {
  GameObject* coin = Child("Coin", parent);
  coin->SetTag(kCoinTag);
  coin->transform()->SetLocalPosition(position);
  // The trigger, the tag and CoinsManager sit on the coin itself, and what turns is this child.
  GameObject* spin = Child("Spin", coin->transform());
  spin->AddComponent<CoinSpin>();
  GameObject* rim = Child("Rim", spin->transform());
  // The quarter turn lays the cylinder's axis level, which stands the coin on its edge. It is set
  // on the rim and face and not on the spinning parent, whose own axis must stay upright for the
  // spin to look right.
  rim->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Draw(rim, MeshBuilder::Cylinder(0.4f, 0.08f, 20), kCoinRim);
  GameObject* face = Child("Face", spin->transform());
  face->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // Narrower than the rim but thicker, 0.11 against 0.08, so the face stands 0.015 proud on both
  // sides.
  Draw(face, MeshBuilder::Cylinder(0.31f, 0.11f, 20), kCoinGold);
  coin->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  coin->AddComponent<CoinsManager>();
}

void LevelBuilder::AddCoins(const LevelData& level, Transform* parent) {
  GameObject* coins = Child("Coins", parent);
  for (const Vec3& position : level.coins) AddCoin(position, coins->transform());
  for (const LevelData::CoinArea& area : level.coinAreas) {
    // The area's coins hang under its volume, as the area shows and hides them together.
    GameObject* zone = AddVolume("CoinArea", area.volume, coins->transform());
    zone->AddComponent<CoinArea>();
    // Positions are relative to the area, its rotation included: in an unturned area at (10, 0,
    // 20), a coin at (0, 1, 2) lands at (10, 1, 22). The coins must be added before the loop
    // below, which switches off whatever hangs under the zone at that moment.
    for (const Vec3& position : area.coins) AddCoin(position, zone->transform());
    // Hidden until a body rides into the area.
    for (Transform* coin : zone->transform()->children()) coin->gameObject()->SetActive(false);
  }
}

void LevelBuilder::AddZones(const LevelData& level, Transform* parent) {
  GameObject* zones = Child("Zones", parent);
  // Fall zones get no mark and stay unseen, unlike the fail zones below.
  for (const LevelData::Volume& volume : level.fallZones)
    AddVolume("FallZone", volume, zones->transform())->AddComponent<OnFallDeath>();
  for (const LevelData::Volume& volume : level.failZones) {
    GameObject* zone = AddVolume("FailZone", volume, zones->transform());
    zone->AddComponent<hazard::LevelFail>();
    // A hazard strip the player can see: what is red on the track ends the ride.
    GameObject* mark = Child("Mark", zone->transform());
    // Raised by half the strip's thickness so that its underside meets the volume's floor: for a
    // height of 4 the centre is at -1.95 and the strip spans -2 to -1.9.
    mark->transform()->SetLocalPosition({0.0f, -volume.size.y * 0.5f + 0.05f, 0.0f});
    mark->transform()->SetLocalScale({volume.size.x, 0.1f, volume.size.z});
    Draw(mark, MeshBuilder::Box(), kHazardRed);
  }
}

// The pivot carries a kinematic body that swings across the track; the head is its solid
// collider, so the knock is a real contact.
void LevelBuilder::AddHammer(const LevelData::Hammer& hammer, Transform* parent) {
  GameObject* pivot = Child("Hammer", parent);
  pivot->transform()->SetLocalPosition(hammer.pivot);
  pivot->transform()->SetLocalEulerAngles({0.0f, hammer.yaw, 0.0f});
  pivot->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* swing = pivot->AddComponent<HammerSwing>();
  swing->amplitude = hammer.swing;
  swing->period = hammer.period;
  // The level data gives the phase as a share of the period, and here it becomes seconds: 0.25 of
  // a 3 s period is 0.75.
  swing->phase = hammer.phase * hammer.period;
  pivot->AddComponent<HammerHit>();
  GameObject* arm = Child("Arm", pivot->transform());
  // The arm hangs from the pivot, so its centre is half the length down: for a length of 4 it
  // spans 0 to -4. Arm and head are siblings under the unscaled pivot, as the arm's stretch would
  // otherwise distort the head.
  arm->transform()->SetLocalPosition({0.0f, -hammer.length * 0.5f, 0.0f});
  arm->transform()->SetLocalScale({0.2f, hammer.length, 0.2f});
  Draw(arm, MeshBuilder::Box(), kHammerWood);
  GameObject* head = Child("Head", pivot->transform());
  head->transform()->SetLocalPosition({0.0f, -hammer.length, 0.0f});
  // Centred on the arm's end, the head reaches 0.6 further down, so a hammer of length 4 needs 4.6
  // below its pivot to hang clear.
  head->transform()->SetLocalScale({2.4f, 1.2f, 1.2f});
  head->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  Draw(head, MeshBuilder::Box(), kHammerHead);
  head->AddComponent<engine::BoxCollider>();
}

void LevelBuilder::AddAutoStunts(const LevelData& level, Transform* parent) {
  GameObject* stunts = Child("AutoStunts", parent);
  for (const LevelData::AutoStunt& zone : level.autoStunts) {
    // The object's name is the one place where the kind of stunt reaches the scene, as nothing is
    // set on the component, so keep it exactly as the level data spells it.
    GameObject* object = AddVolume(zone.stunt.c_str(), zone.volume, stunts->transform());
    object->AddComponent<AutoStunts>();
    // A band the player can see coming: leaving it throws the bike into its stunt, so a rider
    // can line up and take it at the right speed instead of being surprised.
    GameObject* mark = Child("Mark", object->transform());
    // Sits on the volume's floor like the fail zone's mark, with 0.03 being half of its 0.06
    // thickness.
    mark->transform()->SetLocalPosition({0.0f, -zone.volume.size.y * 0.5f + 0.03f, 0.0f});
    mark->transform()->SetLocalScale({zone.volume.size.x, 0.06f, zone.volume.size.z});
    Draw(mark, MeshBuilder::Box(), kStuntBlue);
  }
}

void LevelBuilder::AddOrbitingProps(const LevelData& level, Transform* parent) {
  for (const LevelData::OrbitingProp& prop : level.orbitingProps) {
    GameObject* object = Child("OrbitingProp", parent);
    // A centre of (5, 2, 0) with a radius of 3 starts the prop at (8, 2, 0). The centre is not
    // handed on, since the orbit is given the builder's target instead.
    object->transform()->SetLocalPosition(prop.center + Vec3(prop.radius, 0.0f, 0.0f));
    object->transform()->SetLocalScale(prop.size);
    Draw(object, MeshBuilder::Sphere(0.5f, 8, 12), prop.color);
    auto* orbit = object->AddComponent<RotateMe>();
    // May be null, as the constructor allows; it is passed on unchecked.
    orbit->target = orbitTarget_;
    // A trail of sparks that keeps drifting while a dialog or the level's end slows the game.
    GameObject* sparks = Child("Sparks", object->transform());
    sparks->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* trail = sparks->AddComponent<engine::ParticleSystem>();
    trail->startColor = {prop.color.x, prop.color.y, prop.color.z, 0.8f};
    trail->startSpeed = 1.2f;
    trail->startSize = 0.25f;
    trail->startLifetime = 1.5f;
    trail->coneAngle = 60.0f;
    trail->emission.rateOverTime = 12.0f;
    // At 12 sparks a second living 1.5 s each, about 18 are alive at once, well under this cap.
    // Raising the rate or the lifetime far enough would make it bite.
    trail->maxParticles = 40;
    // Hands the trail to the orbit component, which has no other link to it from here.
    orbit->particles.push_back(trail);
  }
}

}  // namespace content
