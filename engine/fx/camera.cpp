/*
 * Looks the main camera up afresh on each call; tagged objects whose camera is absent or disabled
 * are passed over first.
 */
#include "engine/fx/camera.h"

#include "engine/core/scene.h"

namespace engine {

Camera* Camera::main() {
  Scene* s = ActiveScene();
  if (!s) return nullptr;
  for (GameObject* g : s->FindGameObjectsWithTag("MainCamera"))
    if (auto* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
  return s->FindObjectOfType<Camera>();
}

}  // namespace engine
