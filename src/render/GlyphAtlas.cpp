/*
 * Packs one-byte distance fields left to right into horizontal shelves of a square page and
 * remembers each one's texture rectangle by key. Insert and Clear widen a range of changed rows,
 * which TakeDirtyRows hands over and resets, so a caller can upload just those. Nothing is evicted
 * singly: used room comes back only through Clear, which forgets all rectangles.
 */
#include "render/GlyphAtlas.hpp"

#include <algorithm>

namespace render {

GlyphAtlas::GlyphAtlas(int size)
    : size_(size), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {
  dirtyFirst_ = 0;
  dirtyLast_ = size_;
}

std::optional<glm::vec4> GlyphAtlas::Find(GlyphKey key) const {
  const auto found = slots_.find(key);
  if (found == slots_.end()) return std::nullopt;
  return found->second;
}

std::optional<glm::vec4> GlyphAtlas::Insert(GlyphKey key, const DistanceField& field) {
  if (const auto existing = Find(key)) return existing;
  constexpr int kGap = 1;
  const int w = field.width, h = field.height;
  if (w + kGap > size_ || h + kGap > size_) return std::nullopt;
  // With size_ 8 and shelfX_ 5, a field 3 wide needs 5 + 3 + 1 = 9 columns, so it opens a new
  // shelf.
  if (shelfX_ + w + kGap > size_) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kGap > size_) return std::nullopt;
  for (int row = 0; row < h; ++row) {
    std::copy_n(field.values.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                pixels_.begin() + static_cast<std::ptrdiff_t>(shelfY_ + row) * size_ + shelfX_);
  }
  const float s = static_cast<float>(size_);
  const glm::vec4 uv(static_cast<float>(shelfX_) / s, static_cast<float>(shelfY_) / s,
                     static_cast<float>(shelfX_ + w) / s, static_cast<float>(shelfY_ + h) / s);
  // Equal bounds mean an empty range; merging with its zeros would drag in the rows from 0.
  if (dirtyFirst_ == dirtyLast_) {
    dirtyFirst_ = shelfY_;
    dirtyLast_ = shelfY_ + h;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, shelfY_);
    dirtyLast_ = std::max(dirtyLast_, shelfY_ + h);
  }
  shelfX_ += w + kGap;
  shelfHeight_ = std::max(shelfHeight_, h + kGap);
  slots_.emplace(key, uv);
  return uv;
}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  slots_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyFirst_ = 0;
  dirtyLast_ = size_;
}

std::pair<int, int> GlyphAtlas::TakeDirtyRows() {
  const std::pair<int, int> rows{dirtyFirst_, dirtyLast_};
  dirtyFirst_ = dirtyLast_ = 0;
  return rows;
}

}  // namespace render
