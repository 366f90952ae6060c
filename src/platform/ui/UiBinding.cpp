/*
 * Connects a control to an operation known by name: it picks the object, offers the name to its
 * components in turn and stops at the first that accepts. Failures are logged with the control's
 * path.
 */
#include "platform/ui/UiBinding.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

// Builds from the leaf upwards: "Button", "Panel/Button", "Canvas/Panel/Button". An ancestor with
// an empty name ends the path.
std::string ObjectPath(const Object& object) {
  std::string path = object.Name();
  for (const Object* o = object.Parent(); o && !o->Name().empty(); o = o->Parent())
    path = o->Name() + "/" + path;
  return path;
}

namespace {

// Whether the reference was ever pointed at something (an expired one still was).
bool WasSet(const Ref<Object>& ref) {
  // An expired weak_ptr keeps its control block, so its ownership order still differs from that of
  // an empty one.
  const std::weak_ptr<Object> none;
  const auto& weak = ref.Weak();
  return weak.owner_before(none) || none.owner_before(weak);
}

}  // namespace

bool CallBoundOperation(Component& control, const Ref<Object>& target, const std::string& handler) {
  // No handler means nothing is bound, so this is not logged.
  if (handler.empty()) return false;
  Object* object = WasSet(target) ? target.Get() : &control.GetObject();
  std::string typeName = control.Type() ? control.Type()->name : "UI control";
  auto log = [&](const std::string& what) {
    if (control.GetObject().GetScene())
      control.GetEngine().Log().Error(typeName + " " + ObjectPath(control.GetObject()) + ": " + what);
  };
  if (!object) {
    log("the target of \"" + handler + "\" is gone");
    return false;
  }
  for (Component* c : object->GetComponents<Component>()) {
    if (c->CallOperation(handler)) return true;
  }
  log("no operation \"" + handler + "\" on " + ObjectPath(*object));
  return false;
}

}  // namespace platform
