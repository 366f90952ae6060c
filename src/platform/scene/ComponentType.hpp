#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/data/FieldCodec.hpp"

namespace platform {

class Component;

// One designer field of a class: how to read it from JSON and how to carry its references through a
// clone.
struct FieldInfo {
  std::string name;
  std::function<void(void* target, const Json& json, BindContext& ctx)> read;
  std::function<void(void* target, const RemapTable& table)> remap;  // empty when it holds no references
};

// A rule over a whole component that its data must keep, with the field it is reported under.
struct ObjectCheck {
  std::string field;
  std::function<void(const void* target)> check;  // throws FieldError saying what is wrong
};

// The designer fields, named operations and whole-object checks of one class.
struct FieldList {
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, std::function<void(void* target)>> operations;
  std::vector<ObjectCheck> checks;
  const FieldInfo* Find(std::string_view name) const;
};

template <class T>
const FieldList& FieldsOf();

// Declares the designer fields of `T` once; used by `static void Describe(FieldBuilder<T>&)`.
template <class T>
class FieldBuilder {
 public:
  explicit FieldBuilder(FieldList& fields) : fields_(fields) {}

  template <class M>
  FieldBuilder& Field(std::string name, M T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](void* target, const Json& json, BindContext& ctx) {
      FieldCodec<M>::Read(static_cast<T*>(target)->*member, json, ctx);
    };
    if constexpr (requires(M & m, const RemapTable& t) { FieldCodec<M>::Remap(m, t); }) {
      info.remap = [member](void* target, const RemapTable& table) {
        FieldCodec<M>::Remap(static_cast<T*>(target)->*member, table);
      };
    }
    fields_.fields.push_back(std::move(info));
    return *this;
  }

  // A designer field whose value must keep `rule`: a callable that throws FieldError saying what is
  // wrong (see platform/data/FieldRules.hpp). It is checked wherever the field is read (templates,
  // the scene file, overrides), so the error names the file, the object and the field.
  template <class M, class Rule>
  requires std::invocable<Rule, const M&> FieldBuilder& Field(std::string name, M T::*member, Rule rule) {
    Field(std::move(name), member);
    auto read = std::move(fields_.fields.back().read);
    fields_.fields.back().read = [read = std::move(read), member, rule](void* target, const Json& json,
                                                                        BindContext& ctx) {
      read(target, json, ctx);
      rule(static_cast<const T*>(target)->*member);
    };
    return *this;
  }

  // Every designer field of the described struct `part` (a member of T), declared as T's own: data
  // names them `T.field`. A component keeps its tuning in a struct of its own this way.
  template <class S>
  requires requires(FieldBuilder<S>& b) { S::Describe(b); }
  FieldBuilder& Include(S T::*part) {
    for (const FieldInfo& inner : FieldsOf<S>().fields) {
      FieldInfo info;
      info.name = inner.name;
      info.read = [part, read = inner.read](void* target, const Json& json, BindContext& ctx) {
        read(&(static_cast<T*>(target)->*part), json, ctx);
      };
      if (inner.remap) {
        info.remap = [part, remap = inner.remap](void* target, const RemapTable& table) {
          remap(&(static_cast<T*>(target)->*part), table);
        };
      }
      fields_.fields.push_back(std::move(info));
    }
    return *this;
  }

  // A rule that reads several fields (a list long enough for the counts beside it): `rule` gets the
  // component once its data is complete — every field read, references resolved, overrides applied —
  // and throws FieldError saying what is wrong; the error names the file, the object and `field`.
  // Components made in code are not checked.
  template <class Rule>
  requires std::invocable<Rule, const T&> FieldBuilder& Check(std::string field, Rule rule) {
    fields_.checks.push_back(
        {std::move(field), [rule](const void* target) { rule(*static_cast<const T*>(target)); }});
    return *this;
  }

  // A named operation: the target of delayed calls, animation events and button bindings.
  FieldBuilder& Operation(std::string name, void (T::*method)()) {
    fields_.operations[std::move(name)] = [method](void* target) { (static_cast<T*>(target)->*method)(); };
    return *this;
  }

 private:
  FieldList& fields_;
};

// Reads every member of a described struct from a JSON object; unknown members are errors.
void ReadFields(const FieldList& fields, void* target, const Json& json, BindContext& ctx,
                std::string_view typeName);
void RemapFields(const FieldList& fields, void* target, const RemapTable& table);

template <class T>
concept Described = requires(FieldBuilder<T>& b) {
  T::Describe(b);
};

template <class T>
const FieldList& FieldsOf() {
  static const FieldList fields = [] {
    FieldList list;
    if constexpr (Described<T>) {
      FieldBuilder<T> builder(list);
      T::Describe(builder);
    }
    return list;
  }();
  return fields;
}

template <class S>
requires Described<S>
struct FieldCodec<S> {
  static void Read(S& v, const Json& j, BindContext& ctx) { ReadFields(FieldsOf<S>(), &v, j, ctx, "value"); }
  static void Remap(S& v, const RemapTable& table) { RemapFields(FieldsOf<S>(), &v, table); }
};

// What the engine knows of a component class: its name in data, how to make and copy one, its
// designer fields and its named operations.
class ComponentType {
 public:
  std::string name;
  std::function<std::shared_ptr<Component>()> create;  // empty when not default-constructible
  std::function<std::shared_ptr<Component>(const Component&)> copy;
  std::function<void*(Component&)> self;  // the component as its own class, for the field accessors
  const FieldList* fields = nullptr;

  std::shared_ptr<Component> Create() const;
  std::shared_ptr<Component> Clone(const Component& source) const;
  const FieldInfo* FindField(std::string_view field) const { return fields->Find(field); }
  void ReadFields(Component& target, const Json& json, BindContext& ctx) const;
  void Remap(Component& target, const RemapTable& table) const;
  bool Call(Component& target, std::string_view operation) const;
};

template <class T>
concept NamedComponent = requires {
  T::kTypeName;
};

template <class T>
const ComponentType& TypeOf() {
  static const ComponentType type = [] {
    ComponentType t;
    if constexpr (NamedComponent<T>) {
      t.name = T::kTypeName;
    } else {
      t.name = typeid(T).name();
    }
    if constexpr (std::is_default_constructible_v<T>) t.create = [] { return std::make_shared<T>(); };
    if constexpr (!std::is_abstract_v<T>)
      t.copy = [](const Component& source) { return std::make_shared<T>(static_cast<const T&>(source)); };
    t.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    t.fields = &FieldsOf<T>();
    return t;
  }();
  return type;
}

}  // namespace platform

// The reference codecs (defined with Object's templates) need whole objects wherever fields are declared.
#include "platform/scene/Object.hpp"
