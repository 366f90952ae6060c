#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Ref.hpp"

namespace platform {

class Component;
class Object;

// A designer binding from a UI control to a named operation: `CallOperation(handler)` on the first
// component of the target object (the control's own object when no target was ever set; a target
// that was set and has been destroyed calls nothing) that has it.
// Returns false, after an error log line naming the control, when there is nothing to call.
bool CallBoundOperation(Component& control, const Ref<Object>& target, const std::string& handler);

// The object path from its root, for log lines ("Canvas/Panel/Button").
std::string ObjectPath(const Object& object);

}  // namespace platform
