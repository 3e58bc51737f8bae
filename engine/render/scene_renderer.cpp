#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_pass_timer.h"

namespace engine {

namespace {

// Shaders stay within what GLSL "330 core" and "300 es" share; GlProgram adds the version line.
// The sky's view ray is interpolated from the triangle's corners: on the far plane the world
// point is an affine function of the screen position, so this is exact, and the pixels only
// normalise it.
const char* kSkyVertex = R"(uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCamPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(clamp(h, 0.0, 1.0), 0.6))
                    : mix(uHorizon, uBottom, pow(clamp(-h, 0.0, 1.0), 0.4));
  // The sun's disc and its glow are two powers of one cosine: one logarithm serves both.
  float sunLog = log2(max(dot(dir, -uSunDir), 1e-6));
  c += uSunColor * (exp2(sunLog * 900.0) * 0.9 + exp2(sunLog * 12.0) * 0.12);
  fragColor = vec4(c, 1.0);
}
)";

// Light is worked out per vertex: the pieces are flat-faced boxes and ramps, whose corners
// share their face's normal, so the pixels in between would only repeat the same sum; a
// software renderer spends most of a frame in the pixels' shader. Fog stays per pixel (a long
// road piece spans near and far), from the interpolated eye vector.
const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec3 vEye;
out vec2 vUv;
out vec4 vShade;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vEye = world.xyz - uCamPos;
  vec3 light = vec3(1.0);
  if (uUnlit == 0) {
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                              : mix(uAmbientEquator, uAmbientGround, -n.y);
    light = ambient + uSunColor * max(dot(n, -uSunDir), 0.0);
  }
  vec4 color = aColor * iColor;
  vShade = vec4(color.rgb * light, color.a);
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// Compiled in four variants: plain colours (most pieces) skip the texture altogether, as a
// software renderer runs both sides of a branch; and only the pieces near the lens get the
// fade, whose discard would cost every other pixel its early depth test.
const char* kLitFragment = R"(in vec3 vEye;
in vec2 vUv;
in vec4 vShade;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec2 uNearFade;
out vec4 fragColor;
void main() {
#ifdef NEAR_FADE
  float eye = length(vEye);
  if (eye < uNearFade.y) {
    // Screen-door fade: no sorting or blending, and the same pixels stay dropped from frame to
    // frame, so a surface sliding past the lens thins out instead of shimmering.
    float keep = smoothstep(uNearFade.x, uNearFade.y, eye);
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    if (keep <= noise) discard;
  }
#endif
  vec4 base = vShade;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  float d2 = dot(vEye, vEye) * (uFogDensity * uFogDensity);
  fragColor = vec4(mix(base.rgb, uFogColor, 1.0 - exp(-d2)), base.a);
}
)";

std::string LitFragment(bool textured, bool nearFade) {
  return std::string(textured ? "#define TEXTURED 1\n" : "") +
         (nearFade ? "#define NEAR_FADE 1\n" : "") + kLitFragment;
}

// Ids 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle strip needs.
// The axes are half sides, so the quad is two radii wide.
const char* kShadowVertex = R"(uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform vec3 uAxisU;
uniform vec3 uAxisV;
out vec2 vLocal;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vLocal = corner;
  gl_Position = uViewProj * vec4(uCenter + uAxisU * corner.x + uAxisV * corner.y, 1.0);
}
)";

// Full opacity up to a quarter of the radius, then a fade to nothing at the radius, so the quad's
// corners, at 1.41, never show.
const char* kShadowFragment = R"(in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = uOpacity * (1.0 - smoothstep(0.25, 1.0, r));
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// iSize is the full width, hence the half: a particle of size 2 reaches 1 to each side of its
// centre along the camera's right and up axes.
const char* kParticleVertex = R"(layout(location = 0) in vec3 iPosition;
layout(location = 1) in float iSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vLocal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vLocal = corner;
  vColor = iColor;
  vWorld = iPosition + (uCamRight * corner.x + uCamUp * corner.y) * (iSize * 0.5);
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// The fog formula is the same as in the lit shader and must stay so, or particles would fade
// differently from the pieces beside them.
const char* kParticleFragment = R"(in vec2 vLocal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
  float d = length(vWorld - uCamPos) * uFogDensity;
  vec3 color = mix(vColor.rgb, uFogColor, 1.0 - exp(-d * d));
  fragColor = vec4(color, vColor.a * soft);
}
)";

