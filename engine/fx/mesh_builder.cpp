/*
 * Makes primitive shapes and merges placed, coloured copies of meshes into one. Each primitive
 * goes through Cached under a key of its shape and dimensions; on a miss it fills a Triangles
 * collector, by way of Lathe for spheres and capsules, and the collector settles the winding from
 * the vertex normals. Primitives are white, so the colour given to Add becomes the part's own.
 * Build copies what has been added so far into a new mesh that is not cached.
 */
#include "engine/fx/mesh_builder.h"

#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects triangles, ordering each one's corners so that it faces along its normals.
class Triangles {
 public:
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    vertices.push_back({p, n, uv, Vec4(1.0f)});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  // Callers may pass corners in either winding. In a 2 by 2 Plane the first triangle's cross
  // product is (0, -4, 0) against normals pointing up, so b and c are swapped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole of a sphere)
    const Vec3 facing = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(face, facing) >= 0.0f)
      indices.insert(indices.end(), {a, b, c});
    else
      indices.insert(indices.end(), {a, c, b});
  }
  // Corners go in order around the edge; the quad is split along a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat quad from four corners in order around its edge.
  void FlatQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& n) {
    Quad(Vertex(p0, n, {0, 0}), Vertex(p1, n, {1, 0}), Vertex(p2, n, {1, 1}),
         Vertex(p3, n, {0, 1}));
  }
  // Moves the lists out, so this comes last on a collector.
  MeshPtr Make() { return std::make_shared<const Mesh>(std::move(vertices), std::move(indices)); }

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Shapes are shared while anyone holds them, so every unit box of a level is the same mesh.
template <class BuildFn>
MeshPtr Cached(const std::string& key, BuildFn build) {
  // Weak pointers let a mesh die with its last user; its key stays and is filled again on the next
  // request. The key must hold everything the build depends on, or different shapes would share a
  // mesh.
  static std::map<std::string, std::weak_ptr<const Mesh>> cache;
  if (auto hit = cache[key].lock()) return hit;
  MeshPtr made = build();
  cache[key] = made;
  return made;
}

// A surface of revolution about y through rings of (radius, height, latitude of the normal);
// consecutive rings are joined by quads.
struct Ring {
  float radius;
  float y;
  float latitude;  // radians, +pi/2 at the top
};

// Needs at least two rings, since v divides by their count less one. Each ring has segments + 1
// vertices: the last repeats the first position with u = 1, so the texture doesn't run backwards
// across the seam.
MeshPtr Lathe(const std::vector<Ring>& rings, int segments) {
  Triangles t;
  std::vector<uint32_t> previous;
  for (size_t r = 0; r < rings.size(); ++r) {
    std::vector<uint32_t> current;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::cos(rings[r].latitude) * std::sin(a), std::sin(rings[r].latitude),
                   std::cos(rings[r].latitude) * std::cos(a));
      const Vec3 p(rings[r].radius * std::sin(a), rings[r].y, rings[r].radius * std::cos(a));
      const float v = static_cast<float>(r) / static_cast<float>(rings.size() - 1);
      current.push_back(t.Vertex(p, n, {static_cast<float>(s) / segments, v}));
    }
    if (!previous.empty())
      for (int s = 0; s < segments; ++s)
        t.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
    previous = std::move(current);
  }
  return t.Make();
}

// The equator appears twice, at +halfStraight and -halfStraight, and the quads between the two
// form the straight wall. With halfStraight 0 they coincide, and Triangle drops the empty faces.
std::vector<Ring> CapsuleRings(float radius, float halfStraight, int ringsPerHalf) {
  std::vector<Ring> rings;
  for (int k = 0; k <= ringsPerHalf; ++k) {
    const float lat = kPi / 2 - (kPi / 2) * static_cast<float>(k) / ringsPerHalf;
    rings.push_back({radius * std::cos(lat), radius * std::sin(lat) + halfStraight, lat});
  }
  for (int k = 0; k <= ringsPerHalf; ++k) {
    const float lat = -(kPi / 2) * static_cast<float>(k) / ringsPerHalf;
    rings.push_back({radius * std::cos(lat), radius * std::sin(lat) - halfStraight, lat});
  }
  return rings;
}

// Has its own vertices with the flat normal n; sharing the wall's would shade the edge as if it
// were round.
void AddDisc(Triangles& t, float radius, float y, const Vec3& n, int segments) {
  const uint32_t centre = t.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    rim.push_back(t.Vertex({radius * std::sin(a), y, radius * std::cos(a)}, n,
                           {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
  }
  for (int s = 0; s < segments; ++s) t.Triangle(centre, rim[s], rim[s + 1]);
}

}  // namespace

MeshPtr MeshBuilder::Box(const Vec3& size) {
  return Cached(fmt::format("box {} {} {}", size.x, size.y, size.z), [&] {
    Triangles t;
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
      for (float sign : {1.0f, -1.0f}) {
        // n points out of the face while u and v span it. For axis 0 and sign 1 they are x, y and
        // z, and a box of size 2 starts that face at (1, -1, -1).
        Vec3 n(0.0f), u(0.0f), v(0.0f);
        n[axis] = sign;
        u[(axis + 1) % 3] = 1.0f;
        v[(axis + 2) % 3] = 1.0f;
        const Vec3 c = n * h;
        const Vec3 du = u * h, dv = v * h;
        t.FlatQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
      }
    }
    return t.Make();
  });
}

