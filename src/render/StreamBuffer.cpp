/*
 * Streams vertices and indices into GL buffers that grow but do not shrink. The constructor
 * records the attribute layout and index buffer in the vertex array, so Draw needs to bind only
 * that; an upload must precede the draw that uses it.
 */
#include "render/StreamBuffer.hpp"

#include <algorithm>

namespace render {

void FillBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) {
    // At least doubles, so slow growth reallocates rarely: from 1000 bytes, a need of 1200 gives
    // 2000 and a need of 5000 gives 5000.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

StreamBuffer::StreamBuffer(size_t vertexSize, std::initializer_list<VertexAttribute> attributes)
    : vao_(MakeVertexArray()), vertices_(MakeBuffer()), indices_(MakeBuffer()) {
  glBindVertexArray(vao_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexSize),
                          reinterpret_cast<const void*>(a.offset));
  }
  glBindVertexArray(0);
}

void StreamBuffer::UploadBytes(const void* data, size_t bytes, const std::vector<std::uint32_t>& indices) {
  glBindVertexArray(vao_.Id());
  // The vertex array remembers the index buffer but not the GL_ARRAY_BUFFER binding, so only this
  // one is bound again.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  FillBuffer(GL_ARRAY_BUFFER, vertexCapacity_, data, bytes);
  FillBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices.data(), indices.size() * sizeof(std::uint32_t));
  glBindVertexArray(0);
}

void StreamBuffer::Draw(size_t first, size_t count) const {
  if (count == 0) return;
  glBindVertexArray(vao_.Id());
  // With an index buffer bound, the pointer argument is a byte offset into it.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

}  // namespace render
