// DrawQueue: what one frame draws, gathered from a scene without touching the GPU, so that
// batching, culling of inactive objects and shadow placement can be tested headless.
//
// Pieces are grouped by (mesh, texture, lit or unlit): each group is one instanced draw call
// whose instances carry their own world matrix and colour. The live particles of every active
// particle system (playing or finishing) are gathered into one list, drawn in one call, with a
// soft glow for every lamp (an enabled point or spot light): the sun is the only light that
// shades surfaces, so brake and police lights show themselves this way.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/fx/mesh_builder.h"

namespace engine {

class Scene;

struct DrawInstance {
  Mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
  Vec4 color{1.0f};
};

struct DrawBatch {
  MeshPtr mesh;
  std::string texture;
  bool unlit = false;
  std::vector<DrawInstance> instances;
};

struct ShadowBlob {
  Vec3 center{0.0f};  // on the ground, lifted a little against z-fighting
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float radius = 0.0f;
  float opacity = 0.0f;
};

struct DrawParticle {
  Vec3 position{0.0f};
  float size = 1.0f;
  Vec4 color{1.0f};
};

class DrawQueue {
 public:
  // Collects every active, enabled MeshRenderer with a mesh and every BlobShadow of the scene.
  void Gather(Scene& scene);
  void Clear();

  const std::vector<DrawBatch>& batches() const { return batches_; }
  const std::vector<ShadowBlob>& shadows() const { return shadows_; }
  const std::vector<DrawParticle>& particles() const { return particles_; }
  int instanceCount() const;
  // World-space bounds of every gathered piece (low, high); zeros when there is none.
  std::pair<Vec3, Vec3> Extent() const;

 private:
  using Key = std::tuple<uint64_t, std::string, bool>;
  void AddPieces(Scene& scene);
  void AddShadows(Scene& scene);
  void AddParticles(Scene& scene);
  void AddLightGlows(Scene& scene);

  std::vector<DrawBatch> batches_;
  std::map<Key, size_t> batchIndex_;
  std::vector<ShadowBlob> shadows_;
  std::vector<DrawParticle> particles_;
};

}  // namespace engine