MeshPtr MeshBuilder::Wedge(const Vec3& size) {
  return Cached(fmt::format("wedge {} {} {}", size.x, size.y, size.z), [&] {
    Triangles t;
    const Vec3 h = size * 0.5f;
    const Vec3 backL(-h.x, -h.y, -h.z), backR(h.x, -h.y, -h.z);
    const Vec3 frontBottomL(-h.x, -h.y, h.z), frontBottomR(h.x, -h.y, h.z);
    const Vec3 frontTopL(-h.x, h.y, h.z), frontTopR(h.x, h.y, h.z);
    t.FlatQuad(backL, backR, frontBottomR, frontBottomL, {0, -1, 0});
    t.FlatQuad(frontBottomL, frontBottomR, frontTopR, frontTopL, {0, 0, 1});
    // Perpendicular to the slope, which rises along (0, size.y, size.z): the products cancel. For
    // height 1 and depth 2 it points along (0, 2, -1).
    t.FlatQuad(backL, backR, frontTopR, frontTopL, glm::normalize(Vec3(0, size.z, -size.y)));
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n(side, 0, 0);
      const Vec3 a(side * h.x, -h.y, -h.z), b(side * h.x, -h.y, h.z), c(side * h.x, h.y, h.z);
      t.Triangle(t.Vertex(a, n, {0, 0}), t.Vertex(b, n, {1, 0}), t.Vertex(c, n, {1, 1}));
    }
    return t.Make();
  });
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments) {
  // Clamped before the key is made, so requests for 2 and 3 segments share one mesh.
  segments = std::max(segments, 3);
  return Cached(fmt::format("cylinder {} {} {}", radius, height, segments), [&] {
    Triangles t;
    const float h = height * 0.5f;
    std::vector<uint32_t> bottom, top;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(a), 0, std::cos(a));
      const float u = static_cast<float>(s) / segments;
      bottom.push_back(t.Vertex({radius * n.x, -h, radius * n.z}, n, {u, 0}));
      top.push_back(t.Vertex({radius * n.x, h, radius * n.z}, n, {u, 1}));
    }
    for (int s = 0; s < segments; ++s) t.Quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    AddDisc(t, radius, h, {0, 1, 0}, segments);
    AddDisc(t, radius, -h, {0, -1, 0}, segments);
    return t.Make();
  });
}

MeshPtr MeshBuilder::Sphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  return Cached(fmt::format("sphere {} {} {}", radius, rings, segments), [&] {
    std::vector<Ring> r;
    for (int k = 0; k <= rings; ++k) {
      // Runs from the top pole to the bottom one; `rings` counts the bands between, so 2 gives
      // latitudes of 90, 0 and -90 degrees.
      const float lat = kPi / 2 - kPi * static_cast<float>(k) / rings;
      r.push_back({radius * std::cos(lat), radius * std::sin(lat), lat});
    }
    return Lathe(r, segments);
  });
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  // The height includes both caps: radius 0.3 and height 1 leave 0.2 either side of the middle. A
  // height below twice the radius gives a full sphere, taller than asked.
  const float halfStraight = std::max(0.0f, height * 0.5f - radius);
  return Cached(fmt::format("capsule {} {} {}", radius, height, segments), [&] {
    return Lathe(CapsuleRings(radius, halfStraight, std::max(2, segments / 4)), segments);
  });
}

MeshPtr MeshBuilder::Plane(float width, float depth, float uvTile) {
  return Cached(fmt::format("plane {} {} {}", width, depth, uvTile), [&] {
    Triangles t;
    const float w = width * 0.5f, d = depth * 0.5f;
    // uvTile is the length one texture repeat covers: 10 by 4 at tile 2 repeats 5 by 2 times. Zero
    // or less stretches the texture once over the plane.
    const Vec2 uvMax = uvTile > 0.0f ? Vec2(width, depth) / uvTile : Vec2(1.0f);
    const Vec3 n(0, 1, 0);
    t.Quad(t.Vertex({-w, 0, -d}, n, {0, 0}), t.Vertex({w, 0, -d}, n, {uvMax.x, 0}),
           t.Vertex({w, 0, d}, n, uvMax), t.Vertex({-w, 0, d}, n, {0, uvMax.y}));
    return t.Make();
  });
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Mat4& placement, const Vec4& color) {
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns a
  // normal along (1, 1, 0) to (0.5, 1, 0). The placement must be invertible, so no axis may have
  // scale 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  // Mirroring reverses the winding, so the second and third corners are swapped below to keep
  // triangles facing outwards.
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  // Read before the vertices are appended: after one box of 24 vertices, the next part's index 0
  // becomes 24.
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const MeshVertex& v : part.vertices()) {
    MeshVertex out = v;
    out.position = Vec3(placement * Vec4(v.position, 1.0f));
    out.normal = glm::normalize(normalMatrix * v.normal);
    out.color = v.color * color;
    vertices_.push_back(out);
  }
  const auto& idx = part.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    indices_.push_back(base + idx[i]);
    indices_.push_back(base + idx[mirrored ? i + 2 : i + 1]);
    indices_.push_back(base + idx[mirrored ? i + 1 : i + 2]);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Add(const MeshPtr& part, const Mat4& placement, const Vec4& color) {
  if (part) Add(*part, placement, color);
  return *this;
}

// Copies the lists, so the builder can take more parts and build again.
MeshPtr MeshBuilder::Build() const {
  return std::make_shared<const Mesh>(vertices_, indices_);
}

// Scale applies first, along the part's own axes, then rotation, then position.
Mat4 MeshBuilder::Place(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(QuatFromEuler(eulerDegrees)) *
         glm::scale(Mat4(1.0f), scale);
}

}  // namespace engine
