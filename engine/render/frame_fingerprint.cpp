#include "engine/render/frame_fingerprint.h"

#include <cstring>

#include "engine/render/camera_view.h"
#include "engine/render/draw_queue.h"
#include "engine/render/scene_look.h"

namespace engine {

namespace {

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash ^= word + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  hash *= 0xff51afd7ed558ccdull;
  return hash ^ (hash >> 32);
}

}  // namespace

void FrameFingerprint::Add(const void* bytes, size_t size) {
  if (!on_) return;
  const auto* p = static_cast<const unsigned char*>(bytes);
  // Eight bytes at a time: a level's pieces and a screen of widgets are tens of kilobytes.
  for (; size >= 8; p += 8, size -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    hash_ = Mix(hash_, word);
  }
  uint64_t tail = size;
  std::memcpy(&tail, p, size);
  hash_ = Mix(hash_, tail ^ (static_cast<uint64_t>(size) << 56));
}

void FrameFingerprint::AddScene(const DrawQueue& queue, const CameraView& view,
                                const SceneLook& look, int width, int height) {
  if (!on_) return;
  Add(width);
  Add(height);
  Add(view.view);
  Add(view.projection);
  Add(view.nearFade);
  // The sun's direction is left to the caller: a slow turn of it alone may wait a frame.
  SceneLook rest = look;
  rest.sunDirection = Vec3(0.0f);
  Add(rest);
  const Mat4 viewProjection = view.viewProjection();
  for (const DrawBatch& batch : queue.batches()) {
    Add(batch.mesh->id());
    AddText(batch.texture);
    Add(batch.unlit);
    for (const DrawInstance& piece : batch.instances)
      if (CameraView::BoxInView(viewProjection, piece.model, batch.mesh->boundsMin(),
                                batch.mesh->boundsMax())) {
        Add(piece.model);
        Add(piece.color);
      }
  }
  for (const ShadowBlob& blob : queue.shadows()) Add(blob);
  for (const DrawParticle& particle : queue.particles()) Add(particle);
}

}  // namespace engine
