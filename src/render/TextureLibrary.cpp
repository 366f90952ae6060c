/*
 * Uploads each generated image as a mipmapped, repeating RGBA texture and uses its position in the
 * list as its id, which Find looks up by name and Bind puts on a texture unit.
 */
#include "render/TextureLibrary.hpp"

#include "render/GeneratedTextures.hpp"

namespace render {

TextureLibrary::TextureLibrary() {
  for (NamedImage& named : GenerateTextures()) {
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, named.image.width, named.image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, named.image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Read before the push, the size is the new texture's index; emplace keeps the first id if a
    // name comes twice.
    ids_.emplace(named.name, static_cast<int>(textures_.size()));
    textures_.push_back(std::move(texture));
  }
  ids_.emplace("", 0);
}

int TextureLibrary::Find(std::string_view name) const {
  const auto found = ids_.find(std::string(name));
  return found == ids_.end() ? 0 : found->second;
}

void TextureLibrary::Bind(int id, int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  // A negative or too large id binds texture 0, so the list must not be empty.
  const size_t index = id >= 0 && static_cast<size_t>(id) < textures_.size() ? static_cast<size_t>(id) : 0;
  glBindTexture(GL_TEXTURE_2D, textures_[index].Id());
}

}  // namespace render
