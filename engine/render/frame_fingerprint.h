// FrameFingerprint: a 64-bit digest of everything a frame's picture depends on, so that a
// frame that would come out the same as the one on screen need not be drawn at all. A still
// menu then costs the phone's GPU nothing between the frames where something moves.
//
// The digest takes what is drawn as the renderer sees it: the window's size, the view, the
// look but for the sun's direction (see RenderSystem), and each piece the view can see (its mesh,
// texture, pose and colour), the blob shadows and the particles. Pieces wholly outside the view
// change no pixel and are left out, so a turntable turning behind the camera does not count as a
// change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

struct CameraView;
class DrawQueue;
struct SceneLook;

class FrameFingerprint {
 public:
  // A fingerprint switched off takes nothing in (for frames that are drawn whatever happens).
  explicit FrameFingerprint(bool on = true) : on_(on) {}

  void Add(const void* bytes, size_t size);
  void AddText(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    Add(text.data(), text.size());
  }
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t value() const { return hash_; }

  // The 3D part of a frame of `width` by `height` pixels, but for the sun's direction.
  void AddScene(const DrawQueue& queue, const CameraView& view, const SceneLook& look, int width,
                int height);

 private:
  bool on_;
  uint64_t hash_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
