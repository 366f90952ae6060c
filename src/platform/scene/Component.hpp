#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class Collider;
class ComponentType;
class Engine;
class Object;
class Scene;
class Transform;
struct Collision;

// Base of everything attached to a scene object. The lifecycle: Awake (once, when the object is first
// active), OnEnable, Start (before the first Update), Update / FixedUpdate / LateUpdate while active
// and enabled, OnDisable, OnDestroy. Copying a component (templates are cloned that way) copies its
// fields, never its place in a scene.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *owner_; }
  Transform& GetTransform() const;
  bool HasOwner() const { return owner_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  const ComponentType* Type() const { return type_; }
  template <class T>
  Ref<T> SelfRef() {
    return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }
  template <class T>
  T* GetComponent() const;

  // Timed routines owned by this component; they stop when it is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls by name. The first form calls the registered operation `name` of this component.
  void Invoke(std::string_view name, float delay);
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Calls a registered operation of this component by name; false when there is none.
  bool CallOperation(std::string_view name);

  Scene& GetScene() const;
  Engine& GetEngine() const;

  // The scene's one component of type T (a manager: GameData, GameCore, GameCamera, ...), found on
  // first use and cached by the scene. A scene without it is broken: Single throws DataError naming
  // the manager and who asked for it. FindSingle is for the few collaborators a scene may lack and
  // answers null then.
  template <class T>
  T& Single() const;
  template <class T>
  T* FindSingle() const;

 protected:
  Component() = default;
  Component(const Component& other)
      : std::enable_shared_from_this<Component>(), enabled_(other.enabled_), type_(other.type_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class Scene;

  [[noreturn]] void MissingSingle(std::string_view typeName) const;

  // The per-frame hooks (override them where a class has work to do each step or frame). The scene
  // calls them for every live component until it reaches one of these empty defaults, which marks
  // the component so that the scene leaves it out from then on. They are private so that nothing but
  // the scene's own call reaches a default: an override calling one would silence itself.
  enum DefaultHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  virtual void FixedUpdate() { defaultHooks_ |= kFixedUpdate; }
  virtual void Update() { defaultHooks_ |= kUpdate; }
  virtual void LateUpdate() { defaultHooks_ |= kLateUpdate; }

  friend class Object;
  friend class ComponentType;
  friend class ComponentIndex;

  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool indexed_ = false;  // listed in its scene's ComponentIndex, at indexSlot_
  size_t indexSlot_ = 0;
  uint8_t defaultHooks_ = 0;  // the per-frame hooks this component's class leaves to the defaults
  const ComponentType* type_ = nullptr;
};

}  // namespace platform

// Single() and FindSingle() are defined with the scene.
#include "platform/scene/Scene.hpp"
