/*
 * Keeps each component in a bucket for its exact runtime class and stores its slot in the
 * component, so that adding and removing need no search.
 */
#include "platform/scene/ComponentIndex.hpp"

#include "platform/scene/Component.hpp"

namespace platform {

void ComponentIndex::Add(Component& component) {
  if (component.indexed_) return;
  Bucket*& bucket = byClass_[std::type_index(typeid(component))];
  if (!bucket) bucket = buckets_.emplace_back(std::make_unique<Bucket>()).get();
  component.indexed_ = true;
  component.indexSlot_ = bucket->members.size();
  bucket->members.push_back(&component);
  ++size_;
}

// The last member fills the gap: removing A from [A, B, C] leaves [C, B]. The component must still
// be its full class here, because typeid picks the bucket.
void ComponentIndex::Remove(Component& component) {
  if (!component.indexed_) return;
  std::vector<Component*>& members = byClass_.at(std::type_index(typeid(component)))->members;
  Component* last = members.back();
  members[component.indexSlot_] = last;
  last->indexSlot_ = component.indexSlot_;
  members.pop_back();
  component.indexed_ = false;
  --size_;
}

}  // namespace platform
