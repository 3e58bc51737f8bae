/*
 * Builds a bike and rider out of meshes alone and returns the transforms that playback moves.
 * Build lays out the tree through Part, taking positions from a default BikeTuning and colours
 * from the BikeLook given at construction, and gives every mesh the same tinted material. The two
 * camera views stay in the builder, where views() returns them.
 */
#include "content/bikes/ride_figure_builder.h"

#include "content/bikes/bike_builder.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/fx/compound_shapes.h"
#include "engine/fx/mesh_renderer.h"

namespace content {

using engine::Transform;
using engine::Vec3;

const engine::Vec4 RideFigureBuilder::kGhostTint{0.75f, 0.9f, 1.0f, kGhostOpacity};

Transform* RideFigureBuilder::Part(const std::string& name, Transform* parent,
                                   const Vec3& localPosition) const {
  engine::GameObject* object = scene_.CreateObject(name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object->transform();
}

RideFigure RideFigureBuilder::Build(const std::string& name, Transform* parent,
                                    const engine::Vec4& tint) {
  // The default tuning matches a ridable bike built with defaults; one built with other wheel
  // values would not line up with this figure.
  const BikeTuning t;
  const engine::Material material{tint, {}, false};
  RideFigure figure;
  figure.root = Part(name, parent, Vec3(0.0f));
  figure.body = Part("Body", figure.root, Vec3(0.0f));
  Part("Frame", figure.body, Vec3(0.0f, t.wheelHeight, 0.0f))
      ->gameObject()
      ->AddComponent<engine::MeshRenderer>(engine::CompoundShapes::BikeFrame(look_.paint),
                                           material);
  figure.handlebar = Part("Handlebar", figure.body, Vec3(0.0f, 0.45f, 0.5f));
  auto wheel = [&](const char* axleName, const char* wheelName, float z) {
    Transform* axle = Part(axleName, figure.root, Vec3(0.0f, t.wheelHeight, z));
    Transform* w = Part(wheelName, axle, Vec3(0.0f));
    w->gameObject()->AddComponent<engine::MeshRenderer>(
        engine::CompoundShapes::BikeWheel(t.wheelRadius), material);
    return w;
  };
  figure.frontWheel = wheel("AxleFront", "WheelFront", t.wheelBase * 0.5f);
  figure.backWheel = wheel("AxleBack", "WheelBack", -t.wheelBase * 0.5f);
  // The recorded root is the rider's pelvis, which sits a little above the seat.
  figure.rider = Part("Rider", figure.root, Vec3(0.0f, 0.35f, -0.25f));
  // The seated mesh starts 0.2 below the pelvis, which puts it at 0.35 - 0.2 = 0.15 above the
  // root.
  Part("Seated", figure.rider, Vec3(0.0f, -0.2f, 0.0f))
      ->gameObject()
      ->AddComponent<engine::MeshRenderer>(engine::CompoundShapes::Rider(look_.suit, look_.helmet),
                                           material);
  // The same two fixed views as the ridable bike's.
  Transform* side = Part("CameraSide", figure.root, Vec3(3.0f, 1.0f, 0.5f));
  side->SetLocalEulerAngles(Vec3(10.0f, -100.0f, 0.0f));
  Transform* front = Part("CameraFront", figure.root, Vec3(0.0f, 1.3f, 4.0f));
  front->SetLocalEulerAngles(Vec3(12.0f, 180.0f, 0.0f));
  // Replaces the whole list, so after a second Build only the newer figure's views are here.
  views_ = {side, front};
  return figure;
}

}  // namespace content
