#pragma once

#include <memory>

namespace platform {

class Object;

// A deep copy of `source` outside any scene: children, components and their fields. References that
// point inside the copied tree are moved to the copies; references elsewhere stay as they are.
std::shared_ptr<Object> CloneObject(const Object& source);

}  // namespace platform
