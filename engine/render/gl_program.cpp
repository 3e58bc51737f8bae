/*
 * Builds a GLSL program from two sources and caches the uniform locations it is asked for. The
 * constructor compiles each stage through Compile, then links them, and a failure deletes what was
 * created before it throws. The Set overloads find their location through Uniform, and glUniform
 * writes to the program in use, so Use must come first.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 without a log; at least one zeroed char
  // keeps the result a valid string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  // GL joins the strings in order; the preamble leads because #version must come before any other
  // code.
  const char* parts[] = {kGlslPreamble, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + name + "' (" +
                             (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource,
                     const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here and go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("shader program '" + name + "' does not link: " + log.data());
  }
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : program_(other.program_), uniforms_(std::move(other.uniforms_)) {
  // Leaves the source without a program, so its destructor cannot delete the one moved here.
  other.program_ = 0;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = other.program_;
    uniforms_ = std::move(other.uniforms_);
    other.program_ = 0;
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A name that is not an active uniform gives -1, which is cached too; glUniform calls silently
  // ignore that location.
  GLint location = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
