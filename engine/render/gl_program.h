// GlProgram: one linked GLSL program with its uniforms looked up by name once.
// Sources start after the #version line, which comes from the build's preamble (gl_api.h).
// Compile and link errors throw std::runtime_error carrying the driver's log.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/gl_api.h"

#include "engine/core/math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram();

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);

  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, const Vec2& v) { glUniform2fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const Vec3& v) { glUniform3fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const Vec4& v) { glUniform4fv(Uniform(name), 1, &v.x); }
  void Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
