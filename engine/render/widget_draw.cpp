/*
 * Draw flattens ImGui's lists into one vertex array, one index array and a list of runs (Gather),
 * sets the GL state once (SetUpState), uploads both arrays and then walks the runs in order,
 * binding a texture or scissor only when it changes. HideCovered is a separate pass with its own
 * program and vertex array that writes depth only. It helps only when it runs after the depth
 * buffer is cleared and before the scene is drawn. The arrays are members that are refilled on
 * each use, so their memory is reused from frame to frame.
 */
#include "engine/render/widget_draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/core/assert.h"

namespace engine {

namespace {

// Display pixels to clip space: x from [0, width] and y from [0, height] (down) to [-1, 1] (up).
const char* kWidgetVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";

const char* kWidgetFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Rectangles at the near plane, for the depth buffer alone.
const char* kNearPlaneVertex = R"(layout(location = 0) in vec2 aPosition;
uniform vec2 uScale;
void main() {
  gl_Position = vec4(aPosition * uScale + vec2(-1.0, 1.0), -1.0, 1.0);
}
)";

const char* kNearPlaneFragment = R"(out vec4 fragColor;
void main() {
  fragColor = vec4(0.0);
}
)";

// ImGui's texture handle carries the GL texture name itself, as a number in a pointer-sized value,
// not an address to follow.
GLuint TextureOf(const ImDrawCmd& cmd) {
  return static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.TextureId));
}

bool SameScissor(const GLint* a, const GLint* b) {
  return std::equal(a, a + 4, b);
}

}  // namespace

// Needs a current GL context. Each attribute pointer records the array buffer bound at that
// moment, so the right buffer has to be bound before its attributes are described.
WidgetDraw::WidgetDraw()
    : program_("widgets", kWidgetVertex, kWidgetFragment),
      nearPlane_("widgets' cover", kNearPlaneVertex, kNearPlaneFragment) {
  glGenVertexArrays(1, &coverVao_);
  glGenBuffers(1, &coverBuffer_);
  glBindVertexArray(coverVao_);
  glBindBuffer(GL_ARRAY_BUFFER, coverBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The index buffer binding belongs to the vertex array, so binding vao_ later brings it back;
  // the array buffer binding does not, which is why Draw binds that one again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Four normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
}

WidgetDraw::~WidgetDraw() {
  glDeleteBuffers(1, &coverBuffer_);
  glDeleteVertexArrays(1, &coverVao_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

// The frame's lists as one vertex array, one index array (rebased onto it) and the runs that
// draw them, neighbouring commands with the same texture and scissor joined into one run.
void WidgetDraw::Gather(const ImDrawData& data, int width, int height) {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    // Shifts this list's indices past the vertices of the lists before it. If those hold 100
    // vertices, index 5 with no vertex offset becomes 105.
    const auto base = static_cast<GLuint>(vertices_.size());
    vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // A callback gets a run of its own to keep its place in the order. The run points into the
        // draw data, so it is valid only as long as that data is.
        runs_.push_back({.list = &list, .callback = &cmd});
        continue;
      }
      // Whole pixels as ImGui's own renderers take them (truncated), so pictures stay the same.
      const ImVec2 low(std::max(cmd.ClipRect.x - data.DisplayPos.x, 0.0f),
                       std::max(cmd.ClipRect.y - data.DisplayPos.y, 0.0f));
      const ImVec2 high(std::min(cmd.ClipRect.z - data.DisplayPos.x, static_cast<float>(width)),
                        std::min(cmd.ClipRect.w - data.DisplayPos.y, static_cast<float>(height)));
      // Skipped before any index is copied, so the runs on either side still adjoin in the index
      // array and can be joined.
      if (cmd.ElemCount == 0 || high.x <= low.x || high.y <= low.y) continue;
      // GL measures the scissor box from the bottom edge. In a height of 600, a clip from y 100 to
      // 150 becomes a box at y 450, 50 high.
      const GLint scissor[4] = {static_cast<GLint>(low.x), static_cast<GLint>(height - high.y),
                                static_cast<GLint>(high.x - low.x),
                                static_cast<GLint>(high.y - low.y)};
      Run run{.texture = TextureOf(cmd),
              .scissor = {scissor[0], scissor[1], scissor[2], scissor[3]},
              .first = static_cast<GLsizei>(indices_.size()),
              .count = static_cast<GLsizei>(cmd.ElemCount)};
      // The sums can exceed 16 bits once lists are put together, hence the 32-bit indices here and
      // in the draw call.
      for (unsigned i = 0; i < cmd.ElemCount; ++i)
        indices_.push_back(base + cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i]);
      // Only the run just before is a candidate, so joining never changes what is drawn over what.
      // Two runs of 6 indices starting at 0 and 6 become one run of 12; a callback in between
      // keeps them apart.
      if (!runs_.empty()) {
        Run& last = runs_.back();
        if (!last.callback && last.texture == run.texture &&
            SameScissor(last.scissor, run.scissor) && last.first + last.count == run.first) {
          last.count += run.count;
          continue;
        }
      }
      runs_.push_back(run);
    }
  }
}

