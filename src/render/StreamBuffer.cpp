#include "render/StreamBuffer.hpp"

namespace render {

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
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

void StreamBuffer::Draw(size_t first, size_t count) const {
  if (count == 0) return;
  glBindVertexArray(vao_.Id());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

}  // namespace render
