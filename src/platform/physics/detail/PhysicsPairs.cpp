/*
 * Keeps the pairs sorted and without repeats, as the binary search in Contains requires.
 */
#include "platform/physics/detail/PhysicsPairs.hpp"

namespace platform::bullet {

void PairSet::Assign(std::vector<ColliderPair> pairs) {
  std::sort(pairs.begin(), pairs.end());
  // Unique drops only neighbouring repeats, hence the sort before it.
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  items_ = std::move(pairs);
}

void PairSet::EraseCollider(ColliderId c) {
  std::erase_if(items_, [c](const ColliderPair& p) { return p.Has(c); });
}

}  // namespace platform::bullet
