// The editor scene ("Editor", reached by CREATE on the main menu and by EDIT in MY LEVELS): the
// level of the EditorSession seen from above or at an angle, the palette of everything a level
// can hold along the bottom, the edit tools under the thumbs and the level's own settings, with
// TEST RIDE, SAVE, SHARE and BACK (see EditorController for what each hand does).
#pragma once

namespace engine {
class Scene;
}

namespace content {

constexpr const char* kEditorSceneName = "Editor";

void BuildEditorScene(engine::Scene& scene);

}  // namespace content
