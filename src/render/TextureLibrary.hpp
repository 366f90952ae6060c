#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/GlObject.hpp"

namespace render {

// The generated textures on the GPU, found by name. Id 0 is plain white and stands in for any
// unknown name.
class TextureLibrary {
 public:
  TextureLibrary();  // needs a current GL context

  int Find(std::string_view name) const;
  void Bind(int id, int unit) const;

 private:
  std::vector<GlTexture> textures_;
  std::unordered_map<std::string, int> ids_;
};

}  // namespace render
