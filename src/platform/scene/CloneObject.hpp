#pragma once

#include <memory>
#include <vector>

namespace platform {

class Object;

// A deep copy of `source` outside any scene: children, components and their fields. References that
// point inside the copied tree are moved to the copies; references elsewhere stay as they are.
std::shared_ptr<Object> CloneObject(const Object& source);
// Copies several trees at once; references between them follow the copies.
std::vector<std::shared_ptr<Object>> CloneObjects(const std::vector<std::shared_ptr<Object>>& sources);

}  // namespace platform
