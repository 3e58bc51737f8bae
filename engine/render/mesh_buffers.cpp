/*
 * Keeps one vertex array with its vertex and index buffers per mesh, uploaded the first time Bind
 * sees the mesh's id, and streams instances through a single buffer that all meshes share. Bind
 * leaves everything ready for an instanced draw and returns the index count to draw with.
 * DropUnused later frees the entries whose mesh no longer exists. Every call that touches the
 * buffers needs a current GL context.
 */
#include "engine/render/mesh_buffers.h"

#include <cstddef>

#include "engine/render/draw_queue.h"

namespace engine {

namespace {

// Vertex attribute locations shared with the scene shader.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kColor = 3,
  kModel = 4,         // four columns: 4..7
  kNormalMatrix = 8,  // three columns: 8..10
  kInstanceColor = 11,
};

// The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER, so bind the right one
// first.
void VertexAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

void InstanceAttribute(GLuint location, GLint size, size_t offset) {
  VertexAttribute(location, size, sizeof(DrawInstance), offset);
  // A divisor of 1 moves to the next DrawInstance once per instance instead of once per vertex.
  glVertexAttribDivisor(location, 1);
}

}  // namespace

MeshBuffers::MeshBuffers() {
  glGenBuffers(1, &instanceBuffer_);
}

MeshBuffers::~MeshBuffers() {
  for (auto& [id, e] : entries_) Free(e);
  glDeleteBuffers(1, &instanceBuffer_);
}

void MeshBuffers::Free(Entry& e) {
  glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(1, &e.vertices);
  glDeleteBuffers(1, &e.indices);
  e = Entry{};
}

MeshBuffers::Entry MeshBuffers::Upload(const Mesh& mesh) {
  Entry e;
  glGenVertexArrays(1, &e.vao);
  glBindVertexArray(e.vao);
  glGenBuffers(1, &e.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  VertexAttribute(kPosition, 3, stride, offsetof(MeshVertex, position));
  VertexAttribute(kNormal, 3, stride, offsetof(MeshVertex, normal));
  VertexAttribute(kUv, 2, stride, offsetof(MeshVertex, uv));
  VertexAttribute(kColor, 4, stride, offsetof(MeshVertex, color));
  glGenBuffers(1, &e.indices);
  // The vertex array remembers this binding, so it must be made while e.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  e.indexCount = static_cast<GLsizei>(mesh.indices().size());

  // The attributes refer to the buffer by name, so the data Bind refills it with later reaches
  // every mesh's vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A matrix takes one location per column: column 2 of model is location 6, starting 32 bytes
  // into the matrix.
  for (GLuint c = 0; c < 4; ++c)
    InstanceAttribute(kModel + c, 4, offsetof(DrawInstance, model) + c * sizeof(Vec4));
  for (GLuint c = 0; c < 3; ++c)
    InstanceAttribute(kNormalMatrix + c, 3,
                      offsetof(DrawInstance, normalMatrix) + c * sizeof(glm::vec3));
  InstanceAttribute(kInstanceColor, 4, offsetof(DrawInstance, color));
  glBindVertexArray(0);
  return e;
}

GLsizei MeshBuffers::Bind(const std::shared_ptr<const Mesh>& mesh,
                          std::span<const DrawInstance> instances) {
  auto it = entries_.find(mesh->id());
  if (it == entries_.end()) {
    Entry e = Upload(*mesh);
    // Held weakly, so the cache does not keep the mesh alive and DropUnused can tell when it is
    // gone.
    e.mesh = mesh;
    it = entries_.emplace(mesh->id(), e).first;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphan the old contents so the driver need not wait for the previous draw.
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  glBindVertexArray(it->second.vao);
  return it->second.indexCount;
}

void MeshBuffers::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
