#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Object;

// Position, rotation and scale of a scene object, local to its parent. World values are derived
// through the parent chain when first asked for after a change here or above, and kept until the next
// one: a change marks this transform and those below it (a marked one's are marked already).
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return owner_; }
  Transform* Parent() const;

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalEulerAngles() const;

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  // Scale, then rotation, then position, relative to the parent.
  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns the object so that its forward axis points at `target` (world up kept up where possible).
  void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
  // Rotates the object about `axis` through the world point `pivot` by `degrees`.
  void RotateAround(glm::vec3 pivot, glm::vec3 axis, float degrees);
  // Rotates by Euler angles about the object's own axes.
  void RotateLocal(glm::vec3 eulerDegrees);

  // Counts the changes of the local values (Version) and of the local scale alone (ScaleVersion): a
  // reader that kept the counts of every transform it depends on knows whether anything moved since.
  uint64_t Version() const { return version_; }
  uint64_t ScaleVersion() const { return scaleVersion_; }
  // Counts the times the world values were derived again (bringing them up to date first): while it
  // stays the same, nothing here or above changed since it was read, parents included.
  uint64_t WorldStamp() const { return Derived().derivations; }
  // The world values are no longer those kept: the parent changed (the object's own code calls it).
  void ParentChanged() { MarkWorldStale(); }

 private:
  struct World {
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    uint64_t derivations = 0;
    bool valid = false;
    bool inverseValid = false;
  };
  const World& Derived() const;
  void LocalChanged(bool scale);
  void MarkWorldStale();

  Object& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 0;
  uint64_t scaleVersion_ = 0;
  mutable World world_;
};

}  // namespace platform