// One instance with alpha below 0.999 moves the whole batch to the blended pass, solid instances
// included. Only the instance colour is looked at, not the texture's alpha.
bool IsSeeThrough(const DrawBatch& batch) {
  return std::any_of(batch.instances.begin(), batch.instances.end(),
                     [](const DrawInstance& i) { return i.color.w < 0.999f; });
}

// Measures to each instance's origin (the model matrix's translation column), not to its surface.
// Squares are enough because the results are only compared.
float NearestDistanceSquared(const DrawBatch& batch, const Vec3& eye) {
  float nearest = std::numeric_limits<float>::max();
  for (const DrawInstance& i : batch.instances) {
    const Vec3 d = Vec3(i.model[3]) - eye;
    nearest = std::min(nearest, glm::dot(d, d));
  }
  return nearest;
}

// How far the eye is from the piece's world bounds (0 inside them): a long road piece or a
// wide deck is near as soon as any of it is.
float DistanceSquaredToBounds(const DrawInstance& i, const Mesh& mesh, const Vec3& eye) {
  const Vec3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
  const Vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
  const Vec3 worldCentre = Vec3(i.model * Vec4(centre, 1.0f));
  Vec3 worldHalf(0.0f);
  for (int axis = 0; axis < 3; ++axis) worldHalf += glm::abs(Vec3(i.model[axis])) * half[axis];
  const Vec3 outside = glm::max(glm::abs(eye - worldCentre) - worldHalf, Vec3(0.0f));
  return glm::dot(outside, outside);
}

// Solid batches nearest first, so that the depth test spares the shading of what they hide
// (a software renderer spends most of a frame shading); see-through ones farthest first, so
// they blend over what lies behind them.
std::vector<const DrawBatch*> InDrawingOrder(const DrawQueue& queue, const CameraView& view,
                                             bool seeThrough) {
  // Each distance is worked out once, before sorting. The stable sort keeps batches at equal
  // distance in queue order, and the pointers returned are good only while the queue's batches
  // stay unchanged.
  std::vector<std::pair<float, const DrawBatch*>> keyed;
  for (const DrawBatch& batch : queue.batches())
    if (!batch.instances.empty() && IsSeeThrough(batch) == seeThrough)
      keyed.push_back({NearestDistanceSquared(batch, view.position), &batch});
  std::stable_sort(keyed.begin(), keyed.end(), [seeThrough](const auto& a, const auto& b) {
    return seeThrough ? a.first > b.first : a.first < b.first;
  });
  std::vector<const DrawBatch*> out;
  for (const auto& [distance, batch] : keyed) out.push_back(batch);
  return out;
}

