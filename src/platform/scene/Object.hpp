#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

class Component;
class Scene;

// A scene object: a name, a tag, an active flag, a transform in a parent/child hierarchy and the
// components attached to it. Objects are owned by their parent (or by the scene, for roots, or by a
// template library, for template prototypes that live outside any scene).
class Object : public std::enable_shared_from_this<Object> {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every object above it active (kept up to date on each change, so asking is free).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable (and a first Awake) on the subtree when its effective state changes.
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  Object* Parent() const { return parent_; }
  // The topmost object above this one (this one when it has no parent).
  const Object& RootObject() const;
  const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
  // Moves this object under `parent` (nullptr: to the scene root). With `keepWorld` the world pose
  // stays where it is; otherwise the local values stay.
  void SetParent(Object* parent, bool keepWorld = true);
  // Finds a descendant by a path of names separated by '/'; "" and "." name this object.
  Object* Find(std::string_view path);
  // Depth-first search of the subtree (this object included) for an object with `name`.
  Object* FindInDescendants(std::string_view name);

  // The scene the object lives in, or nullptr for a template prototype.
  Scene* GetScene() const { return scene_; }
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Whether this object or one above it is to be destroyed at the end of the frame.
  bool IsDestroyRequestedInHierarchy() const;
  // A root object kept when the engine switches scenes (the engine's own helpers, such as the UI
  // system's driver); data never sets it.
  void SetKeepOnSceneSwitch(bool keep) { keepOnSceneSwitch_ = keep; }
  bool KeepsOnSceneSwitch() const { return keepOnSceneSwitch_; }
  Ref<Object> SelfRef() { return Ref<Object>(shared_from_this()); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  void AttachComponent(std::shared_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // The first enabled component of type T, or nullptr.
  template <class T>
  T* GetEnabledComponent() const;
  // Calls `call(T&)` for each component of type T, in order, without gathering them.
  template <class T, class F>
  void ForEachComponent(F&& call) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  void SetSceneRecursive(Scene* scene);
  void DetachChild(Object& child);
  // Brings activeInHierarchy_ of this object and those below it up to date after a change of its own
  // flag or of its parent.
  void RefreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every object above
  bool destroyRequested_ = false;
  bool keepOnSceneSwitch_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// Shows or hides the object `ref` names, when it is there.
inline void SetActive(const Ref<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

}  // namespace platform

#include "platform/scene/ObjectInline.hpp"
