// RenderSystem: the runtime's drawing step. Each frame it gathers the scene's pieces, looks
// through the main camera (or a default view when the scene has none) and draws the 3D scene
// into the window's framebuffer. The app swaps the buffers (or captures them) afterwards.
// The GPU objects must go while the GL context lives: the app calls ReleaseGpu() before it
// closes the window, and the system draws nothing after that.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/draw_queue.h"
#include "engine/render/scene_look.h"
#include "engine/render/scene_renderer.h"

namespace engine {

class GameWindow;

class RenderSystem : public RuntimeSystem {
 public:
  explicit RenderSystem(GameWindow& window);

  void Render(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;
  void ReleaseGpu() { renderer_.reset(); }

  // Figures of the last frame drawn.
  int drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }
  int instanceCount() const { return queue_.instanceCount(); }
  int framesDrawn() const { return framesDrawn_; }

 private:
  GameWindow& window_;
  std::unique_ptr<SceneRenderer> renderer_;
  DrawQueue queue_;
  int framesDrawn_ = 0;
};

}  // namespace engine
