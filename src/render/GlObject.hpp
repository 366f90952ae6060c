/*
 * Ties the lifetime of OpenGL objects to C++ handles. The Make functions generate a name and wrap
 * it; the handle then passes by move until Reset or the destructor hands the id to its kind's
 * deleter. Id 0 marks an empty handle. A GL context that owns the object must be current whenever
 * a non-empty handle is reset, overwritten or destroyed.
 */
#pragma once

// Owning handles for OpenGL objects: each deletes its object when destroyed and can only be moved.

#include <epoxy/gl.h>

#include <utility>

namespace render {

// Deleter signatures differ between object kinds; each kind supplies a function that deletes one.
template <void (*Delete)(GLuint)>
class GlObject {
 public:
  GlObject() = default;
  // Takes ownership, so the id must not be deleted elsewhere.
  explicit GlObject(GLuint id) : id_(id) {}
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    // Without this test a self-move would delete the object and leave the handle empty.
    if (this != &other) {
      Reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~GlObject() { Reset(); }

  GLuint Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    if (id_ != 0) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

namespace gldelete {
// Wrappers give each kind the single-id signature the template expects, as most GL delete calls
// take a count and an array.
inline void Buffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
inline void VertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
inline void Texture(GLuint id) {
  glDeleteTextures(1, &id);
}
inline void Framebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
inline void Renderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
inline void Program(GLuint id) {
  glDeleteProgram(id);
}
}  // namespace gldelete

using GlBuffer = GlObject<gldelete::Buffer>;
using GlVertexArray = GlObject<gldelete::VertexArray>;
using GlTexture = GlObject<gldelete::Texture>;
using GlFramebuffer = GlObject<gldelete::Framebuffer>;
using GlRenderbuffer = GlObject<gldelete::Renderbuffer>;
using GlProgramId = GlObject<gldelete::Program>;

inline GlBuffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

inline GlVertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}

inline GlTexture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

}  // namespace render
