// SceneRenderer: draws a gathered DrawQueue through one camera: the opaque batches nearest
// first (one instanced call each), the sky gradient in the pixels they leave, the blob shadows
// blended on the ground, see-through batches, and the particles as soft camera-facing quads (one
// call). Counts its draw calls per frame for the benchmark.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh_buffers.h"
#include "engine/render/scene_look.h"
#include "engine/render/texture_cache.h"

namespace engine {

class SceneRenderer {
 public:
  SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Draws into the bound framebuffer's viewport of `width` by `height` pixels. `hide`, if
  // given, runs once the depth buffer is cleared and before anything is drawn: what it writes
  // into the depth buffer at the near plane (widgets that will cover those pixels) is then
  // never shaded.
  void Draw(const DrawQueue& queue, const CameraView& view, const SceneLook& look, int width,
            int height, const std::function<void()>& hide = {});
  void DropUnusedMeshes() { meshes_.DropUnused(); }
  int drawCalls() const { return drawCalls_; }
  TextureCache& textures() { return textures_; }

 private:
  void DrawSky(const CameraView& view, const SceneLook& look);
  void DrawBatches(const DrawQueue& queue, const CameraView& view, const SceneLook& look,
                   bool seeThrough);
  void DrawShadows(const DrawQueue& queue, const CameraView& view);
  const std::vector<DrawInstance>& InstancesInDrawingOrder(const DrawBatch& batch,
                                                           const CameraView& view, bool seeThrough);
  void DrawParticles(const DrawQueue& queue, const CameraView& view, const SceneLook& look);

  GlProgram sky_;
  // By [textured][near fade].
  std::array<std::array<GlProgram, 2>, 2> lit_;
  GlProgram shadow_;
  GlProgram particle_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0;
  GLuint particleBuffer_ = 0;
  MeshBuffers meshes_;
  TextureCache textures_;
  int drawCalls_ = 0;
  // Scratch space of InstancesInDrawingOrder, kept to spare an allocation a batch.
  std::vector<std::pair<float, size_t>> order_;
  std::vector<DrawInstance> sorted_;
};

}  // namespace engine
