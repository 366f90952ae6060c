#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An 8-bit RGBA picture read from a PNG file of the data folder, rows from the top. The UI shows one
// where an Image's sprite names its file ("flags/usa.png").
struct Picture {
  std::string file;  // as named in data
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// A sprite name that names a picture file rather than a built-in sprite: it ends in ".png".
bool IsPictureName(std::string_view sprite);

// Reads and decodes `file` of the data folder `folder`. Throws DataError naming the file when the name
// is not a plain relative path inside the folder, or the file is missing or not a readable PNG.
std::shared_ptr<const Picture> ReadPicture(const std::filesystem::path& folder, std::string_view file);

}  // namespace platform
