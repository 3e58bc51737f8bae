#include "engine/render/widget_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/fx/minimap_marker.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/minimap_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

constexpr const char* kFontFile = TextLayout::kFontFile;
// Every text the game shows is plain ASCII; a character outside these shows as '?'. Each range
// more is a glyph at every size above in the atlas, which the renderer holds for the whole run.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x007E, 0};
// Small text is rasterised at twice its width so that it still reads when it lands between
// pixels; from this size on a glyph is wide enough that a single pass looks the same, at half
// the atlas.
constexpr float kSinglePassFontSize = 28;
// A button that cannot be pressed shows greyed out.
constexpr float kDimmedShade = 0.55f;
constexpr float kDimmedAlpha = 0.8f;
// A widget hides the scene behind it only where it is fully opaque, and only when that is worth
// a rectangle of its own in the depth buffer.
constexpr float kOpaqueAlpha = 1.0f - 0.5f / 255.0f;
constexpr float kSmallestCover = 24.0f * 24.0f;
// A slider without a picture of its own.
constexpr Color kSliderTrack{0.1f, 0.1f, 0.12f, 0.8f};
constexpr Color kSliderFill{0.95f, 0.75f, 0.15f, 1.0f};

ImU32 ToImColor(const Vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f),
             std::clamp(c.w, 0.0f, 1.0f)));
}

// Canvas areas have y up; window pixels have y down.
WindowRect ToWindow(const UIRect::Area& area, int width, int height) {
  // The y flip swaps the vertical edges, so the canvas's top (max.y) gives the window's min.y.
  // Passing the area's min and max straight through would yield an upside-down rect.
  const Vec2 topLeft = Canvas::CanvasToWindow({area.min.x, area.max.y}, width, height);
  const Vec2 bottomRight = Canvas::CanvasToWindow({area.max.x, area.min.y}, width, height);
  return {{topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y}};
}

// True when the object is part of a button (itself or a parent under the same canvas) that
// cannot be pressed.
bool IsDimmed(const GameObject& object) {
  // Walks from the object up through its parents. The canvas test comes after the button test, so
  // a button on the canvas's own object still counts, while anything above that canvas doesn't.
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (const Button* b = t->gameObject()->GetComponent<Button>(); b && !b->interactable)
      return true;
    if (t->gameObject()->GetComponent<Canvas>()) break;
  }
  return false;
}

// Dimming darkens the colour and fades it: opaque white (1, 1, 1, 1) becomes (0.55, 0.55, 0.55,
// 0.8).
Vec4 Shade(const Color& c, bool dimmed) {
  Vec4 color(c.r, c.g, c.b, c.a);
  if (dimmed) color = Vec4(Vec3(color) * kDimmedShade, color.w * kDimmedAlpha);
  return color;
}

}  // namespace

WidgetRenderer::WidgetRenderer() {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // WidgetDraw puts the lists on screen; it takes each command's vertex offset, so lists of more
  // than 64K vertices keep 16-bit indices.
  io.BackendRendererName = "ramprider widgets";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  draw_ = std::make_unique<WidgetDraw>();
  AddFonts(*io.Fonts);
  UploadFontAtlas(*io.Fonts);
}

void WidgetRenderer::AddFonts(ImFontAtlas& atlas) {
  // The atlas only reads the file while it builds; one copy serves every size.
  std::ifstream file(kFontFile, std::ios::binary);
  fontFile_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (fontFile_.empty()) {
    Log::Warning(std::string("font '") + kFontFile +
                 "' is missing (package fonts-dejavu-core); texts use the built-in font");
  } else {
    for (float size : TextLayout::kFontSizes) {
      ImFontConfig config;
      config.FontDataOwnedByAtlas = false;
      config.OversampleH = size < kSinglePassFontSize ? 2 : 1;
      config.OversampleV = 1;
      if (ImFont* f = atlas.AddFontFromMemoryTTF(
              fontFile_.data(), static_cast<int>(fontFile_.size()), size, &config, kGlyphRanges))
        fonts_.push_back({size, f});
    }
  }
  if (fonts_.empty()) fonts_.push_back({13.0f, atlas.AddFontDefault()});
  // The atlas is one texture for the whole run: no rows of it left unused.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;
}

void WidgetRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The widget shader multiplies the vertex colour by the texel: glyphs must read as white with
  // their coverage as alpha.