void WidgetDraw::HideCovered(const std::vector<ImVec4>& rects, int width, int height) {
  if (rects.empty() || width <= 0 || height <= 0) return;
  coverCorners_.clear();
  for (const ImVec4& r : rects) {
    // Two triangles sharing the diagonal from (x0, y0) to (x1, y1), six corners of two floats
    // each.
    const float corners[] = {r.x, r.y, r.z, r.y, r.z, r.w, r.x, r.y, r.z, r.w, r.x, r.w};
    coverCorners_.insert(coverCorners_.end(), std::begin(corners), std::end(corners));
  }
  // State left by earlier passes could clip or cull the rectangles, so it is set here in full.
  // Flipping y also reverses the winding of the triangles, so culling has to be off.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // GL writes no depth while the depth test is disabled, so it is enabled with a comparison that
  // lets everything pass.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  nearPlane_.Use();
  // Pixels to clip space, with the shader adding (-1, 1). At 800 by 600, the pixel (400, 600)
  // becomes (0, -1), the middle of the bottom edge.
  nearPlane_.Set("uScale",
                 Vec2(2.0f / static_cast<float>(width), -2.0f / static_cast<float>(height)));
  glBindVertexArray(coverVao_);
  glBindBuffer(GL_ARRAY_BUFFER, coverBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coverCorners_.size() * sizeof(float)),
               coverCorners_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(coverCorners_.size() / 2));
  // Without this, whatever is drawn next would leave no colour. GL_LESS then rejects scene pixels
  // behind the rectangles.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindVertexArray(0);
}

// Sets the state the runs share; the texture and the scissor box are left to Draw. Also runs again
// when a draw list asks for a reset.
void WidgetDraw::SetUpState(int width, int height) {
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Colour over what lies beneath; the framebuffer's alpha gathers coverage, as a page's canvas
  // composites it.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Widgets are layered by drawing order alone, so depth left by the scene must not reject them.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  program_.Use();
  program_.Set("uScale",
               Vec2(2.0f / static_cast<float>(width), -2.0f / static_cast<float>(height)));
  program_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
}

void WidgetDraw::Draw(const ImDrawData& data, int width, int height) {
  // Cleared before the early returns, so a frame without widgets reports 0 calls.
  drawCalls_ = 0;
  RR_ASSERT(data.FramebufferScale.x == 1.0f && data.FramebufferScale.y == 1.0f,
            "widgets are laid out in framebuffer pixels: leave ImGuiIO::DisplayFramebufferScale "
            "at 1");
  // A zero size would also divide by zero in SetUpState's scale.
  if (width <= 0 || height <= 0 || data.TotalIdxCount == 0) return;
  Gather(data, width, height);
  if (runs_.empty()) return;
  SetUpState(width, height);
  // Fresh storage each frame, so the driver never waits for the last frame's draws to finish
  // reading the old.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ImDrawVert)),
               vertices_.data(), GL_STREAM_DRAW);
  // Lands in indexBuffer_ because SetUpState has just bound vao_; it has to stay after that call.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)),
               indices_.data(), GL_STREAM_DRAW);
  GLuint boundTexture = 0;
  const GLint* boundScissor = nullptr;
  for (const Run& run : runs_) {
    if (run.callback) {
      // This value is a marker ImGui defines, not a function that can be called, so it is compared
      // first.
      if (run.callback->UserCallback == ImDrawCallback_ResetRenderState) {
        SetUpState(width, height);
      } else {
        run.callback->UserCallback(run.list, run.callback);
      }
      // A callback may have bound or clipped anything, so the remembered state is dropped and the
      // next run sets its own.
      boundTexture = 0;
      boundScissor = nullptr;
      continue;
    }
    if (run.texture != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = run.texture);
    if (!boundScissor || !SameScissor(boundScissor, run.scissor)) {
      glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
      // Points into runs_, which does not change during this loop.
      boundScissor = run.scissor;
    }
    // The last argument is a byte offset into the index buffer: a run starting at index 6 starts
    // at byte 24.
    glDrawElements(
        GL_TRIANGLES, run.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(run.first) * sizeof(GLuint)));
    ++drawCalls_;
  }
  // The scissor box also limits glClear, so left on it would confine the next frame's clear to the
  // last widget's box.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace engine
