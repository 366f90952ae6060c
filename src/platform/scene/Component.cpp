/*
 * Connects a component to the object, scene and scheduler around it. Routines and delayed calls
 * are passed to the scene's RoutineScheduler with this component as owner, which is how they can
 * be stopped together. Starting either needs an owner inside a scene, while stopping, cancelling
 * and querying do nothing or answer false without one.
 */
#include "platform/scene/Component.hpp"

#include "platform/data/DataError.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

// Outside a scene only the flag changes; inside one, the scene is told, but only on a real change.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->GetScene()) owner_->GetScene()->RefreshEnabled(*this);
}

Scene& Component::GetScene() const {
  return *owner_->GetScene();
}
Engine& Component::GetEngine() const {
  return GetScene().GetEngine();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(this, std::move(routine));
}

// Also empties the caller's handle, so it no longer refers to the stopped routine.
void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle = RoutineHandle();
}

void Component::StopAllRoutines() {
  if (owner_ && owner_->GetScene()) GetScene().Routines().StopAll(this);
}

void Component::Invoke(std::string_view name, float delay) {
  // The name is copied because the view may not outlive the delay. The operation is looked up when
  // the call falls due, so an unknown name is logged then and not reported here.
  std::string key(name);
  Invoke(key, delay, [this, key] {
    if (!CallOperation(key))
      GetEngine().Log().Error("no operation \"" + key + "\" to call on " + type_->name);
  });
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  GetScene().Routines().Invoke(this, std::move(name), delay, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  if (owner_ && owner_->GetScene()) GetScene().Routines().CancelInvoke(this, name);
}

void Component::CancelInvoke() {
  if (owner_ && owner_->GetScene()) GetScene().Routines().CancelInvokes(this);
}

bool Component::IsInvoking(std::string_view name) const {
  return owner_ && owner_->GetScene() && GetScene().Routines().IsInvoking(this, name);
}

void Component::MissingSingle(std::string_view typeName) const {
  // Builds the asker from what is known: type Hud on object Panel gives Hud on "Panel", and a
  // component without a type is called "a component".
  std::string asker = type_ ? type_->name : std::string("a component");
  if (owner_) asker += " on \"" + owner_->Name() + "\"";
  throw DataError("the scene has no " + std::string(typeName) + " component, which " + asker + " needs");
}

bool Component::CallOperation(std::string_view name) {
  return type_ && type_->Call(*this, name);
}

}  // namespace platform
