#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/GlObject.hpp"

namespace render {

// A linked GLSL 3.30 program with cached uniform locations. Building throws std::runtime_error with
// the compiler's log when a stage does not compile or the program does not link.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

  void Use() const { glUseProgram(id_.Id()); }
  GLuint Id() const { return id_.Id(); }

  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const glm::vec4& value);
  void Set(const char* name, const glm::mat4& value);

 private:
  GLint Location(const char* name);

  GlProgramId id_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render
