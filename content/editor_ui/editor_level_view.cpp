/*
 * Turns level data into scene objects under two separate roots. ShowLevel builds the playable
 * pieces and hangs the volume outlines and start marker beneath them; ShowMarks lays the selection
 * frames and problem flags under a root of their own. Both throw away their previous root first,
 * so each call is a full rebuild. ShapeOf gives the box that ShowMarks frames or flags, and
 * Outline and Bar draw it from scaled boxes. OffsetSelection then slides the frames alone, without
 * touching the level.
 */
#include "content/editor_ui/editor_level_view.h"

#include <algorithm>

#include "content/levels/level_builder.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/mesh_builder.h"
#include "engine/fx/mesh_renderer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

// Marks are unlit, so they read the same in any weather and time of day.
const Vec4 kResetMark{0.3f, 0.95f, 0.45f, 1.0f};
const Vec4 kFallMark{0.3f, 0.55f, 1.0f, 1.0f};
const Vec4 kFailMark{1.0f, 0.25f, 0.2f, 1.0f};
const Vec4 kCoinAreaMark{1.0f, 0.8f, 0.2f, 1.0f};
const Vec4 kStuntMark{0.8f, 0.4f, 1.0f, 1.0f};
const Vec4 kStartMark{0.2f, 1.0f, 0.6f, 1.0f};
// Magenta: no piece, gate or coin of the game is that colour.
const Vec4 kSelected{1.0f, 0.25f, 0.85f, 1.0f};
const Vec4 kProblem{1.0f, 0.1f, 0.1f, 1.0f};
// The frame stands this far out from what it frames, so it never hides in the piece's faces.
constexpr float kFrameMargin = 0.4f;
// A flag over a problem: tall enough to be seen over the course from the farthest zoom.
constexpr float kFlagHeight = 5.0f;

// Only the yaw is kept, so a volume's frame stands upright even if its pose has pitch or roll.
ItemShape VolumeShape(const LevelData::Volume& v) {
  return {v.pose.position, v.size, v.pose.rotation.y};
}

}  // namespace

// Indices are checked against the list their kind refers to, and a stale or negative one falls
// through to the default shape, a unit box at the origin. Start ignores the index, since a level
// has just one.
ItemShape EditorLevelView::ShapeOf(const LevelData& level, ItemRef item) {
  const auto in = [&](const auto& list) {
    return item.index >= 0 && static_cast<size_t>(item.index) < list.size();
  };
  // Clamped before the cast because a negative index would become a huge size_t; the `in` check
  // still rejects it before `i` is used.
  const size_t i = static_cast<size_t>(std::max(item.index, 0));
  switch (item.kind) {
    case ItemKind::Piece:
      if (!in(level.pieces)) break;
      return {level.pieces[i].pose.position, level.pieces[i].size, level.pieces[i].pose.rotation.y};
    case ItemKind::Checkpoint:
      if (in(level.checkpoints)) return VolumeShape(level.checkpoints[i]);
      break;
    case ItemKind::ResetPoint:
      if (in(level.resetPoints)) return VolumeShape(level.resetPoints[i]);
      break;
    case ItemKind::Coin:
      if (in(level.coins)) return {level.coins[i], Vec3(0.9f), 0.0f};
      break;
    case ItemKind::CoinArea:
      if (in(level.coinAreas)) return VolumeShape(level.coinAreas[i].volume);
      break;
    case ItemKind::FallZone:
      if (in(level.fallZones)) return VolumeShape(level.fallZones[i]);
      break;
    case ItemKind::FailZone:
      if (in(level.failZones)) return VolumeShape(level.failZones[i]);
      break;
    case ItemKind::Hammer:
      if (!in(level.hammers)) break;
      // The pivot is the top of the arm, so the box is centred half a length below it and reaches
      // 0.6 past each end. With the pivot at y 8 and length 6, the centre is at 5 and the box
      // spans 1.4 to 8.6.
      return {level.hammers[i].pivot - Vec3(0.0f, level.hammers[i].length * 0.5f, 0.0f),
              Vec3(2.4f, level.hammers[i].length + 1.2f, 1.2f), level.hammers[i].yaw};
    case ItemKind::AutoStunt:
      if (in(level.autoStunts)) return VolumeShape(level.autoStunts[i].volume);
      break;
    case ItemKind::OrbitingProp:
      if (!in(level.orbitingProps)) break;
      // The frame goes round the prop at one point of its circle, a radius along +x from the
      // centre, not round the whole orbit.
      return {level.orbitingProps[i].center + Vec3(level.orbitingProps[i].radius, 0.0f, 0.0f),
              level.orbitingProps[i].size, 0.0f};
    case ItemKind::Start:
      return {level.start.position, Vec3(1.0f, 1.6f, 2.2f), level.start.rotation.y};
  }
  return {};
}

// Takes the field itself by reference so that it is null afterwards and cannot be used once its
// object is gone. A null root, as on the first build, is left alone.
void EditorLevelView::Clear(GameObject*& root) {
  if (!root) return;
  // Hidden at once, gone at the end of the frame: the new build is drawn alone.
  root->SetActive(false);
  scene_.Destroy(root);
  root = nullptr;
}

// The marks are not under this root and stay where they were, so an edit that moves a marked item
// needs ShowMarks as well.
void EditorLevelView::ShowLevel(const LevelData& level) {
  Clear(level_);
  BuiltLevel built = LevelBuilder(scene_, nullptr).Build(level);
  level_ = built.root;
  level_->SetActive(true);
  // A coin area shows its coins only while a bike is in it; the maker sees them all the time.
  if (Transform* coins = level_->transform()->Find("Coins"))
    for (Transform* child : coins->children())
      if (child->gameObject()->name() == "CoinArea")
        for (Transform* coin : child->children()) coin->gameObject()->SetActive(true);
  AddVolumeOutlines(level, level_->transform());
}