void SetLighting(GlProgram& p, const CameraView& view, const SceneLook& look) {
  p.Set("uViewProj", view.viewProjection());
  p.Set("uCamPos", view.position);
  p.Set("uSunDir", glm::normalize(look.sunDirection));
  p.Set("uSunColor", look.sunColor);
  p.Set("uAmbientSky", look.ambientSky);
  p.Set("uAmbientEquator", look.ambientEquator);
  p.Set("uAmbientGround", look.ambientGround);
  p.Set("uFogColor", look.skyHorizon);
  p.Set("uFogDensity", look.fogDensity);
  p.Set("uNearFade", Vec2(view.nearFade / 3.0f, view.nearFade));
  p.Set("uTexture", 0);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : sky_("sky", kSkyVertex, kSkyFragment),
      lit_{
          {{{GlProgram("lit", kLitVertex, LitFragment(false, false).c_str()),
             GlProgram("lit, near fade", kLitVertex, LitFragment(false, true).c_str())}},
           {{GlProgram("lit, textured", kLitVertex, LitFragment(true, false).c_str()),
             GlProgram("lit, textured, near fade", kLitVertex, LitFragment(true, true).c_str())}}}},
      shadow_("blob shadow", kShadowVertex, kShadowFragment),
      particle_("particles", kParticleVertex, kParticleFragment) {
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const GLsizei stride = sizeof(DrawParticle);
  const struct {
    GLuint location;
    GLint size;
    size_t offset;
  } attributes[] = {{0, 3, offsetof(DrawParticle, position)},
                    {1, 1, offsetof(DrawParticle, size)},
                    {2, 4, offsetof(DrawParticle, color)}};
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(a.offset));
    glVertexAttribDivisor(a.location, 1);
  }
  glBindVertexArray(0);
}

