#include "engine/render/render_system.h"

#include "engine/fx/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/game_window.h"
#include "engine/ui/minimap_view.h"

namespace engine {

namespace {

constexpr int kMinimapPixels = 256;

}  // namespace

RenderSystem::RenderSystem(GameWindow& window)
    : window_(window),
      renderer_(std::make_unique<SceneRenderer>()),
      widgets_(std::make_unique<WidgetRenderer>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::ReleaseGpu() {
  if (minimapFramebuffer_) {
    glDeleteFramebuffers(1, &minimapFramebuffer_);
    glDeleteTextures(1, &minimapColor_);
    glDeleteRenderbuffers(1, &minimapDepth_);
    minimapFramebuffer_ = minimapColor_ = minimapDepth_ = 0;
  }
  widgets_.reset();
  renderer_.reset();
}

std::vector<Scene*> RenderSystem::Layers(Scene* scene) const {
  std::vector<Scene*> layers;
  if (scene) layers.push_back(scene);
  layers.insert(layers.end(), overlays_.begin(), overlays_.end());
  return layers;
}

void RenderSystem::Render(Scene& scene) {
  const int w = window_.width(), h = window_.height();
  if (!renderer_ || w <= 0 || h <= 0) return;  // released, or minimised
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  Camera* camera = CameraView::Viewing(scene);
  const CameraView view = camera ? CameraView::From(*camera, aspect) : CameraView::Default(aspect);
  queue_.Gather(scene);
  renderer_->Draw(queue_, view, SceneLook::Of(scene, camera), w, h);
  drawCalls_ = renderer_->drawCalls();
  widgets_->Draw(Layers(&scene), w, h,
                 [&](const MinimapView& map) { return DrawMinimap(map, scene); });
  ++framesDrawn_;
}

WidgetRenderer::MinimapPicture RenderSystem::DrawMinimap(const MinimapView& map, Scene& scene) {
  if (map.scene() != &scene) return {};
  if (!minimapFramebuffer_) {
    glGenTextures(1, &minimapColor_);
    glBindTexture(GL_TEXTURE_2D, minimapColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kMinimapPixels, kMinimapPixels, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &minimapDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, minimapDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kMinimapPixels, kMinimapPixels);
    glGenFramebuffers(1, &minimapFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, minimapFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, minimapColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, minimapDepth_);
  }
  const GameObject* target = map.target.get();
  const Vec3 center = target ? target->transform()->position() : Vec3(0.0f);
  const float heading = target && map.turnWithTarget ? target->transform()->eulerAngles().y : 0.0f;
  const CameraView view = CameraView::TopDown(center, heading, map.metresAcross);
  SceneLook look = SceneLook::Of(scene, nullptr);
  look.fogDensity = 0.0f;  // a map shows everything in it
  glBindFramebuffer(GL_FRAMEBUFFER, minimapFramebuffer_);
  renderer_->Draw(queue_, view, look, kMinimapPixels, kMinimapPixels);
  drawCalls_ += renderer_->drawCalls();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return {minimapColor_, view.viewProjection()};
}

void RenderSystem::OnSceneLoaded(Scene& /*scene*/) {
  if (renderer_) renderer_->DropUnusedMeshes();
  if (widgets_) widgets_->DropUnusedSprites();
}

}  // namespace engine
