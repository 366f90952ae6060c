#pragma once

// Vertex and index buffers refilled every frame (ribbons, particles, text, UI), with the vertex
// layout described once.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "render/GlObject.hpp"

namespace render {

// Fills the buffer bound to `target` with `bytes` of `data`. Its storage is made anew only when the
// data outgrows `capacity` (which it then raises): storage made anew every frame costs the driver an
// allocation and a release of that size every frame.
void FillBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes);

struct VertexAttribute {
  GLuint location;
  GLint components;  // floats
  size_t offset;     // bytes into the vertex
};

class StreamBuffer {
 public:
  StreamBuffer() = default;
  StreamBuffer(size_t vertexSize, std::initializer_list<VertexAttribute> attributes);

  template <typename Vertex>
  void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    UploadBytes(vertices.data(), vertices.size() * sizeof(Vertex), indices);
  }
  // Draws `count` indices starting at index `first` as triangles.
  void Draw(size_t first, size_t count) const;

 private:
  void UploadBytes(const void* data, size_t bytes, const std::vector<std::uint32_t>& indices);

  GlVertexArray vao_;
  GlBuffer vertices_;
  GlBuffer indices_;
  size_t vertexCapacity_ = 0;
  size_t indexCapacity_ = 0;
};

}  // namespace render