#ifdef __EMSCRIPTEN__
  // WebGL has no texture swizzle: white and coverage, two bytes a pixel, sent a band at a time.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, nullptr);
  constexpr int kBandRows = 64;
  std::vector<unsigned char> band(static_cast<size_t>(width) * kBandRows * 2);
  for (int y = 0; y < height; y += kBandRows) {
    const int rows = std::min(kBandRows, height - y);
    const unsigned char* source = coverage + static_cast<size_t>(y) * width;
    for (size_t i = 0; i < static_cast<size_t>(width) * rows; ++i) {
      band[2 * i] = 255;
      band[2 * i + 1] = source[i];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    band.data());
  }
#else
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
#endif
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
  // The glyphs' places stay with the fonts; the pixels and the font file are no longer needed.
  atlas.ClearTexData();
  atlas.ClearInputData();
  fontFile_.clear();
  fontFile_.shrink_to_fit();
}

WidgetRenderer::~WidgetRenderer() {
  ImGui::SetCurrentContext(context_);
  for (auto& [sprite, t] : sprites_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &fontTexture_);
  draw_.reset();
  ImGui::DestroyContext(context_);
}

// The first match in the ascending list is the smallest font that needn't be enlarged: 30 pixels
// picks the 40 font. Above the largest size the last font is used and stretched, so 200 pixels
// draws from 112.
ImFont* WidgetRenderer::FontFor(float pixelSize) const {
  for (const auto& [size, font] : fonts_)
    if (size >= pixelSize) return font;
  return fonts_.back().second;
}

WidgetRenderer::SpriteTexture& WidgetRenderer::TextureOf(
    const std::shared_ptr<const Sprite>& sprite) {
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end() && !it->second.sprite.expired()) return it->second;
  if (it != sprites_.end()) {  // a new sprite at a freed address
    glDeleteTextures(1, &it->second.id);
    sprites_.erase(it);
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite->pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SpriteTexture& entry = sprites_[sprite.get()];
  entry = SpriteTexture{};
  entry.sprite = sprite;
  entry.id = id;
  entry.opaqueCore = sprite->OpaqueCore();
  ++textureChanges_;
  return entry;
}

void WidgetRenderer::NoteDrawnSize(SpriteTexture& texture, const Sprite& sprite,
                                   const WindowRect& r) {
  constexpr float kSlack = 0.01f;
  const auto whole = [](float v) { return std::abs(v - std::round(v)) < kSlack; };
  const bool ownSize = std::abs(r.max.x - r.min.x - static_cast<float>(sprite.width())) < kSlack &&
                       std::abs(r.max.y - r.min.y - static_cast<float>(sprite.height())) < kSlack &&
                       whole(r.min.x) && whole(r.min.y);
  if (texture.frameSeen != frame_) {
    texture.frameSeen = frame_;
    texture.nearestThisFrame = ownSize;
  } else {
    texture.nearestThisFrame = texture.nearestThisFrame && ownSize;
  }
}

// Where the widget's picture at `r` is fully opaque, in whole window pixels: its sprite's opaque
// core (or all of a plain rectangle), less a margin as wide as a texel is drawn so that filtering
// never reaches a see-through texel.
void WidgetRenderer::NoteCovered(const ImDrawList& list, const WindowRect& r, const Vec4& color,
                                 const SpriteTexture* texture, const Sprite* sprite) {
  if (color.w < kOpaqueAlpha) return;
  ImVec4 cover(r.min.x, r.min.y, r.max.x, r.max.y);
  float margin = 1.0f;
  if (texture) {
    const Sprite::PixelRect& core = texture->opaqueCore;
    if (core.empty()) return;
    const float sx = (r.max.x - r.min.x) / static_cast<float>(sprite->width());
    const float sy = (r.max.y - r.min.y) / static_cast<float>(sprite->height());
    cover = ImVec4(
        r.min.x + static_cast<float>(core.x0) * sx, r.min.y + static_cast<float>(core.y0) * sy,
        r.min.x + static_cast<float>(core.x1) * sx, r.min.y + static_cast<float>(core.y1) * sy);
    margin += std::max({sx, sy, 1.0f});
  }
  // Only what the list's clip rectangle lets through is drawn.
  const ImVec2 clipLow = list.GetClipRectMin(), clipHigh = list.GetClipRectMax();
  cover = ImVec4(std::ceil(std::max(cover.x + margin, clipLow.x)),
                 std::ceil(std::max(cover.y + margin, clipLow.y)),
                 std::floor(std::min(cover.z - margin, clipHigh.x)),
                 std::floor(std::min(cover.w - margin, clipHigh.y)));
  if (cover.z <= cover.x || cover.w <= cover.y ||
      (cover.z - cover.x) * (cover.w - cover.y) < kSmallestCover)
    return;
  covered_.push_back(cover);
}

