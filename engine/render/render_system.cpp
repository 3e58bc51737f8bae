#include "engine/render/render_system.h"

#include "engine/fx/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/game_window.h"

namespace engine {

RenderSystem::RenderSystem(GameWindow& window)
    : window_(window), renderer_(std::make_unique<SceneRenderer>()) {}

void RenderSystem::Render(Scene& scene) {
  const int w = window_.width(), h = window_.height();
  if (!renderer_ || w <= 0 || h <= 0) return;  // released, or minimised
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  Camera* camera = Camera::main();
  if (camera && camera->scene() != &scene) camera = nullptr;
  const CameraView view = camera ? CameraView::From(*camera, aspect) : CameraView::Default(aspect);
  queue_.Gather(scene);
  renderer_->Draw(queue_, view, SceneLook::Of(scene, camera), w, h);
  ++framesDrawn_;
}

void RenderSystem::OnSceneLoaded(Scene& /*scene*/) {
  if (renderer_) renderer_->DropUnusedMeshes();
}

}  // namespace engine
