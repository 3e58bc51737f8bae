#include "engine/render/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene.h"
#include "engine/fx/blob_shadow.h"
#include "engine/fx/light.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/particle_system.h"

namespace engine {

namespace {

// A little above the surface, so the disc never fights the ground for depth.
constexpr float kShadowLift = 0.02f;
// Casters' origins may sit slightly inside a surface (a wheel axle on a bumpy road).
constexpr float kProbeStartAbove = 0.25f;
// Share of a particle's life over which it fades out.
constexpr float kParticleFadeShare = 0.3f;
// Lamps (brake lights, police lights) show as a soft glow this wide at intensity 1, growing
// with the square root of the intensity up to kBrightestGlow. A brake light at full glow is
// then a tail lamp's halo (about 0.4 m), not a cloud that hides the rider in front of it.
constexpr float kGlowSize = 0.15f;
constexpr float kBrightestGlow = 8.0f;
constexpr float kGlowAlpha = 0.85f;

bool IsPartOf(const GameObject* object, const GameObject* root) {
  return object == root || object->transform()->IsChildOf(root->transform());
}

struct GroundHit {
  float distance;
  Vec3 normal;
};

// The first mesh surface below `origin`, ignoring the caster's own pieces.
std::optional<GroundHit> ProbeGround(const std::vector<MeshRenderer*>& pieces,
                                     const GameObject* caster, const Vec3& origin,
                                     float maxDistance) {
  std::optional<GroundHit> best;
  const Vec3 down(0.0f, -1.0f, 0.0f);
  for (MeshRenderer* piece : pieces) {
    if (IsPartOf(piece->gameObject(), caster)) continue;
    const Mat4 model = piece->transform()->localToWorldMatrix();
    const Mat4 toLocal = glm::inverse(model);
    const Vec3 localOrigin = Vec3(toLocal * Vec4(origin, 1.0f));
    const Vec3 localDir = Vec3(toLocal * Vec4(down, 0.0f));
    const float limit = best ? best->distance : maxDistance;
    auto hit = piece->mesh->Raycast(localOrigin, localDir, limit);
    if (!hit) continue;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    best = GroundHit{hit->distance, glm::normalize(normalMatrix * hit->normal)};
  }
  return best;
}

}  // namespace

void DrawQueue::Clear() {
  batches_.clear();
  batchIndex_.clear();
  shadows_.clear();
  particles_.clear();
}

void DrawQueue::Gather(Scene& scene) {
  Clear();
  AddPieces(scene);
  AddShadows(scene);
  AddParticles(scene);
  AddLightGlows(scene);
}

void DrawQueue::AddLightGlows(Scene& scene) {
  for (Light* light : scene.FindObjectsOfType<Light>()) {
    if (light->type == LightType::Directional || !(light->intensity > 0.0f)) continue;
    const float size = kGlowSize * std::sqrt(std::min(light->intensity, kBrightestGlow));
    const Color& c = light->color;
    particles_.push_back({light->transform()->position(), size, {c.r, c.g, c.b, kGlowAlpha}});
  }
}

void DrawQueue::AddParticles(Scene& scene) {
  for (ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>())
    for (const ParticleSystem::Particle& p : system->particles()) {
      // Fade out over the last part of a particle's life instead of popping away.
      const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
      const float alpha = p.color.a * std::clamp(left / kParticleFadeShare, 0.0f, 1.0f);
      if (p.size > 0.0f && alpha > 0.0f)
        particles_.push_back({p.position, p.size, {p.color.r, p.color.g, p.color.b, alpha}});
    }
}

void DrawQueue::AddPieces(Scene& scene) {
  for (MeshRenderer* piece : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!piece->mesh || piece->mesh->indices().empty()) continue;
    const Key key{piece->mesh->id(), piece->material.texture, piece->material.unlit};
    auto [it, added] = batchIndex_.try_emplace(key, batches_.size());
    if (added)
      batches_.push_back({piece->mesh, piece->material.texture, piece->material.unlit, {}});
    DrawInstance instance;
    instance.model = piece->transform()->localToWorldMatrix();
    instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.model)));
    instance.color = piece->material.color;
    batches_[it->second].instances.push_back(instance);
  }
}

void DrawQueue::AddShadows(Scene& scene) {
  const std::vector<BlobShadow*> casters = scene.FindObjectsOfType<BlobShadow>();
  if (casters.empty()) return;
  std::vector<MeshRenderer*> pieces;
  for (MeshRenderer* piece : scene.FindObjectsOfType<MeshRenderer>())
    if (piece->mesh && !piece->mesh->indices().empty()) pieces.push_back(piece);
  for (BlobShadow* caster : casters) {
    if (caster->radius <= 0.0f || caster->opacity <= 0.0f || caster->fadeHeight <= 0.0f) continue;
    const Vec3 origin = caster->transform()->position() + Vec3(0.0f, kProbeStartAbove, 0.0f);
    auto hit =
        ProbeGround(pieces, caster->gameObject(), origin, caster->fadeHeight + kProbeStartAbove);
    if (!hit) continue;
    const float height = std::max(0.0f, hit->distance - kProbeStartAbove);
    const float fade = 1.0f - height / caster->fadeHeight;
    if (fade <= 0.0f) continue;
    ShadowBlob blob;
    blob.center = origin + Vec3(0.0f, -hit->distance, 0.0f) + hit->normal * kShadowLift;
    blob.normal = hit->normal;
    blob.radius = caster->radius * (1.0f + 0.5f * (1.0f - fade));
    blob.opacity = caster->opacity * fade;
    shadows_.push_back(blob);
  }
}

int DrawQueue::instanceCount() const {
  int n = 0;
  for (const DrawBatch& b : batches_) n += static_cast<int>(b.instances.size());
  return n;
}

}  // namespace engine

namespace engine {

std::pair<Vec3, Vec3> DrawQueue::Extent() const {
  bool any = false;
  Vec3 low(0.0f), high(0.0f);
  for (const DrawBatch& b : batches_) {
    const Vec3 lo = b.mesh->boundsMin(), hi = b.mesh->boundsMax();
    for (const DrawInstance& i : b.instances) {
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                         (corner & 4) ? hi.z : lo.z);
        const Vec3 world = Vec3(i.model * Vec4(local, 1.0f));
        low = any ? glm::min(low, world) : world;
        high = any ? glm::max(high, world) : world;
        any = true;
      }
    }
  }
  return {low, high};
}

}  // namespace engine
