// The OpenGL entry points the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or
// WebGL2 (OpenGL ES 3.0) in the browser build. The renderer keeps to what the two share.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first line of every shader. ES wants a default float precision in fragment shaders;
// high precision everywhere keeps the two builds' pictures alike.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPreamble = "#version 330 core\n";
#endif

}  // namespace engine
