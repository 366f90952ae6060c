/*
 * Builds a shader program from source text and sets its uniforms by name. The constructor compiles
 * both stages, links them and throws with the driver's log if a step fails, so a constructed
 * object holds a linked program. Each Set overload goes through Location, which caches lookups.
 * Set writes to the program currently in use, so this one must be bound first.
 */
#include "render/GlProgram.hpp"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

std::string InfoLog(GLuint id, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length includes the terminator and is 0 without a log; the one-byte minimum then
  // yields an empty string.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(id, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(id, length, nullptr, log.data());
  }
  return std::string(log.data());
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const GLchar* text = source.data();
  // A string_view need not end in a null character, so the length is passed explicitly.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log must be read before the shader is deleted.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // Shader ids are plain integers here, so the vertex shader has to be released by hand.
    glDeleteShader(vertex);
    throw;
  }
  id_ = GlProgramId(glCreateProgram());
  glAttachShader(id_.Id(), vertex);
  glAttachShader(id_.Id(), fragment);
  glLinkProgram(id_.Id());
  // A shader still attached outlives glDeleteShader, its source and compiled code with it, as long as
  // the program lives; detached, it goes now.
  glDetachShader(id_.Id(), vertex);
  glDetachShader(id_.Id(), fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_.Id(), GL_LINK_STATUS, &ok);
  // Throwing here leaks nothing: `id_` is already constructed and deletes the program.
  if (ok != GL_TRUE) throw std::runtime_error(std::string(name) + " program: " + InfoLog(id_.Id(), true));
}

GLint GlProgram::Location(const char* name) {
  const auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(id_.Id(), name);
  // A missing uniform is cached as -1 too, and GL silently ignores writes to that location.
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, int value) {
  glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
  glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& value) {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
  // No transpose, since glm stores matrices by column as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace render
