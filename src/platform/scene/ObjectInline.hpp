/*
 * Implements the typed side of components: creating them, looking them up on an object or along
 * the hierarchy, and binding Ref fields to them. Lookups go through ComponentAs, which tries the
 * stored type before a dynamic_cast, and pass over components already marked destroyed. Ref fields
 * are resolved in a deferred step when read from JSON, and are redirected through a table when
 * remapped.
 */
#pragma once

// Template members of Object (included at the end of Object.hpp).

#include <type_traits>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& result = *component;
  // The type is stored before attaching, because attaching may run Awake, and lookups made from
  // there already compare it.
  component->type_ = &TypeOf<T>();
  AttachComponent(std::move(component));
  return result;
}

// `component` as a T, or nullptr. The class the engine stored with the component answers at once for
// T itself, and for every other class when T is final; a dynamic_cast decides the rest.
template <class T>
T* ComponentAs(Component& component) {
  if constexpr (std::is_same_v<T, Component>) {
    return &component;
  } else {
    if (const ComponentType* type = component.Type()) {
      if (type == &TypeOf<T>()) return static_cast<T*>(&component);
      // Nothing can derive from a final T, so a different stored type settles the answer without a
      // cast.
      if constexpr (std::is_final_v<T>) return nullptr;
    }
    return dynamic_cast<T*>(&component);
  }
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : components_) {
    // A retired component stays in the list until ProcessDestroyQueue erases it or its object
    // goes, so lookups have to skip it.
    if (c->destroyed_) continue;
    if (auto* typed = ComponentAs<T>(*c)) return typed;
  }
  return nullptr;
}

template <class T>
T* Object::GetEnabledComponent() const {
  for (auto& c : components_) {
    if (c->destroyed_ || !c->enabled_) continue;
    if (auto* typed = ComponentAs<T>(*c)) return typed;
  }
  return nullptr;
}

template <class T, class F>
void Object::ForEachComponent(F&& call) const {
  // This walks the live vector, so `call` must not add components to or remove them from this
  // object; GetComponents gathers pointers first for callers that need to.
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* typed = ComponentAs<T>(*c)) call(*typed);
  }
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  ForEachComponent<T>([&out](T& c) { out.push_back(&c); });
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  // The caller checked the objects above; below, each object's own flag is enough.
  if (!includeInactive && !activeSelf_) return;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* typed = ComponentAs<T>(*c)) {
      out.push_back(typed);
      // With firstOnly the search stops at the first match in depth-first order, an object's own
      // components before those of its children.
      if (firstOnly) return;
    }
  }
  for (auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // The cached flag covers this object and everything above it, which lets the recursion test only
  // activeSelf_.
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  // The search starts at this object itself and ignores whether the objects are active.
  for (const Object* o = this; o; o = o->parent_) {
    if (auto* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace platform

namespace platform {

template <class T>
void FieldCodec<Ref<T>>::Read(Ref<T>& v, const Json& j, BindContext& ctx) {
  if (j.is_null()) {
    v.Reset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected an object path, got " + JsonTypeName(j));
  std::string path = j.get<std::string>();
  // The lookup waits because the target may not exist yet while the fields are being read. The
  // lambda holds `v` and `ctx` by reference, so both must stay in place until it has run.
  ctx.Defer([&v, path, &ctx] {
    Object& target = ctx.FindObject(path);
    if constexpr (std::is_same_v<T, Object>) {
      v = Ref<Object>(target.shared_from_this());
    } else {
      T* component = target.GetComponent<T>();
      if (!component) throw FieldError("object \"" + path + "\" has no " + TypeOf<T>().name + " component");
      v = component->template SelfRef<T>();
    }
  });
}

template <class T>
void FieldCodec<Ref<T>>::Remap(Ref<T>& v, const RemapTable& table) {
  T* target = v.Get();
  if (!target) return;
  if constexpr (std::is_same_v<T, Object>) {
    // A target that the table doesn't know is left as it is, so references to objects outside the
    // remapped set survive.
    if (auto moved = table.Find(target)) v = Ref<Object>(moved);
  } else {
    if (auto moved = table.Find(static_cast<const Component*>(target)))
      v = Ref<T>(std::dynamic_pointer_cast<T>(moved));
  }
}

}  // namespace platform
