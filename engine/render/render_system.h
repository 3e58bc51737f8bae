// RenderSystem: the runtime's drawing step. Each frame it gathers the scene's pieces, looks
// through the main camera (or a default view when the scene has none), draws the 3D scene into
// the window's framebuffer, then the widgets of the runtime's layers (the scene, then the
// overlays such as the advertising overlay) on top. The app swaps the buffers (or captures them)
// afterwards.
//
// Minimap widgets show a part of one top-down picture of the whole course, drawn into a
// texture after a scene loads and again every couple of seconds (levels switch their pieces
// on at set-up); turning and moving the map then costs nothing but texture coordinates.
//
// The GPU objects must go while the GL context lives: the app calls ReleaseGpu() before it
// closes the window, and the system draws nothing after that.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/draw_queue.h"
#include "engine/render/scene_look.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/widget_renderer.h"

namespace engine {

class GameWindow;

class RenderSystem : public RuntimeSystem {
 public:
  explicit RenderSystem(GameWindow& window);
  ~RenderSystem() override;

  void Render(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;
  void ReleaseGpu();

  // Figures of the last frame drawn: the 3D passes' draw calls, and the widgets' apart.
  int drawCalls() const { return drawCalls_; }
  int widgetDrawCalls() const { return widgets_ ? widgets_->drawCalls() : 0; }
  int instanceCount() const { return queue_.instanceCount(); }
  int framesDrawn() const { return framesDrawn_; }

  // With this on, a frame whose picture would be the same as the last one drawn (the same
  // view, pieces in view, widgets and window size; the sun turned by less than a degree) is
  // not drawn: the caller then must not swap
  // the buffers, and the screen keeps showing it. Off by default (a capture reads the frame
  // back, a benchmark times every frame). ForceRedraw() draws the next frame whatever it
  // shows, for when the window's pixels were lost (uncovered, resized by the system).
  void SetSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  void ForceRedraw() { forceRedraw_ = true; }
  // Whether the last Render() drew the frame (false: skipped, the same as the one shown).
  bool drewLastFrame() const { return drew_; }
  // The view matrix of the camera the last Render() looked through (drawn or not), so that the
  // window's pacing can tell a moving view without searching the scene for its camera again.
  const Mat4& lastViewMatrix() const { return lastView_; }

 private:
  WidgetRenderer::MinimapPicture DrawMinimap(const class MinimapView& view, Scene& scene);

  GameWindow& window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<WidgetRenderer> widgets_;
  DrawQueue queue_;
  void DrawCourseMap(Scene& scene);

  GLuint minimapFramebuffer_ = 0, minimapColor_ = 0, minimapDepth_ = 0;
  Mat4 courseMapViewProjection_{1.0f};
  int framesSinceCourseMap_ = -1;  // -1: none drawn for this scene yet
  int drawCalls_ = 0;
  int framesDrawn_ = 0;
  bool skipUnchanged_ = false;
  bool drew_ = false;
  bool forceRedraw_ = true;
  uint64_t shownFingerprint_ = 0;
  Mat4 lastView_{1.0f};
  Vec3 shownSun_{0.0f};
  uint64_t courseMapsDrawn_ = 0;
};

}  // namespace engine
