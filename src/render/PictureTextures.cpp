/*
 * Turns each picture into a mipmapped texture when it is first bound, and finds that texture again
 * through the shared pointer that keys the map. The key itself owns a reference to the picture, so
 * a use count of one marks an entry that only the cache still holds.
 */
#include "render/PictureTextures.hpp"

namespace render {

namespace {

GlTexture Upload(const platform::Picture& picture) {
  GlTexture texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

void PictureTextures::Bind(const std::shared_ptr<const platform::Picture>& picture, int unit) {
  auto found = textures_.find(picture);
  // Uploading binds the new texture on whichever unit was active before, so the wanted unit is
  // selected only afterwards.
  if (found == textures_.end()) found = textures_.emplace(picture, Upload(*picture)).first;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, found->second.Id());
}

void PictureTextures::DropUnused() {
  std::erase_if(textures_, [](const auto& entry) { return entry.first.use_count() == 1; });
}

}  // namespace render
