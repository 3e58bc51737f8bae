// The replay scene ("Replay", last in the build list): a stored ride played back in its level.
// It holds the played level (the other levels' objects stay off), the ridden bike as a
// looks-only figure that ReplayPlayer moves, the follow camera, and a bar of controls: back
// to the levels, back 5 s, pause, forward 5 s, slower, faster, camera, with the ride's clock,
// a progress bar and the speed.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildReplay(engine::Scene& scene);

}  // namespace content
