/*
 * Applies the field and operation tables of a class to untyped targets. ComponentType turns a
 * component into a pointer to its own class through `self`, and the free functions pass that
 * pointer to the accessors.
 */
#include "platform/scene/ComponentType.hpp"

#include "platform/scene/Component.hpp"

namespace platform {

const FieldInfo* FieldList::Find(std::string_view name) const {
  for (auto& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void ReadFields(const FieldList& fields, void* target, const Json& json, BindContext& ctx,
                std::string_view typeName) {
  if (!json.is_object()) throw FieldError("expected an object of fields, got " + JsonTypeName(json));
  for (auto& [key, value] : json.items()) {
    const FieldInfo* field = fields.Find(key);
    if (!field) throw FieldError(std::string(typeName) + " has no field \"" + key + "\"");
    // Each nesting level puts its key in front, so an error in `speed` inside `tuning` reads
    // "tuning: speed: ...". Fields read before the failure keep their new values.
    try {
      field->read(target, value, ctx);
    } catch (const FieldError& e) {
      throw FieldError(key + ": " + e.what());
    }
  }
}

void RemapFields(const FieldList& fields, void* target, const RemapTable& table) {
  for (auto& f : fields.fields) {
    if (f.remap) f.remap(target, table);
  }
}

// Null means the class cannot be default-constructed.
std::shared_ptr<Component> ComponentType::Create() const {
  if (!create) return nullptr;
  auto c = create();
  c->type_ = this;
  return c;
}

// `source` must be of the class this type describes, since the copier made by TypeOf casts without
// a check.
std::shared_ptr<Component> ComponentType::Clone(const Component& source) const {
  auto c = copy(source);
  c->type_ = this;
  return c;
}

void ComponentType::ReadFields(Component& target, const Json& json, BindContext& ctx) const {
  // Qualified because the member function hides the free one of the same name.
  platform::ReadFields(*fields, self(target), json, ctx, name);
}

void ComponentType::Remap(Component& target, const RemapTable& table) const {
  RemapFields(*fields, self(target), table);
}

bool ComponentType::Call(Component& target, std::string_view operation) const {
  auto found = fields->operations.find(std::string(operation));
  if (found == fields->operations.end()) return false;
  found->second(self(target));
  return true;
}

}  // namespace platform
