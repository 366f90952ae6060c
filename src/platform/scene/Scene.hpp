#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/routine/RoutineScheduler.hpp"
#include "platform/scene/ComponentIndex.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

class Engine;
class TemplateRef;
struct Collision;
class Collider;

// The live objects of the game and their lifecycle: activation, the per-frame calls, deferred
// destruction and the single-instance lookups.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return engine_; }
  RoutineScheduler& Routines() { return routines_; }

  Object& CreateObject(std::string name, Object* parent = nullptr);
  // Clones `original` (a template prototype or a live object) with all its children and components;
  // references inside the clone follow it. Awake and OnEnable run before this returns.
  Object& Instantiate(const Object& original, Object* parent = nullptr);
  Object& Instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                      Object* parent = nullptr);
  Object& Instantiate(const TemplateRef& original, Object* parent = nullptr);
  // Clones the children of `container` together as roots of the scene (references between them
  // follow the clones); all are in the scene before the first of them wakes.
  void InstantiateRoots(const Object& container);
  // Destruction happens at the end of the frame (or after `delay` seconds of scaled time).
  void Destroy(Object& object, float delay = 0.0f);
  void Destroy(Component& component);
  // Destroys every object now, with the usual calls.
  void DestroyAll();
  // Destroys every root object now but those kept on a scene switch (a scene being replaced).
  void DestroySceneObjects();

  const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }
  Object* Find(std::string_view path) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  // Components of type T (or derived) in scene order: roots in order, each depth first, an object's
  // components before its children. Without `includeInactive` only those active in the hierarchy.
  // FindObjectOfType leaves out what lies under a root that is to be destroyed.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Calls `call(T&)` for every component of type T (or derived) attached in this scene and not
  // destroyed, active or not, in no particular order: the cheapest way to look at all of one type.
  template <class T, class F>
  void ForEachOfType(F&& call) const {
    index_.ForEach<T>(std::forward<F>(call));
  }
  // The scene's one component of type T, found on first use and cached; searched again once the
  // cached one is destroyed.
  template <class T>
  T* Instance();

  // Frame phases, in the order the engine calls them.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunEndOfFrame();

  // Contact and trigger delivery to every active component of `target`.
  void SendCollisionEnter(Object& target, const Collision& collision);
  void SendTriggerEnter(Object& target, Collider& other);
  void SendTriggerExit(Object& target, Collider& other);

  size_t LiveComponentCount() const;

 private:
  friend class Object;
  friend class Component;

  void AddRoot(std::shared_ptr<Object> root);
  void DetachRoot(Object& root);
  void Adopt(std::shared_ptr<Object> object, Object* parent);
  void ActivationChanged(Object& object, bool active);
  void ComponentAttached(Component& component);
  void RefreshEnabled(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void ActivateTree(Object& object);
  void DeactivateTree(Object& object);
  void DestroyNow(Object& object);
  void Retire(Component& component);
  void ProcessDestroyQueue();
  // One per-frame hook: the components that may use it, in awake order.
  struct HookList {
    Component::DefaultHook hook;
    void (Component::*call)();
    std::vector<Component*> members;  // nulled when destroyed or found to use the default
  };
  void Run(HookList& list);
  template <class T>
  std::vector<Component*> Candidates(bool includeInactive) const;
  // Scene order (see FindObjectsOfType), for components of this scene.
  void SortInSceneOrder(std::vector<Component*>& components) const;
  Component* FirstInSceneOrder(const std::vector<Component*>& components) const;
  std::vector<uint64_t> OrderKey(const Component& component) const;

  Engine& engine_;
  RoutineScheduler routines_;
  ComponentIndex index_;  // every component attached in the scene and not yet destroyed
  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<Component*> live_;  // awoken components in awake order; nulled when destroyed
  HookList fixedUpdaters_{Component::kFixedUpdate, &Component::FixedUpdate, {}};
  HookList updaters_{Component::kUpdate, &Component::Update, {}};
  HookList lateUpdaters_{Component::kLateUpdate, &Component::LateUpdate, {}};
  bool holes_ = false;  // some of the lists above hold nulls
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<std::weak_ptr<Object>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
  struct TimedDestroy {
    std::weak_ptr<Object> object;
    double due;
  };
  std::vector<TimedDestroy> timedDestroy_;
  // Instance's cache, by a number each class asking gets on its first call (the same in every scene).
  struct CachedInstance {
    std::weak_ptr<Component> weak;
    Component* component = nullptr;
  };
  static size_t NewInstanceSlot();
  std::vector<CachedInstance> instances_;
};

template <class T>
std::vector<Component*> Scene::Candidates(bool includeInactive) const {
  std::vector<Component*> out;
  index_.ForEach<T>([&](T& c) {
    if (!c.destroyed_ && (includeInactive || c.owner_->ActiveInHierarchy())) out.push_back(&c);
  });
  return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  std::vector<Component*> found = Candidates<T>(includeInactive);
  std::erase_if(found, [](Component* c) { return c->owner_->RootObject().IsDestroyRequested(); });
  return static_cast<T*>(FirstInSceneOrder(found));
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<Component*> found = Candidates<T>(includeInactive);
  SortInSceneOrder(found);
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(static_cast<T*>(c));
  return out;
}

template <class T>
T* Scene::Instance() {
  static const size_t slot = NewInstanceSlot();
  if (slot >= instances_.size()) instances_.resize(slot + 1);
  CachedInstance& cached = instances_[slot];
  // While the weak reference holds, the component is alive: only its destroyed flag is left to ask.
  if (!cached.weak.expired() && !cached.component->destroyed_) return static_cast<T*>(cached.component);
  T* found = FindObjectOfType<T>(false);
  if (!found) found = FindObjectOfType<T>(true);
  cached = found ? CachedInstance{found->weak_from_this(), found} : CachedInstance{};
  return found;
}

template <class T>
T* Component::FindSingle() const {
  return owner_ && owner_->GetScene() ? GetScene().Instance<T>() : nullptr;
}

template <class T>
T& Component::Single() const {
  if (T* found = FindSingle<T>()) return *found;
  if constexpr (requires { T::kTypeName; }) {
    MissingSingle(T::kTypeName);
  } else {
    MissingSingle(typeid(T).name());
  }
}

}  // namespace platform
