// WidgetDraw: puts a frame of Dear ImGui draw lists on screen over the 3D scene.
//
// The whole frame's vertices and indices go up in one buffer each, and the draw state is set
// once; each command then only changes its texture or scissor where it differs from the one
// before. Nothing is read back from the GL: a browser's WebGL answers every state query with a
// round trip to its GPU process, so saving and restoring the caller's state around the widgets
// (as a general-purpose backend must) costs a page more than the drawing. The 3D passes set what
// they need themselves; this leaves the scissor test off and blending as the widgets use it.
#pragma once

#include <imgui.h>

#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"

namespace engine {

class WidgetDraw {
 public:
  WidgetDraw();
  WidgetDraw(const WidgetDraw&) = delete;
  WidgetDraw& operator=(const WidgetDraw&) = delete;
  ~WidgetDraw();

  // Draws `data` into the bound framebuffer of `width` x `height` pixels (ImGui's display
  // coordinates, y down, one unit a pixel).
  void Draw(const ImDrawData& data, int width, int height);
  // Writes the near plane into the depth buffer over each rectangle (x0, y0, x1, y1 in display
  // pixels, y down), colours untouched: pixels an opaque widget will cover, which the 3D passes
  // then leave alone. Whatever widget is drawn there must cover every such pixel in full.
  void HideCovered(const std::vector<ImVec4>& rects, int width, int height);
  // GL draw calls made by the last Draw.
  int drawCalls() const { return drawCalls_; }

 private:
  // One GL draw: a run of indices sharing a texture and a scissor box, or a caller's callback.
  struct Run {
    GLuint texture = 0;
    GLint scissor[4]{};
    GLsizei first = 0, count = 0;
    const ImDrawList* list = nullptr;
    const ImDrawCmd* callback = nullptr;
  };
  void Gather(const ImDrawData& data, int width, int height);
  void SetUpState(int width, int height);

  GlProgram program_;
  GlProgram nearPlane_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLuint coverVao_ = 0, coverBuffer_ = 0;
  std::vector<float> coverCorners_;
  std::vector<ImDrawVert> vertices_;
  std::vector<GLuint> indices_;
  std::vector<Run> runs_;
  int drawCalls_ = 0;
};

}  // namespace engine