// Needs the GL context still current, which is why RenderSystem::ReleaseGpu destroys the renderer
// early.
SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::Draw(const DrawQueue& queue, const CameraView& view, const SceneLook& look,
                         int width, int height, const std::function<void()>& hide) {
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  {
    // Only depth: the sky fills every pixel the pieces leave, so clearing the colour too
    // would write the whole screen once more for nothing. The stencil goes with it (nothing
    // uses it), which keeps the clear a plain fill where depth and stencil share a buffer.
    DrawPassTimer::Scope timed(DrawPass::Clear);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  if (hide) hide();
  // The sky goes after the opaque pieces, at the far plane, so only the pixels they left
  // uncovered are shaded: on a software renderer that saves a whole screen of work.
  DrawBatches(queue, view, look, false);
  DrawSky(view, look);
  DrawShadows(queue, view);
  DrawBatches(queue, view, look, true);
  DrawParticles(queue, view, look);
  glBindVertexArray(0);
}

void SceneRenderer::DrawParticles(const DrawQueue& queue, const CameraView& view,
                                  const SceneLook& look) {
  const auto& particles = queue.particles();
  if (particles.empty()) return;
  DrawPassTimer::Scope timed(DrawPass::Particles);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  particle_.Use();
  particle_.Set("uViewProj", view.viewProjection());
  // The view matrix's rows are the camera's axes in the world.
  particle_.Set("uCamRight", Vec3(view.view[0][0], view.view[1][0], view.view[2][0]));
  particle_.Set("uCamUp", Vec3(view.view[0][1], view.view[1][1], view.view[2][1]));
  particle_.Set("uCamPos", view.position);
  particle_.Set("uFogColor", look.skyHorizon);
  particle_.Set("uFogDensity", look.fogDensity);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(particles.size() * sizeof(DrawParticle));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles.data());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawSky(const CameraView& view, const SceneLook& look) {
  DrawPassTimer::Scope timed(DrawPass::Sky);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(view.viewProjection()));
  sky_.Set("uCamPos", view.position);
  sky_.Set("uTop", look.skyTop);
  sky_.Set("uHorizon", look.skyHorizon);
  sky_.Set("uBottom", look.skyBottom);
  sky_.Set("uSunDir", glm::normalize(look.sunDirection));
  sky_.Set("uSunColor", look.sunColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawBatches(const DrawQueue& queue, const CameraView& view,
                                const SceneLook& look, bool seeThrough) {
  DrawPassTimer::Scope timed(seeThrough ? DrawPass::SeeThrough : DrawPass::Opaque);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Outward triangles wind counter-clockwise in world maths; the left-handed projection
  // mirrors them, so on screen the front faces are the clockwise ones.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  if (seeThrough) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  for (auto& variants : lit_)
    for (GlProgram& p : variants) {
      p.Use();
      SetLighting(p, view, look);
    }
  glActiveTexture(GL_TEXTURE0);
  const float fadeSquared = view.nearFade * view.nearFade;
  const GlProgram* inUse = nullptr;
  for (const DrawBatch* b : InDrawingOrder(queue, view, seeThrough)) {
    const DrawBatch& batch = *b;
    const GLuint texture = textures_.Get(batch.texture).id;
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<DrawInstance>& pieces = InstancesInDrawingOrder(batch, view, seeThrough);
    if (pieces.empty()) continue;
    // The pieces within the fade distance (the first ones of a solid batch, the last of a
    // see-through one) are drawn apart, through the fading program.
    size_t near = 0;
    if (fadeSquared > 0.0f)
      for (const DrawInstance& i : pieces)
        near += DistanceSquaredToBounds(i, *batch.mesh, view.position) < fadeSquared ? 1 : 0;
    const size_t nearFrom = seeThrough ? pieces.size() - near : 0;
    const std::span<const DrawInstance> all(pieces);
    const std::span<const DrawInstance> nearPieces = all.subspan(nearFrom, near);
    const std::span<const DrawInstance> farPieces =
        seeThrough ? all.first(nearFrom) : all.subspan(near);
    for (const auto& [part, faded] : {std::pair{farPieces, false}, std::pair{nearPieces, true}}) {
      if (part.empty()) continue;
      // Most pieces are plain colours: sampling the white texture for them is wasted work.
      GlProgram& program = lit_[texture != textures_.white().id][faded];
      if (inUse != &program) program.Use();
      inUse = &program;
      program.Set("uUnlit", batch.unlit ? 1 : 0);
      const GLsizei count = meshes_.Bind(batch.mesh, part);
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(part.size()));
      ++drawCalls_;
    }
  }
  glDepthMask(GL_TRUE);
}

// The pieces of one batch that the view can see, in the order the passes want them: solid
// ones nearest first (a level's buildings and decks are one batch, so without this the hidden
// ones are shaded before the ones hiding them), see-through ones farthest first. Pieces wholly
// outside the view are left out: a software renderer would still transform, clip and bin them.
const std::vector<DrawInstance>& SceneRenderer::InstancesInDrawingOrder(const DrawBatch& batch,
                                                                        const CameraView& view,
                                                                        bool seeThrough) {
  const Mat4 viewProjection = view.viewProjection();
  const Vec3 low = batch.mesh->boundsMin(), high = batch.mesh->boundsMax();
  order_.clear();
  for (size_t i = 0; i < batch.instances.size(); ++i) {
    const DrawInstance& piece = batch.instances[i];
    if (CameraView::BoxInView(viewProjection, piece.model, low, high))
      order_.push_back({DistanceSquaredToBounds(piece, *batch.mesh, view.position), i});
  }
  std::sort(order_.begin(), order_.end(), [seeThrough](const auto& a, const auto& b) {
    return seeThrough ? a.first > b.first : a.first < b.first;
  });
  sorted_.clear();
  for (const auto& [distance, i] : order_) sorted_.push_back(batch.instances[i]);
  return sorted_;
}

void SceneRenderer::DrawShadows(const DrawQueue& queue, const CameraView& view) {
  if (queue.shadows().empty()) return;
  DrawPassTimer::Scope timed(DrawPass::Shadows);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  shadow_.Use();
  shadow_.Set("uViewProj", view.viewProjection());
  glBindVertexArray(emptyVao_);
  for (const ShadowBlob& blob : queue.shadows()) {
    const Vec3 n = glm::normalize(blob.normal);
    const Vec3 helper = std::abs(n.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, n)) * blob.radius;
    const Vec3 v = glm::normalize(glm::cross(n, u)) * blob.radius;
    shadow_.Set("uCenter", blob.center);
    shadow_.Set("uAxisU", u);
    shadow_.Set("uAxisV", v);
    shadow_.Set("uOpacity", blob.opacity);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
