// The editor's script commands: what a script cannot do by clicking a button, because it needs a
// place on the course, goes through the editor's own calls (the ones a tap makes).
//
//   editor-place ID X Z YAW   place a palette entry at (X, Z) turned YAW degrees, and select it
//   editor-select X Z         select the item at (X, Z) on the ground (an error when none is)
//   editor-move DX DZ         move the selection by (DX, DZ) metres
//
// Read-outs: `editor-problems` (one line per problem of the level), `editor-selection` (what is
// selected and where), `editor-code` (the code the share panel shows).
#pragma once

#include <ostream>

namespace engine {
class Runtime;
class ScriptRunner;
}  // namespace engine

void AddEditorCommands(engine::ScriptRunner& runner, engine::Runtime& runtime);
