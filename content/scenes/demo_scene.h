// The demo scene: a short course of ramps, crates, barrels and a parked bike with its rider
// under the follow camera. It stands in for the gameplay scene while the levels are being
// built, so the renderer has something real to draw (`ramprider --demo-scene`, the render
// smoke test and the frame-time benchmark).
#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace content {

inline constexpr const char* kDemoSceneName = "Demo";

void BuildDemoScene(engine::Scene& scene);
// Appends the demo scene to the build list (after the game's own scenes); returns its index.
int RegisterDemoScene(engine::Runtime& runtime);

}  // namespace content