void WidgetRenderer::ApplyFilters() {
  for (auto& [key, t] : sprites_) {
    if (t.frameSeen != frame_ || t.nearestThisFrame == t.nearest) continue;
    t.nearest = t.nearestThisFrame;
    const GLint filter = t.nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    ++textureChanges_;
  }
}

// Frees the textures of sprites that no longer exist. TextureOf replaces a stale entry only when
// its address comes up again, so without this call the others would stay until the renderer is
// destroyed. Erasing returns the next iterator, hence the increment in the other branch alone.
void WidgetRenderer::DropUnusedSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

void WidgetRenderer::Prepare(const std::vector<Scene*>& layers, int width, int height,
                             const MinimapTexture& minimapTexture, FrameFingerprint& fingerprint) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  covered_.clear();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  for (Scene* layer : layers) {
    if (!layer) continue;
    for (Canvas* canvas : Canvas::InDrawOrder(*layer))
      for (GameObject* object : canvas->ObjectsInDrawOrder())
        DrawObject(list, *object, width, height, minimapTexture);
  }
  ImGui::Render();
  ApplyFilters();
  ++frame_;
  fingerprint.Add(textureChanges_);
  const ImDrawData& data = *ImGui::GetDrawData();
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& drawn = *data.CmdLists[n];
    fingerprint.Add(drawn.VtxBuffer.Data, drawn.VtxBuffer.size_in_bytes());
    fingerprint.Add(drawn.IdxBuffer.Data, drawn.IdxBuffer.size_in_bytes());
    for (const ImDrawCmd& cmd : drawn.CmdBuffer) {
      fingerprint.Add(cmd.ClipRect);
      fingerprint.Add(cmd.TextureId);
      fingerprint.Add(cmd.VtxOffset);
      fingerprint.Add(cmd.IdxOffset);
      fingerprint.Add(cmd.ElemCount);
    }
  }
}

void WidgetRenderer::Submit(int width, int height) {
  ImGui::SetCurrentContext(context_);
  draw_->Draw(*ImGui::GetDrawData(), width, height);
}

void WidgetRenderer::DrawMarkers(ImDrawList& list, Scene& scene, const Mat4& viewProjection,
                                 const WindowRect& r, float canvasScale) {
  // Cuts off dots that lie wholly or partly outside the map's rect; it must be matched by the pop
  // at the end.
  list.PushClipRect(r.min, r.max, true);
  for (const MinimapMarker* marker : scene.FindObjectsOfType<MinimapMarker>()) {
    if (!marker->isShown()) continue;
    const Vec4 clip = viewProjection * Vec4(marker->transform()->position(), 1.0f);
    // A point at or behind the view's eye plane can't be divided by w meaningfully, so its marker
    // is skipped.
    if (clip.w <= 0.0f) continue;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 onto the rect, with y flipped because window pixels run downwards. In a rect from
    // (0, 0) to (200, 200), ndc (0.5, 0.5) lands at (150, 50).
    const ImVec2 at(r.min.x + (ndc.x * 0.5f + 0.5f) * (r.max.x - r.min.x),
                    r.min.y + (0.5f - ndc.y * 0.5f) * (r.max.y - r.min.y));
    // The marker's size acts as a diameter in canvas units: 10 at scale 1.5 gives a radius of 7.5
    // pixels. The lower bound keeps tiny markers visible.
    const float radius = std::max(1.0f, marker->size * canvasScale * 0.5f);
    const Color& c = marker->color;
    // The dark disc is one pixel larger and goes first, leaving a thin outline around the coloured
    // one.
    list.AddCircleFilled(at, radius + 1.0f, IM_COL32(0, 0, 0, 160));
    list.AddCircleFilled(at, radius, ToImColor({c.r, c.g, c.b, c.a}));
  }
  list.PopClipRect();
}

void WidgetRenderer::DrawPicture(ImDrawList& list, const Image& image, const WindowRect& r,
                                 float uMax, bool dimmed) {
  const Vec4 shade = Shade(image.color, dimmed);
  const ImU32 color = ToImColor(shade);
  if (image.sprite) {
    SpriteTexture& texture = TextureOf(image.sprite);
    NoteDrawnSize(texture, *image.sprite, r);
    if (uMax >= 1.0f) NoteCovered(list, r, shade, &texture, image.sprite.get());
    list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.id)), r.min, r.max,
                  ImVec2(0, 0), ImVec2(uMax, 1), color);
  } else {
    NoteCovered(list, r, shade, nullptr, nullptr);
    list.AddRectFilled(r.min, r.max, color);
  }
}

