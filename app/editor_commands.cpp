/*
 * Registers the script commands and read-outs that act on the EditorController of the active
 * scene. The controller is looked up at each call, so registration can come before the editor is
 * open, but the runtime is held by reference and must outlive the commands. Commands return an
 * empty string on success and a message otherwise; read-outs give the "not open" text as their
 * line instead.
 */
#include "app/editor_commands.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/editor_ui/editor_controller.h"
#include "engine/automation/script_runner.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace {

using Args = std::vector<std::string>;

// Appends the arguments from `from` on to `out`, which callers pass in empty. An argument must be
// a finite number to its last character: "1.5" passes, "12m" does not. On false, `out` may hold
// the numbers before the bad one.
bool Numbers(const Args& args, size_t from, std::vector<float>& out) {
  for (size_t i = from; i < args.size(); ++i) {
    std::istringstream in(args[i]);
    float v = 0.0f;
    if (!(in >> v) || !in.eof() || !std::isfinite(v)) return false;
    out.push_back(v);
  }
  return true;
}

content::EditorController* Editor(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.activeScene();
  return scene ? scene->FindObjectOfType<content::EditorController>() : nullptr;
}

const char* kNotEditing = "the editor is not open";

}  // namespace

void AddEditorCommands(engine::ScriptRunner& runner, engine::Runtime& runtime) {
  runner.AddCommand("editor-place", [&runtime](const Args& args) {
    std::vector<float> n;
    // The ID is skipped when parsing, so "ID 10 20 90" gives n = {10, 20, 90}: X 10, Z 20, yaw 90.
    if (args.size() != 4 || !Numbers(args, 1, n))
      return std::string("usage: editor-place ID X Z YAW");
    content::EditorController* editor = Editor(runtime);
    if (!editor) return std::string(kNotEditing);
    // The controller's own answer is the command's result, so any text in it reaches the script as
    // the error.
    return editor->PlaceEntry(args[0], engine::Vec3(n[0], 0.0f, n[1]), n[2]);
  });
  runner.AddCommand("editor-select", [&runtime](const Args& args) {
    std::vector<float> n;
    if (args.size() != 2 || !Numbers(args, 0, n)) return std::string("usage: editor-select X Z");
    content::EditorController* editor = Editor(runtime);
    if (!editor) return std::string(kNotEditing);
    if (!editor->SelectAt(engine::Vec3(n[0], 0.0f, n[1])))
      return "nothing to select at " + args[0] + " " + args[1];
    return std::string();
  });
  runner.AddCommand("editor-move", [&runtime](const Args& args) {
    std::vector<float> n;
    if (args.size() != 2 || !Numbers(args, 0, n)) return std::string("usage: editor-move DX DZ");
    content::EditorController* editor = Editor(runtime);
    if (!editor) return std::string(kNotEditing);
    // Checked here so that a move without a selection fails the script instead of passing
    // unnoticed.
    if (!editor->hasSelection()) return std::string("nothing is selected");
    editor->MoveSelection(engine::Vec3(n[0], 0.0f, n[1]));
    return std::string();
  });
  runner.AddReadout("editor-problems", [&runtime] {
    content::EditorController* editor = Editor(runtime);
    return editor ? editor->ProblemLines() : std::vector<std::string>{kNotEditing};
  });
  runner.AddReadout("editor-selection", [&runtime] {
    content::EditorController* editor = Editor(runtime);
    return std::vector<std::string>{editor ? editor->SelectionLine() : kNotEditing};
  });
  runner.AddReadout("editor-code", [&runtime] {
    content::EditorController* editor = Editor(runtime);
    return std::vector<std::string>{editor ? editor->shareCode() : kNotEditing};
  });
}
