// WidgetRenderer: draws the widgets of every active canvas over the 3D scene with Dear
// ImGui's draw lists (our widget model stays ours; ImGui only rasterises shapes and text).
//
// Layers are scenes, bottom first (the game's scene, then the advertising overlay); within a
// layer canvases go in their drawing order and widgets in hierarchy order. Images draw their
// sprite (or a plain rectangle) tinted by their colour and alpha, a filled image only its left
// part; texts use DejaVu Sans at the size asked, scaled with the canvas; a slider is a bar
// showing its value, a dark track filled from the left up to the value with the picture of the
// slider's own image (or a plain amber fill without one); the widgets of a button that cannot
// be pressed are dimmed; a minimap widget shows the picture the renderer made for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <imgui.h>
#include "engine/render/gl_api.h"
#include "engine/render/widget_draw.h"

#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace engine {

class FrameFingerprint;
class GameObject;
class Image;
class Scene;
class Slider;
class Sprite;
class MinimapView;

// A widget's place in window pixels (y down).
struct WindowRect {
  ImVec2 min, max;
};

class WidgetRenderer {
 public:
  WidgetRenderer();
  WidgetRenderer(const WidgetRenderer&) = delete;
  WidgetRenderer& operator=(const WidgetRenderer&) = delete;
  ~WidgetRenderer();

  // What a minimap widget shows: the part of a top-down picture of the course (texture 0:
  // none) at the texture coordinates of the widget's corners (top left, top right, bottom
  // right, bottom left), and the top-down view of that part, which places the markers' dots.
  struct MinimapPicture {
    GLuint texture = 0;
    Vec2 cornerUv[4]{};
    Mat4 viewProjection{1.0f};
  };
  using MinimapTexture = std::function<MinimapPicture(const MinimapView& view)>;
  // Lays out the widgets of a frame without drawing them and adds what the picture depends on
  // to `fingerprint`; Submit() then draws them over whatever is in the framebuffer.
  void Prepare(const std::vector<Scene*>& layers, int width, int height,
               const MinimapTexture& minimapTexture, FrameFingerprint& fingerprint);
  void Submit(int width, int height);
  // Before the 3D scene: marks in the depth buffer the pixels this frame's opaque widgets will
  // cover (laid out by the last Prepare), so the scene is not drawn under them.
  void HideCovered(int width, int height) { draw_->HideCovered(covered_, width, height); }
  // GL draw calls the last Submit made.
  int drawCalls() const { return draw_->drawCalls(); }
  void DropUnusedSprites();

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    GLuint id = 0;
    // Sampled texel for pixel (GL_NEAREST) while every draw this frame shows it at its own
    // size, where filtering would only cost a software renderer its time; otherwise filtered.
    bool nearest = false;
    int frameSeen = -1;
    bool nearestThisFrame = false;
    // The block of the picture that is fully opaque (see Sprite::OpaqueCore).
    Sprite::PixelRect opaqueCore;
  };
  void NoteDrawnSize(SpriteTexture& texture, const Sprite& sprite, const WindowRect& r);
  void NoteCovered(const ImDrawList& list, const WindowRect& r, const Vec4& color,
                   const SpriteTexture* texture, const Sprite* sprite);
  void ApplyFilters();
  void DrawObject(ImDrawList& list, GameObject& object, int width, int height,
                  const MinimapTexture& minimapTexture);
  void DrawPicture(ImDrawList& list, const Image& image, const WindowRect& r, float uMax,
                   bool dimmed);
  void DrawSlider(ImDrawList& list, const Slider& slider, const Image* image, const WindowRect& r,
                  bool dimmed);
  void DrawMarkers(ImDrawList& list, Scene& scene, const Mat4& viewProjection, const WindowRect& r,
                   float canvasScale);
  SpriteTexture& TextureOf(const std::shared_ptr<const Sprite>& sprite);
  ImFont* FontFor(float pixelSize) const;

  void AddFonts(ImFontAtlas& atlas);
  void UploadFontAtlas(ImFontAtlas& atlas);

  ImGuiContext* context_ = nullptr;
  std::unique_ptr<WidgetDraw> draw_;
  GLuint fontTexture_ = 0;
  std::vector<char> fontFile_;                    // only while the atlas is built
  std::vector<std::pair<float, ImFont*>> fonts_;  // by pixel size, ascending
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  // The window pixels this frame's opaque widgets cover in full (x0, y0, x1, y1).
  std::vector<ImVec4> covered_;
  int frame_ = 0;
  // Counts changes to the textures the widgets sample (uploads, filters), which the draw lists
  // alone do not show.
  uint64_t textureChanges_ = 0;
};

}  // namespace engine
