#pragma once

// One single-channel texture page holding the distance fields of the glyphs in use, packed in
// shelves as they are first needed. When it is full it is emptied and refilled with what the
// current frame needs.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "render/FontLibrary.hpp"

namespace render {

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  int Size() const { return size_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // Texture coordinates (u0, v0, u1, v1) of a stored glyph, v down the page.
  std::optional<glm::vec4> Find(GlyphKey key) const;
  // Stores the field; nullopt when the page has no room left.
  std::optional<glm::vec4> Insert(GlyphKey key, const DistanceField& field);
  void Clear();
  size_t GlyphCount() const { return slots_.size(); }

  // Rows changed since the last TakeDirtyRows, as [first, last); empty when nothing changed.
  std::pair<int, int> TakeDirtyRows();

 private:
  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<GlyphKey, glm::vec4, GlyphKeyHash> slots_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyFirst_ = 0, dirtyLast_ = 0;
};

}  // namespace render