void WidgetRenderer::DrawSlider(ImDrawList& list, const Slider& slider, const Image* image,
                                const WindowRect& r, bool dimmed) {
  list.AddRectFilled(r.min, r.max, ToImColor(Shade(kSliderTrack, dimmed)));
  const float value = slider.normalizedValue();
  // At value 0.25 a 200 pixel wide bar is filled for 50 pixels, and the same 0.25 goes to
  // DrawPicture as the picture's right edge.
  const WindowRect filled{r.min, ImVec2(r.min.x + (r.max.x - r.min.x) * value, r.max.y)};
  if (image)
    DrawPicture(list, *image, filled, value, dimmed);
  else
    list.AddRectFilled(filled.min, filled.max, ToImColor(Shade(kSliderFill, dimmed)));
}

void WidgetRenderer::DrawObject(ImDrawList& list, GameObject& object, int width, int height,
                                const MinimapTexture& minimapTexture) {
  const bool dimmed = IsDimmed(object);
  const UIRect::Area area = UIRect::AreaOf(&object);
  const Image* image = object.GetComponent<Image>();
  // A disabled image is treated as absent, so a slider with one falls back to the plain fill.
  if (image && !image->enabled()) image = nullptr;
  // An enabled slider uses the object's image as its fill, so that image isn't drawn a second time
  // on its own.
  if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
    DrawSlider(list, *slider, image, ToWindow(area, width, height), dimmed);
  } else if (image) {
    const WindowRect r = ToWindow(image->DrawnArea(), width, height);
    const float u = image->type == ImageType::Filled ? image->fillAmount() : 1.0f;
    DrawPicture(list, *image, r, u, dimmed);
  }
  if (const MinimapView* map = object.GetComponent<MinimapView>();
      map && map->enabled() && minimapTexture) {
    // An empty callback, the default argument of Draw, is ruled out above, as calling it would
    // throw.
    const MinimapPicture picture = minimapTexture(*map);
    if (picture.texture) {
      const WindowRect r = ToWindow(area, width, height);
      const Vec2* uv = picture.cornerUv;
      // The corners go clockwise from the top left, in the order of cornerUv. A quad rather than a
      // plain image lets the four coordinates describe a turned part of the picture.
      list.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture.texture)),
                        r.min, ImVec2(r.max.x, r.min.y), r.max, ImVec2(r.min.x, r.max.y),
                        ImVec2(uv[0].x, uv[0].y), ImVec2(uv[1].x, uv[1].y),
                        ImVec2(uv[2].x, uv[2].y), ImVec2(uv[3].x, uv[3].y),
                        ToImColor(Shade(Color::White(), dimmed)));
      DrawMarkers(list, *object.scene(), picture.viewProjection, r,
                  Canvas::FitTo(width, height).scale);
    }
  }
  if (const Text* text = object.GetComponent<Text>();
      text && text->enabled() && !text->text.empty()) {
    const float scale = Canvas::FitTo(width, height).scale;
    const float pixels = std::max(1.0f, text->fontSize * scale);
    ImFont* font = FontFor(pixels);
    const WindowRect r = ToWindow(area, width, height);
    const std::vector<TextLayout::Line> lines =
        TextLayout::Break(*font, pixels, std::max(1.0f, r.max.x - r.min.x), text->text);
    // Centres the block of lines vertically: two lines of 20 pixels in a rect from 100 to 200
    // start at 130. A block taller than the rect sticks out equally above and below.
    float y = (r.min.y + r.max.y - pixels * static_cast<float>(lines.size())) * 0.5f;
    const ImU32 color = ToImColor(Shade(text->color, dimmed));
    for (const TextLayout::Line& line : lines) {
      // Measured without a wrap width, as Break has already cut the lines; the width is needed to
      // centre or right-align each one.
      const float w = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.begin, line.end).x;
      float x = r.min.x;
      if (text->alignment == TextAlignment::Center) x = (r.min.x + r.max.x - w) * 0.5f;
      if (text->alignment == TextAlignment::Right) x = r.max.x - w;
      list.AddText(font, pixels, ImVec2(x, y), color, line.begin, line.end);
      y += pixels;
    }
  }
}

}  // namespace engine
