#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/ComponentType.hpp"

namespace platform {

// The component classes that data may name, by their type name.
class ComponentRegistry {
 public:
  template <class T>
  void Register() {
    const ComponentType& type = TypeOf<T>();
    types_[type.name] = &type;
  }
  const ComponentType* Find(std::string_view name) const {
    auto found = types_.find(std::string(name));
    return found == types_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, const ComponentType*> types_;
};

}  // namespace platform
