/*
 * Runs the life cycle of a scene's objects and components. New objects are linked into the tree
 * first and then activated, which leads each component through Awake, OnEnable and a queued Start;
 * the update passes call only components that have started and are enabled. Destruction is queued
 * and carried out by ProcessDestroyQueue, at the end of the frame or when the scene is cleared.
 * Since hooks may change the tree while it is being walked, the walks use copies of the lists, and
 * update slots are nulled and compacted later.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <atomic>

#include "platform/data/Template.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/CloneObject.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {

Scene::Scene(Engine& engine) : engine_(engine), routines_(engine.GetTime()) {}

Scene::~Scene() {
  // Object destructors reach into scene_->index_, so the roots have to go while the members of the
  // scene still exist.
  DestroyAll();
}

void Scene::DestroySceneObjects() {
  for (auto& root : std::vector<std::shared_ptr<Object>>(roots_))
    if (!root->KeepsOnSceneSwitch()) Destroy(*root);
  ProcessDestroyQueue();
  timedDestroy_.clear();
}

void Scene::DestroyAll() {
  // Tear everything down with the usual calls, then let go. An OnDestroy may make new objects; they
  // are torn down in the next round (a few rounds at most, against an OnDestroy that always does).
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds && !roots_.empty(); ++round) {
    for (auto& root : std::vector<std::shared_ptr<Object>>(roots_)) Destroy(*root);
    ProcessDestroyQueue();
  }
  // Roots still present after the last round are released without passing through Retire.
  roots_.clear();
  timedDestroy_.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(std::move(name));
  Object& result = *object;
  Adopt(std::move(object), parent);
  return result;
}

Object& Scene::Instantiate(const Object& original, Object* parent) {
  auto copy = CloneObject(original);
  Object& result = *copy;
  Adopt(std::move(copy), parent);
  return result;
}

Object& Scene::Instantiate(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
  auto copy = CloneObject(original);
  Object& result = *copy;
  if (parent) {
    // Only the copy's own parent_ is set here, so that world values are converted against the
    // parent; the parent doesn't list the copy yet. The link is undone below because Adopt makes
    // the real one.
    copy->parent_ = parent;  // place in world space under the parent before it wakes
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    copy->parent_ = nullptr;
    copy->GetTransform().ParentChanged();
  } else {
    // Without a parent, local and world values are the same.
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
  }
  Adopt(std::move(copy), parent);
  return result;
}

Object& Scene::Instantiate(const TemplateRef& original, Object* parent) {
  return Instantiate(original.Prototype(), parent);
}

void Scene::InstantiateRoots(const Object& container) {
  auto copies = CloneObjects(container.Children());
  for (auto& copy : copies) {
    // All copies are placed in the scene before the first one wakes, so an Awake can already find
    // the roots that were instantiated alongside its own.
    copy->SetSceneRecursive(this);
    AddRoot(copy);
  }
  for (auto& copy : copies) {
    if (copy->ActiveInHierarchy()) ActivateTree(*copy);
  }
}

void Scene::Adopt(std::shared_ptr<Object> object, Object* parent) {
  object->SetSceneRecursive(this);
  Object& adopted = *object;
  if (parent) {
    object->parent_ = parent;
    object->RefreshActiveInHierarchy();
    object->GetTransform().ParentChanged();
    parent->children_.push_back(std::move(object));
  } else {
    AddRoot(std::move(object));
  }
  // Activation comes last: Awake and OnEnable then see the scene, the parent and the active flags
  // in their final state. `adopted` stays valid after the move because the tree now owns the
  // object.
  if (adopted.ActiveInHierarchy()) ActivateTree(adopted);
}

void Scene::AddRoot(std::shared_ptr<Object> root) {
  roots_.push_back(std::move(root));
}

void Scene::DetachRoot(Object& root) {
  std::erase_if(roots_, [&](const std::shared_ptr<Object>& r) { return r.get() == &root; });
}

void Scene::ActivationChanged(Object& object, bool active) {
  if (active) {
    ActivateTree(object);
  } else {
    DeactivateTree(object);
  }
}

void Scene::ComponentAttached(Component& component) {
  if (component.owner_->ActiveInHierarchy()) Activate(component);
}

void Scene::RefreshEnabled(Component& component) {
  // A component that hasn't awoken needs nothing here, since Activate reads enabled_ itself when
  // the component first wakes.
  if (!component.awoken_ || component.destroyed_ || !component.owner_->ActiveInHierarchy()) return;
  if (component.enabled_) {
    Activate(component);
  } else {
    Deactivate(component);
  }
}

void Scene::Activate(Component& component) {
  // An earlier Awake may have deactivated the object: the rest wake when it is active again.
  if (component.destroyed_ || !component.owner_->ActiveInHierarchy()) return;
  if (!component.awoken_) {
    // Set before the call, so an Awake that leads back into Activate doesn't run a second time or
    // register the component twice.
    component.awoken_ = true;
    live_.push_back(&component);
    for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) list->members.push_back(&component);
    component.Awake();
  }
  // Checked again because Awake may have disabled the component or deactivated its object.
  // enableNotified_ pairs the hooks: one OnEnable, then one OnDisable, before the next OnEnable.
  if (!component.enabled_ || component.enableNotified_ || !component.owner_->ActiveInHierarchy()) return;
  component.enableNotified_ = true;
  component.OnEnable();
  // A component switched off and on before its Start is queued twice; RunStart skips the second
  // entry because started_ is set by then.
  if (!component.started_) pendingStart_.push_back(component.weak_from_this());
}

void Scene::Deactivate(Component& component) {
  if (!component.enableNotified_) return;
  component.enableNotified_ = false;
  component.OnDisable();
  // Stopping routines after OnDisable also catches those that OnDisable itself started.
  routines_.StopAll(&component);
}

void Scene::ActivateTree(Object& object) {
  if (!object.ActiveInHierarchy() || object.destroyRequested_) return;
  auto keep = object.shared_from_this();
  // Hooks may attach components or move children, which would invalidate iterators into the live
  // lists. The copies also hold shared ownership, so nothing visited disappears during the walk.
  for (auto& c : std::vector<std::shared_ptr<Component>>(object.components_)) Activate(*c);
  for (auto& child : std::vector<std::shared_ptr<Object>>(object.children_)) ActivateTree(*child);
}

void Scene::DeactivateTree(Object& object) {
  auto keep = object.shared_from_this();
  // Components that were never enabled, or sit under a child that was already inactive, are passed
  // over by the enableNotified_ test in Deactivate.
  for (auto& c : std::vector<std::shared_ptr<Component>>(object.components_)) Deactivate(*c);
  for (auto& child : std::vector<std::shared_ptr<Object>>(object.children_)) DeactivateTree(*child);
}

void Scene::Destroy(Object& object, float delay) {
  if (delay > 0.0f) {
    // With a delay of 2 at scaled time 10, the object falls due at 12. Until then
    // destroyRequested_ stays false and the object can still be found; the weak pointer lets it go
    // earlier by other means.
    timedDestroy_.push_back({object.weak_from_this(), engine_.GetTime().ScaledTime() + delay});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(object.weak_from_this());
}

void Scene::Destroy(Component& component) {
  // The same component may be queued more than once; ProcessDestroyQueue skips it once destroyed_
  // is set.
  componentDestroyQueue_.push_back(component.weak_from_this());
}

void Scene::Retire(Component& component) {
  if (component.destroyed_) return;
  // An enabled component gets OnDisable before OnDestroy. One that never awoke gets neither.
  Deactivate(component);
  routines_.StopAll(&component);
  routines_.CancelInvokes(&component);
  if (component.awoken_) component.OnDestroy();
  // OnDestroy may not start anything that outlives it.
  routines_.StopAll(&component);
  routines_.CancelInvokes(&component);
  component.destroyed_ = true;
  index_.Remove(component);
  auto found = std::find(live_.begin(), live_.end(), &component);
  // Slots are nulled so that the other indices don't shift; holes_ asks ProcessDestroyQueue to
  // compact the lists.
  if (found != live_.end()) *found = nullptr;
  holes_ = true;
  for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) {
    auto member = std::find(list->members.begin(), list->members.end(), &component);
    if (member != list->members.end()) *member = nullptr;
  }
}

void Scene::DestroyNow(Object& object) {
  auto keep = object.shared_from_this();
  for (auto& c : std::vector<std::shared_ptr<Component>>(object.components_)) Retire(*c);
  for (auto& child : std::vector<std::shared_ptr<Object>>(object.children_)) {
    // Children are marked too, so searches skip them although they stay linked to their parent. A
    // child that was also queued on its own may come through here twice, and Retire then returns
    // at once.
    child->destroyRequested_ = true;
    DestroyNow(*child);
  }
}

void Scene::ProcessDestroyQueue() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out because OnDisable and OnDestroy may queue more while this batch runs;
    // the outer loop picks those up before returning.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& weak : components) {
      auto c = weak.lock();
      if (!c || c->destroyed_) continue;
      Retire(*c);
      if (c->owner_) std::erase(c->owner_->components_, c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& weak : objects) {
      auto object = weak.lock();
      if (!object) continue;
      // The object is retired while still attached, so its last hooks can reach the parent. The
      // link is cut afterwards, because someone may still share the object after the parent is
      // gone.
      DestroyNow(*object);
      if (object->parent_) {
        object->parent_->DetachChild(*object);
        object->parent_ = nullptr;
        object->RefreshActiveInHierarchy();
      } else {
        DetachRoot(*object);
      }
    }
  }
  if (!holes_) return;
  holes_ = false;
  std::erase(live_, nullptr);
  for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase(list->members, nullptr);
}

void Scene::Run(HookList& list) {
  // Components woken during the loop join it at their Start; destroyed ones are nulled, not erased.
  const size_t count = list.members.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexing stays valid when a hook wakes components and the vector grows. With `count` at 3, a
    // fourth member added during the loop waits for the next run.
    Component* c = list.members[i];
    if (!c || !c->started_ || !c->enableNotified_) continue;
    (c->*list.call)();
    // The component leaves this list when its defaultHooks_ holds the list's bit after the call.
    // The slot is compared again because the call itself may have changed it. Activate fills the
    // lists only at the first Awake, so re-enabling doesn't bring the component back.
    if ((c->defaultHooks_ & list.hook) && list.members[i] == c) {
      list.members[i] = nullptr;
      holes_ = true;
    }
  }
}

void Scene::RunFixedUpdate() {
  Run(fixedUpdaters_);
}

void Scene::RunStart() {
  // A Start may wake further components; they are started in the same call, until none are
  // pending.
  while (!pendingStart_.empty()) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& weak : pending) {
      auto c = weak.lock();
      // A component disabled before its Start is dropped here, and Activate queues it again at its
      // next OnEnable.
      if (!c || c->started_ || !c->enableNotified_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::RunUpdate() {
  Run(updaters_);
}

void Scene::RunLateUpdate() {
  Run(lateUpdaters_);
}

void Scene::RunEndOfFrame() {
  double now = engine_.GetTime().ScaledTime();
  for (auto& timed : timedDestroy_) {
    if (!Time::Reached(now, timed.due)) continue;
    // This only queues the object, so no hook can change timedDestroy_ during the loop. Resetting
    // the handle marks the entry for the erase below, which also drops objects that died early.
    if (auto object = timed.object.lock()) Destroy(*object);
    timed.object.reset();
  }
  std::erase_if(timedDestroy_, [](const TimedDestroy& t) { return t.object.expired(); });
  ProcessDestroyQueue();
}

void Scene::SendCollisionEnter(Object& target, const Collision& collision) {
  for (auto& c : std::vector<std::shared_ptr<Component>>(target.components_)) {
    // The flag is read just before each call, so a component disabled by an earlier handler no
    // longer receives the event.
    if (c->enableNotified_) c->OnCollisionEnter(collision);
  }
}

void Scene::SendTriggerEnter(Object& target, Collider& other) {
  for (auto& c : std::vector<std::shared_ptr<Component>>(target.components_)) {
    if (c->enableNotified_) c->OnTriggerEnter(other);
  }
}

void Scene::SendTriggerExit(Object& target, Collider& other) {
  for (auto& c : std::vector<std::shared_ptr<Component>>(target.components_)) {
    if (c->enableNotified_) c->OnTriggerExit(other);
  }
}

Object* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& root : roots_) {
    // "World/Door" picks the first live root named "World" and leaves "Door" to Object::Find; a
    // second root of the same name isn't tried. Inactive roots are found as well.
    if (root->Name() != head || root->IsDestroyRequested()) continue;
    return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

namespace {
void CollectTagged(Object& object, std::string_view tag, std::vector<Object*>& out, bool firstOnly) {
  // Returning here leaves out the whole subtree, since everything below is inactive or about to be
  // destroyed too.
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
  if (object.CompareTag(tag)) out.push_back(&object);
  for (auto& child : object.Children()) {
    if (firstOnly && !out.empty()) return;
    CollectTagged(*child, tag, out, firstOnly);
  }
}
}  // namespace

Object* Scene::FindWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& root : roots_) {
    CollectTagged(*root, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& root : roots_) CollectTagged(*root, tag, out, false);
  return out;
}

// Component 1 on child 2 of root 0 gets {kChild+0, kChild+2, 1}. Component 3 on that root gets
// {kChild+0, 3} and sorts first, as 3 is below kChild+2. The component must still have its owner.
std::vector<uint64_t> Scene::OrderKey(const Component& component) const {
  // From the component up to the root, then reversed. A child's step sorts after every component of
  // its parent, so an object's components come before its children.
  constexpr uint64_t kChild = uint64_t{1} << 32;
  auto indexIn = [](const auto& list, const auto* item) -> uint64_t {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
    return static_cast<uint64_t>(found - list.begin());
  };
  std::vector<uint64_t> key;
  const Object* object = component.owner_;
  key.push_back(indexIn(object->components_, &component));
  for (; object->parent_; object = object->parent_)
    key.push_back(kChild + indexIn(object->parent_->children_, object));
  key.push_back(kChild + indexIn(roots_, object));
  std::reverse(key.begin(), key.end());
  return key;
}

void Scene::SortInSceneOrder(std::vector<Component*>& components) const {
  if (components.size() < 2) return;
  std::vector<std::pair<std::vector<uint64_t>, Component*>> keyed;
  keyed.reserve(components.size());
  // Each key is built once, because OrderKey searches the sibling lists at every level and would
  // be costly inside the comparison.
  for (Component* c : components) keyed.emplace_back(OrderKey(*c), c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].second;
}

Component* Scene::FirstInSceneOrder(const std::vector<Component*>& components) const {
  if (components.size() < 2) return components.empty() ? nullptr : components.front();
  // A single pass finds the smallest key without sorting the rest or changing the input.
  Component* first = components.front();
  std::vector<uint64_t> firstKey = OrderKey(*first);
  for (size_t i = 1; i < components.size(); ++i) {
    std::vector<uint64_t> key = OrderKey(*components[i]);
    if (key < firstKey) {
      firstKey = std::move(key);
      first = components[i];
    }
  }
  return first;
}

size_t Scene::NewInstanceSlot() {
  // The counter is shared by all scenes and hands out 0, 1, 2 and so on; the atomic increment
  // keeps the numbers distinct across threads.
  static std::atomic<size_t> next{0};
  return next++;
}

size_t Scene::LiveComponentCount() const {
  // Retired components leave null entries until the next compaction, so the size of the list alone
  // could count too many.
  return std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; });
}

}  // namespace platform
