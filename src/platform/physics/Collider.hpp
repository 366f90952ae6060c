#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsTypes.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/ResetOnCopy.hpp"

namespace platform {

class Rigidbody;

// A collision shape on its object, centred at `center` in the object's local space (scaled by the
// object's scale). It belongs to the nearest Rigidbody on its object or a parent; without one it is
// static. Disabling the component takes the shape out of the world (no trigger exit is reported).
//
// Ownership, in full: the nearest Rigidbody component on the object or above it (one being destroyed
// does not count). When that body is in the world the shape is part of it, placed where the object
// sits relative to the body's object (a compound body when there are several). When that body is
// disabled the shape is out of the world until the body is enabled again. With no Rigidbody above,
// the shape is static and follows its transform if code moves it.
//
// Scale: a box's size is multiplied by the object's lossy scale, a sphere's radius by its largest
// component, a capsule's height by the component along `direction` and its radius by the larger of
// the other two. The fields may be changed at run time; the next physics step takes them.
class Collider : public Component {
 public:
  static void Describe(FieldBuilder<Collider>& f);

  bool isTrigger = false;
  glm::vec3 center{0.0f};

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  // The body this collider belongs to, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // The shape in the object's local space, before the object's scale.
  virtual ShapeDesc Shape() const = 0;
  // `shape` with an object's lossy scale applied as described above.
  static ShapeDesc Scaled(const ShapeDesc& shape, glm::vec3 lossyScale);

  ColliderId Id() const { return link_->id; }
  // Whether the shape is in the physics world now (see Ownership).
  bool InWorld() const { return link_->key != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The base fields, for the Describe of each shape.
  template <class T>
  static void DescribeBase(FieldBuilder<T>& f) {
    f.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<glm::vec3 T::*>(&Collider::center));
  }

 private:
  friend class PhysicsScene;

  // The shape's place in the physics world. A copy (a template being instantiated) starts unlinked.
  struct Link {
    bool registered = false;  // between OnEnable and OnDisable
    ColliderId id{};
    uint64_t key = 0;       // 0 while out of the world
    Ref<Rigidbody> owner;   // the body it belongs to or waits for; empty when static
    bool hasOwner = false;  // told apart from an owner that is gone
    bool attached = false;  // part of the owner's body in the world
    // The objects from this one up to the owner's (or to the root when static): a change of parents
    // along it may change the owner.
    std::vector<const Object*> chain;
    // What the world was last given.
    ShapeDesc shape;
    Pose pose;
    bool trigger = false;
    // What that pose was derived from: the objects from this one up to the owner's (to the root when
    // static) with the change counts of their transforms, the centre and the owner's scale. While
    // they stay the same, so does the pose.
    struct PoseSource {
      std::vector<std::pair<const Object*, uint64_t>> path;
      glm::vec3 center{0.0f};
      glm::vec3 ownerScale{1.0f};
    } poseSource;
    // The fields and the transform's world stamp as of the last sync (`stamped` while they hold):
    // while they stay the same nothing the collider is placed by changed.
    ShapeDesc fields;
    uint64_t worldStamp = 0;
    bool stamped = false;
  };
  ResetOnCopy<Link> link_;
};

class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void Describe(FieldBuilder<BoxCollider>& f);
  glm::vec3 size{1.0f};
  ShapeDesc Shape() const override;
};

class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void Describe(FieldBuilder<SphereCollider>& f);
  float radius = 0.5f;
  ShapeDesc Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void Describe(FieldBuilder<CapsuleCollider>& f);
  float radius = 0.5f;
  float height = 2.0f;  // end to end
  int direction = 1;    // 0 x, 1 y, 2 z
  ShapeDesc Shape() const override;
};

}  // namespace platform
