// Script commands that set and check where objects stand and which way they face, for end-to-end
// scripts that turn a bike over or check where a revive put it:
//
//   place PATH X Y Z PITCH YAW ROLL   put the object at that world pose (a body at rest there)
//   expect-facing PATH TARGET DEG     its forward, in the ground plane, points at TARGET within DEG
//   expect-beside PATH LINE METRES    it stands within METRES of the line through LINE's position
//                                     along LINE's forward (in the ground plane)
//   expect-lean PATH MIN MAX          its up axis leans MIN to MAX degrees from straight up
//                                     (0 upright, 180 on its back)
//
// Each expectation prints what it measured, so a script's output gives the figures.
#pragma once

#include <ostream>

namespace engine {
class Runtime;
class ScriptRunner;
}  // namespace engine

void AddPoseCommands(engine::ScriptRunner& runner, engine::Runtime& runtime, std::ostream& out);
