#pragma once

#include <map>
#include <memory>

#include "platform/render/Picture.hpp"
#include "render/GlObject.hpp"

namespace render {

// The pictures the UI has shown, each uploaded once as a texture. The cache holds on to the
// pictures, so a picture's address always stands for the same texture.
class PictureTextures {
 public:
  // Binds the picture's texture to `unit`, uploading it on first use.
  void Bind(const std::shared_ptr<const platform::Picture>& picture, int unit);
  // Lets go of the textures of pictures that nobody else holds any more.
  void DropUnused();

 private:
  std::map<std::shared_ptr<const platform::Picture>, GlTexture> textures_;
};

}  // namespace render
