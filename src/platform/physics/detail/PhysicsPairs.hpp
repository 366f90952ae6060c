#pragma once

// The pairs of colliders that are touching (or overlapping) as of the last step: a sorted set.

#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsTypes.hpp"

namespace platform::bullet {

// An unordered pair, stored with the lower slot index first.
struct ColliderPair {
  ColliderId a, b;

  static ColliderPair Of(ColliderId x, ColliderId y) {
    return x.index <= y.index ? ColliderPair{x, y} : ColliderPair{y, x};
  }
  bool Has(ColliderId c) const { return a == c || b == c; }
  auto operator<=>(const ColliderPair&) const = default;
};

// What a step found between a pair of colliders.
struct Finding {
  ColliderPair pair;
  float distance = 0.0f;   // contacts: the deepest point's signed distance
  glm::vec3 point{0.0f};   // contacts: between the surfaces
  glm::vec3 normal{0.0f};  // contacts: pointing from pair.b toward pair.a
  bool atEnd = false;      // triggers: overlapping at the end of the step
};

class PairSet {
 public:
  bool Contains(const ColliderPair& p) const { return std::binary_search(items_.begin(), items_.end(), p); }
  const std::vector<ColliderPair>& Items() const { return items_; }
  // Replaces the contents; `pairs` need not be sorted and may repeat.
  void Assign(std::vector<ColliderPair> pairs);
  void EraseCollider(ColliderId c);
  template <class Pred>
  void EraseIf(Pred pred) {
    std::erase_if(items_, pred);
  }
  void Clear() { items_.clear(); }

 private:
  std::vector<ColliderPair> items_;
};

}  // namespace platform::bullet
