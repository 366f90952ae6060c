#pragma once

// A file mapped read-only into memory. Only the pages read are loaded, and they stay the page
// cache's: a large font of which a few hundred glyphs are used costs those glyphs, not the file.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace render {

class MappedFile {
 public:
  // Nothing when the file cannot be opened or mapped, or is empty.
  static std::optional<MappedFile> Open(const std::string& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const unsigned char> Bytes() const { return {data_, size_}; }

 private:
  MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  void Unmap();

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace render
