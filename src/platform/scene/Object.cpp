/*
 * Keeps one node of the scene tree consistent: its links to parent and children, its cached
 * effective active flag, its components and its scene pointer. A change of flag or parent first
 * updates the links and the cached flags of the subtree, and then reports a flip to the scene, so
 * the hooks see the final state. Outside a scene the same bookkeeping runs without hooks.
 */
#include "platform/scene/Object.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Scene.hpp"

namespace platform {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  for (auto& c : components_) {
    if (scene_) scene_->index_.Remove(*c);
    // A component can outlive its object while someone else shares it; with owner_ cleared, its
    // GetComponent returns nullptr instead of following a dangling pointer.
    c->owner_ = nullptr;
  }
}

const Object& Object::RootObject() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

bool Object::IsDestroyRequestedInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (o->destroyRequested_) return true;
  }
  return false;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent, both `was` and `now` are false, so flipping the flag runs no hooks.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  bool now = ActiveInHierarchy();
  if (scene_ && was != now) scene_->ActivationChanged(*this, now);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_) {
    if (p == this) throw std::logic_error("cannot parent " + name_ + " under its own descendant");
  }
  if (parent && parent->scene_ != scene_) throw std::logic_error("cannot move " + name_ + " between scenes");
  // The world pose must be read before the parent link changes.
  glm::vec3 position = transform_.Position();
  glm::quat rotation = transform_.Rotation();
  bool was = ActiveInHierarchy();
  // Detaching may drop the last owning pointer; `self` keeps the object alive until its new owner
  // holds it.
  auto self = shared_from_this();
  if (parent_) {
    parent_->DetachChild(*this);
  } else if (scene_) {
    scene_->DetachRoot(*this);
  }
  parent_ = parent;
  RefreshActiveInHierarchy();
  transform_.ParentChanged();
  if (parent) {
    parent->children_.push_back(self);
  } else if (scene_) {
    scene_->AddRoot(self);
  }
  if (keepWorld) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  bool now = ActiveInHierarchy();
  if (scene_ && was != now) scene_->ActivationChanged(*this, now);
}

void Object::DetachChild(Object& child) {
  std::erase_if(children_, [&](const std::shared_ptr<Object>& c) { return c.get() == &child; });
}

Object* Object::Find(std::string_view path) {
  Object* current = this;
  while (current && !path.empty()) {
    // "a//b" yields "a", "" and "b", and the empty part is skipped. Only the first live child with
    // a matching name is followed, without backtracking to a namesake.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current->parent_;
      continue;
    }
    Object* next = nullptr;
    for (auto& child : current->children_) {
      if (child->name_ == part && !child->destroyRequested_) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  return current;
}

Object* Object::FindInDescendants(std::string_view name) {
  if (name_ == name) return this;
  for (auto& child : children_) {
    if (Object* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

void Object::AttachComponent(std::shared_ptr<Component> component) {
  // The owner must be set first: in an active object of a scene, ComponentAttached may run Awake
  // at once.
  component->owner_ = this;
  Component& attached = *component;
  components_.push_back(std::move(component));
  if (scene_) {
    scene_->index_.Add(attached);
    scene_->ComponentAttached(attached);
  }
}

void Object::SetSceneRecursive(Scene* scene) {
  if (scene_ == scene) return;
  scene_ = scene;
  for (auto& c : components_) scene->index_.Add(*c);
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace platform
