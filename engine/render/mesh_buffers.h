// MeshBuffers: the GPU copies of meshes, uploaded on first use and kept by mesh id while the
// mesh lives. Each mesh's vertex array also reads per-instance data (world matrix, normal
// matrix, colour) from one shared instance buffer, refilled before every instanced draw.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_api.h"

#include "engine/fx/mesh.h"

namespace engine {

struct DrawInstance;

class MeshBuffers {
 public:
  MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;
  ~MeshBuffers();

  // Binds the mesh's vertex array with `instances` loaded; returns its index count.
  GLsizei Bind(const std::shared_ptr<const Mesh>& mesh, std::span<const DrawInstance> instances);
  // Frees the buffers of meshes nobody holds any more.
  void DropUnused();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  Entry Upload(const Mesh& mesh);
  static void Free(Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
  GLuint instanceBuffer_ = 0;
};

}  // namespace engine
