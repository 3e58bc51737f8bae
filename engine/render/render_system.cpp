#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_pass_timer.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/game_window.h"
#include "engine/render/minimap_frame.h"
#include "engine/ui/minimap_view.h"

namespace engine {

namespace {

constexpr int kCourseMapPixels = 1024;
constexpr float kMaxCourseMap = 2000.0f;  // metres; a bigger world is cut to its middle
constexpr int kCourseMapRefreshFrames = 120;
// A scene's sun may turn slowly (the menu's turns 10 degrees a second); alone, a turn smaller
// than this is not worth a frame: the faces' shading moves by under 2% of the light, and
// the screen is drawn again as soon as anything else changes.
constexpr float kSunTurnWorthAFrame = 1.0f;  // degrees

}  // namespace

RenderSystem::RenderSystem(GameWindow& window)
    : window_(window),
      renderer_(std::make_unique<SceneRenderer>()),
      widgets_(std::make_unique<WidgetRenderer>()) {}

RenderSystem::~RenderSystem() = default;

// Can be called twice, since the handles go back to zero and the pointers to null. The null
// renderer_ is also what makes Render return early afterwards.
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

void RenderSystem::Render(Scene& scene) {
  const int w = window_.width(), h = window_.height();
  drew_ = false;
  if (!renderer_ || w <= 0 || h <= 0) return;  // released, or minimised
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  Camera* camera = CameraView::Viewing(scene);
  const CameraView view = camera ? CameraView::From(*camera, aspect) : CameraView::Default(aspect);
  lastView_ = view.view;
  const SceneLook look = SceneLook::Of(scene, camera);
  queue_.Gather(scene);
  drawCalls_ = 0;
  Runtime* runtime = Runtime::Current();
  const std::vector<Scene*> layers = runtime ? runtime->Layers() : std::vector<Scene*>{&scene};
  // The widgets are laid out first (the minimap's course picture is drawn meanwhile, into its
  // own texture), so that a frame the same as the one on screen can be left undrawn.
  FrameFingerprint fingerprint(skipUnchanged_);
  {
    DrawPassTimer::Scope timed(DrawPass::Widgets);
    widgets_->Prepare(
        layers, w, h, [&](const MinimapView& map) { return DrawMinimap(map, scene); }, fingerprint);
  }
  if (framesSinceCourseMap_ >= 0) ++framesSinceCourseMap_;
  fingerprint.Add(courseMapsDrawn_);
  fingerprint.AddScene(queue_, view, look, w, h);
  const Vec3 sun = glm::normalize(look.sunDirection);
  const bool sunAsShown = glm::dot(sun, shownSun_) >= std::cos(kSunTurnWorthAFrame * kDegToRad);
  if (skipUnchanged_ && !forceRedraw_ && fingerprint.value() == shownFingerprint_ && sunAsShown)
    return;
  drew_ = true;
  forceRedraw_ = false;
  shownFingerprint_ = fingerprint.value();
  shownSun_ = sun;
  // The widgets' opaque middles go into the depth buffer first: the world behind them would
  // only be drawn over.
  renderer_->Draw(queue_, view, look, w, h, [&] { widgets_->HideCovered(w, h); });
  drawCalls_ += renderer_->drawCalls();
  DrawPassTimer::Scope timed(DrawPass::Widgets);
  widgets_->Submit(w, h);
  ++framesDrawn_;
}

void RenderSystem::DrawCourseMap(Scene& scene) {
  if (!minimapFramebuffer_) {
    glGenTextures(1, &minimapColor_);
    glBindTexture(GL_TEXTURE_2D, minimapColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCourseMapPixels, kCourseMapPixels, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &minimapDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, minimapDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kCourseMapPixels,
                          kCourseMapPixels);
    glGenFramebuffers(1, &minimapFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, minimapFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, minimapColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, minimapDepth_);
  }
  // North up, over the pieces' extent (the bike and riders move, so they are left to the
  // markers).
  const auto [low, high] = queue_.Extent();
  const Vec3 center = (low + high) * 0.5f;
  const float across = std::clamp(std::max(high.x - low.x, high.z - low.z), 10.0f, kMaxCourseMap);
  const CameraView view = CameraView::TopDown(center, 0.0f, across);
  SceneLook look = SceneLook::Of(scene, nullptr);
  look.fogDensity = 0.0f;  // a map shows everything in it
  glBindFramebuffer(GL_FRAMEBUFFER, minimapFramebuffer_);
  renderer_->Draw(queue_, view, look, kCourseMapPixels, kCourseMapPixels);
  drawCalls_ += renderer_->drawCalls();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  courseMapViewProjection_ = view.viewProjection();
  framesSinceCourseMap_ = 0;
  ++courseMapsDrawn_;
}

WidgetRenderer::MinimapPicture RenderSystem::DrawMinimap(const MinimapView& map, Scene& scene) {
  if (map.scene() != &scene) return {};
  DrawPassTimer::Scope timed(DrawPass::Minimap);
  if (framesSinceCourseMap_ < 0 || framesSinceCourseMap_ >= kCourseMapRefreshFrames)
    DrawCourseMap(scene);
  const MinimapFrame frame = MinimapFrame::Of(map);
  const Vec3 c = frame.center;
  const float heading = frame.heading;
  const float h = frame.metresAcross * 0.5f;
  const Vec3 forward = QuatFromEuler({0.0f, heading, 0.0f}) * Vec3(0, 0, 1) * h;
  const Vec3 right = QuatFromEuler({0.0f, heading, 0.0f}) * Vec3(1, 0, 0) * h;
  const Vec3 corners[4] = {c + forward - right, c + forward + right, c - forward + right,
                           c - forward - right};
  WidgetRenderer::MinimapPicture picture;
  picture.texture = minimapColor_;
  for (int i = 0; i < 4; ++i) {
    const Vec4 clip = courseMapViewProjection_ * Vec4(corners[i], 1.0f);
    // GL textures start at the bottom row, as the picture was drawn.
    picture.cornerUv[i] = Vec2(clip) / clip.w * 0.5f + 0.5f;
  }
  picture.viewProjection = CameraView::TopDown(c, heading, frame.metresAcross).viewProjection();
  return picture;
}

void RenderSystem::OnSceneLoaded(Scene& /*scene*/) {
  // The texture and framebuffer stay and are drawn into again; only their content counts as out of
  // date.
  framesSinceCourseMap_ = -1;
  if (renderer_) renderer_->DropUnusedMeshes();
  if (widgets_) widgets_->DropUnusedSprites();
}

}  // namespace engine
