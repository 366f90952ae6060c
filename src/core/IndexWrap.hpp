#pragma once

#include <cstddef>
#include <optional>

namespace game {

// `index` wrapped into [0, count): the remainder that never goes negative, so index -1 is the last
// entry. An empty list has no entry to wrap onto: nullopt.
inline std::optional<size_t> WrapIndex(long long index, size_t count) {
  if (count == 0) return std::nullopt;
  long long n = static_cast<long long>(count);
  long long r = index % n;
  if (r < 0) r += n;
  return static_cast<size_t>(r);
}

}  // namespace game
