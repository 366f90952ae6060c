/*
 * Turns a picture file named in data into RGBA pixels in memory. The name is checked first, then
 * the bytes are read, then the picture is measured, and only then are its pixels decoded. Each
 * check that fails here throws a DataError beginning with the name, so a caller gets a whole
 * picture or an exception. The PNG decoder is compiled into this source file with static linkage
 * and without its own file access.
 */
#include "platform/render/Picture.hpp"

#include <algorithm>
#include <string>

#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace platform {

namespace {

// Pictures larger than this are taken for broken data rather than decoded.
constexpr int kMaxSide = 4096;

// A name a designer may write: relative, inside the data folder, no way out of it.
bool IsInsideDataFolder(const std::filesystem::path& name) {
  if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
  // Parts are compared whole: "a..b.png" passes, while "flags/../x.png" is refused although it
  // would stay inside the folder.
  return std::none_of(name.begin(), name.end(),
                      [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

bool IsPictureName(std::string_view sprite) {
  constexpr std::string_view kExtension = ".png";
  // The size test runs first so that the subtraction cannot wrap round; being strict, it also
  // refuses a bare ".png". Case counts: "a.PNG" is no picture name.
  return sprite.size() > kExtension.size() && sprite.substr(sprite.size() - kExtension.size()) == kExtension;
}

std::shared_ptr<const Picture> ReadPicture(const std::filesystem::path& folder, std::string_view file) {
  const std::string name(file);
  if (!IsInsideDataFolder(std::filesystem::path(name)))
    throw DataError(name + ": a picture is named by its path inside the data folder");
  const std::string text = ReadDataText(folder / name, name, "no such picture in the data folder");
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const int size = static_cast<int>(text.size());  // at most kMaxDataFileBytes
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding, so the size limit applies before memory is taken for
  // the pixels.
  if (!stbi_info_from_memory(bytes, size, &width, &height, &channels))
    throw DataError(name + ": not a PNG picture (" + stbi_failure_reason() + ")");
  if (width > kMaxSide || height > kMaxSide)
    throw DataError(name + ": the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels, more than " + std::to_string(kMaxSide) + " on a side");
  // The last argument asks for four channels whatever the file holds; `channels` receives the
  // file's own count.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
  if (!pixels) throw DataError(name + ": the PNG picture is broken (" + stbi_failure_reason() + ")");
  auto picture = std::make_shared<Picture>();
  picture->file = name;
  picture->width = width;
  picture->height = height;
  picture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return picture;
}

}  // namespace platform
