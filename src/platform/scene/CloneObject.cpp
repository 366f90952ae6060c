/*
 * Copies object trees in two passes. CopyTree first duplicates objects and components, recording
 * each source address with its copy in a RemapTable; then every copied component has its
 * references remapped through that table.
 */
#include "platform/scene/CloneObject.hpp"

#include <vector>

#include "platform/data/BindContext.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

namespace {

std::shared_ptr<Object> CopyTree(const Object& source, RemapTable& table,
                                 std::vector<std::shared_ptr<Component>>& copies) {
  auto copy = std::make_shared<Object>(source.Name());
  copy->SetTag(source.Tag());
  copy->SetActive(source.ActiveSelf());
  const Transform& from = source.GetTransform();
  Transform& to = copy->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  // Objects and components are both entered, since a field may refer to either.
  table.Add(&source, copy);
  for (auto& component : source.Components()) {
    auto clone = component->Type()->Clone(*component);
    table.Add(component.get(), clone);
    copies.push_back(clone);
    copy->AttachComponent(clone);
  }
  for (auto& child : source.Children()) {
    // A child already due for destruction is left out with its whole subtree, so the table has no
    // entry for it.
    if (child->IsDestroyRequested()) continue;
    CopyTree(*child, table, copies)->SetParent(copy.get(), false);
  }
  return copy;
}

}  // namespace

std::shared_ptr<Object> CloneObject(const Object& source) {
  RemapTable table;
  std::vector<std::shared_ptr<Component>> copies;
  auto copy = CopyTree(source, table, copies);
  // Has to wait for the whole tree, as a component may refer to an object copied after it.
  for (auto& c : copies) c->Type()->Remap(*c, table);
  return copy;
}

std::vector<std::shared_ptr<Object>> CloneObjects(const std::vector<std::shared_ptr<Object>>& sources) {
  // One table serves all sources, so a reference from the first tree into the second is found as
  // well. The results keep the order of `sources`.
  RemapTable table;
  std::vector<std::shared_ptr<Component>> copies;
  std::vector<std::shared_ptr<Object>> result;
  for (auto& source : sources) result.push_back(CopyTree(*source, table, copies));
  for (auto& c : copies) c->Type()->Remap(*c, table);
  return result;
}

}  // namespace platform