void EditorLevelView::AddVolumeOutlines(const LevelData& level, Transform* parent) {
  GameObject* outlines = scene_.CreateObject("EditorOutlines", parent);
  Transform* t = outlines->transform();
  for (const auto& v : level.resetPoints) Outline(VolumeShape(v), kResetMark, 0.25f, t);
  for (const auto& v : level.fallZones) Outline(VolumeShape(v), kFallMark, 0.8f, t);
  for (const auto& v : level.failZones) Outline(VolumeShape(v), kFailMark, 0.25f, t);
  for (const auto& a : level.coinAreas) Outline(VolumeShape(a.volume), kCoinAreaMark, 0.25f, t);
  for (const auto& a : level.autoStunts) Outline(VolumeShape(a.volume), kStuntMark, 0.25f, t);
  // The start: a block the size of a bike, with a nose showing which way it faces.
  GameObject* start = scene_.CreateObject("EditorStart", t);
  start->transform()->SetLocalPosition(level.start.position);
  start->transform()->SetLocalEulerAngles({0.0f, level.start.rotation.y, 0.0f});
  Bar(start->transform(), Vec3(0.0f), Vec3(0.8f, 1.2f, 2.0f), kStartMark);
  // The body ends at z 1.0 and the nose runs from 1.0 to 1.8, so it sticks out of the front face.
  Bar(start->transform(), Vec3(0.0f, 0.2f, 1.4f), Vec3(0.4f, 0.4f, 0.8f), kStartMark);
}

void EditorLevelView::Bar(Transform* parent, Vec3 at, Vec3 size, Vec4 colour) {
  GameObject* bar = scene_.CreateObject("Mark", parent);
  bar->transform()->SetLocalPosition(at);
  bar->transform()->SetLocalScale(size);
  engine::Material material = engine::Material::Colored(colour);
  material.unlit = true;
  // Made on the first call and shared by every bar after it; size comes from the transform's scale
  // and colour from the material.
  static const engine::MeshPtr box = engine::MeshBuilder::Box();
  bar->AddComponent<engine::MeshRenderer>(box, material);
}

// Four bars round the shape's foot and four round its top, joined by its corner posts.
void EditorLevelView::Outline(const ItemShape& shape, Vec4 colour, float thickness,
                              Transform* parent) {
  GameObject* frame = scene_.CreateObject("Outline", parent);
  frame->transform()->SetLocalPosition(shape.centre);
  frame->transform()->SetLocalEulerAngles({0.0f, shape.yaw, 0.0f});
  Transform* f = frame->transform();
  const Vec3 half = shape.size * 0.5f;
  for (float y : {-half.y, half.y}) {
    for (float side : {-1.0f, 1.0f}) {
      // The extra thickness closes the corners: with size.z 4 and thickness 0.25 the bar ends at
      // 2.125, level with the outer face of the cross bar centred at 2.
      Bar(f, {side * half.x, y, 0.0f}, {thickness, thickness, shape.size.z + thickness}, colour);
      Bar(f, {0.0f, y, side * half.z}, {shape.size.x + thickness, thickness, thickness}, colour);
    }
  }
  for (float x : {-half.x, half.x})
    for (float z : {-half.z, half.z})
      Bar(f, {x, 0.0f, z}, {thickness, shape.size.y, thickness}, colour);
}

void EditorLevelView::ShowMarks(const LevelData& level, const std::vector<ItemRef>& selected,
                                const std::vector<LevelProblem>& problems) {
  Clear(marks_);
  // The selection hangs under the marks just cleared, so its pointer must go too, or
  // OffsetSelection would reach a destroyed object.
  selection_ = nullptr;
  marks_ = scene_.CreateObject("EditorMarks");
  Transform* t = marks_->transform();
  if (!selected.empty()) {
    selection_ = scene_.CreateObject("Selection", t);
    for (ItemRef item : selected) {
      ItemShape shape = ShapeOf(level, item);
      // The margin counts on both sides: a coin's 0.9 box becomes 1.7.
      shape.size += Vec3(2.0f * kFrameMargin);
      Outline(shape, kSelected, 0.18f, selection_->transform());
    }
    // A pole on the first selected item only, standing on its unpadded top: a coin at y 2 has its
    // top at 2.45, so the pole spans 2.45 to 7.45.
    const ItemShape first = ShapeOf(level, selected.front());
    Bar(selection_->transform(),
        first.centre + Vec3(0.0f, first.size.y * 0.5f + kFlagHeight * 0.5f, 0.0f),
        {0.2f, kFlagHeight, 0.2f}, kSelected);
  }
  for (const LevelProblem& problem : problems) {
    const ItemShape shape = ShapeOf(level, problem.item);
    const Vec3 top = shape.centre + Vec3(0.0f, shape.size.y * 0.5f, 0.0f);
    // Flags hang from the marks root, not the selection, so they stay put during a drag.
    Bar(t, top + Vec3(0.0f, kFlagHeight * 0.5f, 0.0f), {0.25f, kFlagHeight, 0.25f}, kProblem);
    Bar(t, top + Vec3(0.6f, kFlagHeight - 0.5f, 0.0f), {1.2f, 0.9f, 0.1f}, kProblem);
  }
}

// Sets the offset rather than adding to it: pass the whole movement since the drag began, not the
// step since the last call. ShowMarks starts again from zero.
void EditorLevelView::OffsetSelection(Vec3 delta) {
  if (selection_) selection_->transform()->SetLocalPosition(delta);
}

}  // namespace content
