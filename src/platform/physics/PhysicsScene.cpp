/*
 * Keeps a physics world and the scene's components in agreement by remembering, in each
 * component's link, what the world was last given and handing over the differences. A registered
 * collider is either in the world or waiting for a body that is out of it, and Place decides
 * which. Each entry into the world takes a fresh key, through which events and ray hits find their
 * component again. Step syncs first, runs the world, writes poses back and delivers events last,
 * because callbacks may change whatever the earlier stages rely on.
 */
#include "platform/physics/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {
namespace {

// The comparison is exact and covers fields that the kind may not use, so a change to any of them
// counts as a new shape.
bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.axis == b.axis;
}

Pose WorldPose(const Transform& t) {
  return {t.Position(), t.Rotation()};
}

// A root object has depth 0, its child 1, its grandchild 2; WriteBack sorts by this.
int Depth(const Object& object) {
  int depth = 0;
  for (const Object* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

struct Placement {
  ShapeDesc shape;
  Pose pose;  // relative to the owner's object, or in the world for a static collider
};

// The world scale goes into the shape, because a Pose has room for position and rotation only.
ShapeDesc ShapeOf(const Collider& collider) {
  return Collider::Scaled(collider.Shape(), collider.GetTransform().LossyScale());
}

// Relative poses come from the local values along the chain alone, so they are bit for bit the same
// from step to step while nothing along it changes, however the body moves.
Pose PoseOf(const Collider& collider, const Rigidbody* owner) {
  const Transform& t = collider.GetTransform();
  if (!owner) return {t.TransformPoint(collider.center), t.Rotation()};
  glm::mat4 m(1.0f);
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  const Object* top = &owner->GetObject();
  // Each parent is multiplied on the left, up to but not including the owner's object. A collider
  // on that object itself leaves both identities, so its centre alone sets the position. The
  // rotation is gathered separately because m also contains scale.
  for (const Object* o = &collider.GetObject(); o && o != top; o = o->Parent()) {
    m = o->GetTransform().LocalMatrix() * m;
    q = o->GetTransform().LocalRotation() * q;
  }
  // The body's pose carries no scale, so the owner's is applied here: with an owner scale of 2, a
  // child at local (1, 0, 0) with a zero centre lands at (2, 0, 0).
  m = glm::scale(glm::mat4(1.0f), owner->GetTransform().LossyScale()) * m;
  return {glm::vec3(m * glm::vec4(collider.center, 1.0f)), glm::normalize(q)};
}

Placement PlacementOf(const Collider& collider, const Rigidbody* owner) {
  return {ShapeOf(collider), PoseOf(collider, owner)};
}

BodyDesc DescOf(const Rigidbody& body) {
  BodyDesc d;
  d.type = body.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
  d.pose = WorldPose(body.GetTransform());
  d.mass = body.mass;
  d.gravity = body.useGravity;
  d.continuous = body.continuous;
  d.freezeRotation = body.freezeRotation;
  return d;
}

}  // namespace

PhysicsScene::PhysicsScene(Scene& scene) : scene_(scene) {}
PhysicsScene::~PhysicsScene() = default;

// --- Ownership -------------------------------------------------------------------------------------

Rigidbody* PhysicsScene::NearestBody(const Collider& collider) {
  if (!collider.HasOwner()) return nullptr;
  for (const Object* o = &collider.GetObject(); o; o = o->Parent()) {
    for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
      // A body that is merely out of the world is still returned, and its colliders wait for it. A
      // dying one is passed over, so the search goes on to the next body on this object or above.
      if (!body->link_->dying) return body;
    }
  }
  return nullptr;
}

// Registered covers both being in the world and waiting, so a second call changes nothing.
void PhysicsScene::AddCollider(Collider& collider) {
  if (collider.link_->registered) return;
  collider.link_->registered = true;
  Place(collider);
}

// The collider may be in the world or waiting, so both are undone; each does nothing when it does
// not apply. The chain holds raw object pointers and must not outlive the registration.
void PhysicsScene::RemoveCollider(Collider& collider) {
  if (!collider.link_->registered) return;
  TakeOut(collider);
  Unwait(collider);
  Collider::Link& link = *collider.link_;
  link.registered = false;
  link.owner.Reset();
  link.hasOwner = false;
  link.chain.clear();
}

// Puts the collider where its owner says: into the owner's body, static, or waiting for the owner.
void PhysicsScene::Place(Collider& collider) {
  Rigidbody* owner = NearestBody(collider);
  Collider::Link& link = *collider.link_;
  const bool ownerInWorld = owner && owner->InWorld();
  // A lost owner and no owner both read as null from the reference; hasOwner tells them apart.
  const bool unchanged = link.hasOwner == (owner != nullptr) && link.owner.Get() == owner &&
                         collider.InWorld() && link.attached == ownerInWorld;
  // Recorded even when nothing else changes. Otherwise a new parent under the same owner would
  // look like a possible change of owner at every step.
  RecordChain(collider, owner);
  if (unchanged) {  // moved along the same owner's hierarchy, or under another parent while static
    SyncCollider(collider);
    return;
  }
  TakeOut(collider);
  Unwait(collider);
  link.owner = owner ? owner->SelfRef<Rigidbody>() : Ref<Rigidbody>();
  link.hasOwner = owner != nullptr;
  // An owner out of the world has no body to attach to. The collider is kept in waiting_ until
  // AddBody places it again.
  if (owner && !ownerInWorld) {
    Wait(collider);
    return;
  }
  PutInWorld(collider, owner);
}

// The chain runs from the collider's object up to and including the owner's, or to the root
// without an owner. OwnerMayHaveChanged compares it with the hierarchy later.
void PhysicsScene::RecordChain(Collider& collider, const Rigidbody* owner) {
  std::vector<const Object*>& chain = collider.link_->chain;
  chain.clear();
  for (const Object* o = &collider.GetObject(); o; o = o->Parent()) {
    chain.push_back(o);
    if (owner && o == &owner->GetObject()) break;
  }
}

void PhysicsScene::PutInWorld(Collider& collider, Rigidbody* owner) {
  Collider::Link& link = *collider.link_;
  const Placement p = PlacementOf(collider, owner);
  // Keys start at 1, so 0 can mean "out of the world". A collider that enters again gets a new
  // key, and an event still holding the old one no longer finds it.
  const uint64_t key = nextKey_++;
  link.id = owner ? world_.AddCollider(owner->Body(), p.shape, p.pose, collider.isTrigger, key)
                  : world_.AddStaticCollider(p.shape, p.pose, collider.isTrigger, key);
  link.key = key;
  link.attached = owner != nullptr;
  link.shape = p.shape;
  link.pose = p.pose;
  RecordPoseSource(collider, owner);
  link.trigger = collider.isTrigger;
  Stamp(collider);
  // The id is stored beside the reference so that SyncBeforeStep can still remove the shape when
  // the component is gone.
  colliders_[key] = {collider.SelfRef<Collider>(), link.id};
}

// Out of the world (silently: no exit), still registered.
void PhysicsScene::TakeOut(Collider& collider) {
  Collider::Link& link = *collider.link_;
  if (link.key == 0) return;
  world_.RemoveCollider(link.id);
  colliders_.erase(link.key);
  link.key = 0;
  link.id = ColliderId{};
  link.attached = false;
  link.stamped = false;
}

void PhysicsScene::Wait(Collider& collider) {
  waiting_.push_back(collider.SelfRef<Collider>());
}

void PhysicsScene::Unwait(Collider& collider) {
  // Entries whose collider no longer exists are dropped along the way.
  std::erase_if(waiting_, [&](const Ref<Collider>& w) { return w.Get() == &collider || !w; });
}

bool PhysicsScene::OwnerMayHaveChanged(const Collider& collider) const {
  const Collider::Link& link = *collider.link_;
  const Rigidbody* owner = link.owner.Get();
  if (link.hasOwner && (!owner || owner->link_->dying)) return true;
  const Object* o = &collider.GetObject();
  for (const Object* expected : link.chain) {
    // If the hierarchy is now shorter than the chain, o is null here and differs from the expected
    // object, so Parent() is not reached through null.
    if (o != expected) return true;
    o = o->Parent();
  }
  // An owned collider's chain ends at its owner's object; a static one's reaches the root.
  return !link.hasOwner && o != nullptr;
}

// --- Bodies ----------------------------------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody& body) {
  if (body.InWorld() || body.link_->dying) return;
  Rigidbody::Link& link = *body.link_;
  const uint64_t key = nextKey_++;
  const BodyDesc desc = DescOf(body);
  link.body = world_.CreateBody(desc, key);
  link.key = key;
  // The body was created at this pose, so the first SyncBody sees a move only if the transform
  // changes after this.
  link.synced = desc.pose;
  // With nothing recorded as written, the first WriteBack cannot skip this body. Moves queued
  // before it entered the world are discarded.
  link.written.reset();
  link.movePosition.reset();
  link.moveRotation.reset();
  bodies_[key] = {body.SelfRef<Rigidbody>(), link.body};
  // The colliders below that now count this body as theirs move into it.
  for (Collider* c : body.GetObject().GetComponentsInChildren<Collider>(false)) {
    // NearestBody leaves out the colliders that belong to another body further down the hierarchy.
    if (c->link_->registered && NearestBody(*c) == &body) Place(*c);
  }
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
  Rigidbody::Link& link = *body.link_;
  if (!body.InWorld()) return;
  // Collected first, because TakeOut erases from colliders_ and would break the loop over it.
  std::vector<Collider*> owned;
  for (auto& [key, entry] : colliders_) {
    Collider* c = entry.ref.Get();
    if (c && c->link_->attached && c->link_->owner.Get() == &body) owned.push_back(c);
  }
  for (Collider* c : owned) {
    // The colliders leave before their body is destroyed. They keep it as their owner and wait,
    // rather than turning static.
    TakeOut(*c);
    Wait(*c);
  }
  world_.DestroyBody(link.body);
  bodies_.erase(link.key);
  link.key = 0;
  link.body = BodyId{};
  link.movePosition.reset();
  link.moveRotation.reset();
}

void PhysicsScene::BodyDestroyed(Rigidbody& body) {
  // Set before anything else: NearestBody then skips this body when its colliders are placed
  // again, and AddBody refuses to bring it back.
  body.link_->dying = true;
  RemoveBody(body);
  // RemoveBody has just moved the attached colliders into waiting_, so this one list holds them as
  // well as those that were already waiting. Place edits waiting_, hence the separate vector.
  // Colliders whose own object is being destroyed are left out.
  std::vector<Collider*> orphans;
  for (auto& w : waiting_) {
    Collider* c = w.Get();
    if (c && c->link_->owner.Get() == &body && !c->GetObject().IsDestroyRequestedInHierarchy())
      orphans.push_back(c);
  }
  for (Collider* c : orphans) Place(*c);
}

void PhysicsScene::ApplySettings(Rigidbody& body) {
  const BodyId id = body.link_->body;
  const BodyDesc* set = world_.Settings(id);  // follows the changes made below
  if (!set) return;
  const BodyType type = body.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
  if (set->type != type) world_.SetBodyType(id, type);
  if (set->gravity != body.useGravity) world_.SetGravityEnabled(id, body.useGravity);
  if (set->continuous != body.continuous) world_.SetContinuous(id, body.continuous);
  if (set->freezeRotation != body.freezeRotation) world_.SetFreezeRotation(id, body.freezeRotation);
  // A mass that is zero, negative or not finite is not handed over, so the world keeps the one it
  // has.
  if (set->mass != body.mass && std::isfinite(body.mass) && body.mass > 0.0f) world_.SetMass(id, body.mass);
}

// Only the settings go over here; a changed transform is picked up by SyncBody. Out of the world
// there is nothing to do, as AddBody reads the current fields.
void PhysicsScene::BodyChanged(Rigidbody& body) {
  if (body.InWorld()) ApplySettings(body);
}

void PhysicsScene::ColliderChanged(Collider& collider) {
  if (collider.InWorld()) SyncCollider(collider);
}

// --- Before the step -------------------------------------------------------------------------------

bool PhysicsScene::PoseSourceChanged(const Collider& collider, const Rigidbody* owner) {
  const Collider::Link::PoseSource& source = collider.link_->poseSource;
  if (collider.center != source.center) return true;
  // The owner's object is not part of the path, yet PoseOf uses its scale, so that is compared on
  // its own. The owner's movement does not count.
  if (owner && owner->GetTransform().LossyScale() != source.ownerScale) return true;
  const Object* top = owner ? &owner->GetObject() : nullptr;
  size_t i = 0;
  for (const Object* o = &collider.GetObject(); o != top; o = o->Parent(), ++i) {
    // A null object means the owner is no longer above; reaching the recorded size means the path
    // has grown. Both are checked before path[i] is read.
    if (!o || i == source.path.size()) return true;
    if (source.path[i] != std::pair(o, o->GetTransform().Version())) return true;
  }
  // Recorded entries left over mean that the path has become shorter.
  return i != source.path.size();
}

void PhysicsScene::RecordPoseSource(Collider& collider, const Rigidbody* owner) {
  Collider::Link::PoseSource& source = collider.link_->poseSource;
  source.center = collider.center;
  source.ownerScale = owner ? owner->GetTransform().LossyScale() : glm::vec3(1.0f);
  source.path.clear();
  const Object* top = owner ? &owner->GetObject() : nullptr;
  for (const Object* o = &collider.GetObject(); o && o != top; o = o->Parent())
    source.path.emplace_back(o, o->GetTransform().Version());
}

void PhysicsScene::SyncCollider(Collider& collider) {
  Collider::Link& link = *collider.link_;
  const Rigidbody* owner = link.attached ? link.owner.Get() : nullptr;
  const ShapeDesc shape = ShapeOf(collider);
  if (!SameShape(shape, link.shape)) {
    world_.SetColliderShape(link.id, shape);
    link.shape = shape;
  }
  // The pose is derived again only when something it is derived from changed.
  if (PoseSourceChanged(collider, owner)) {
    const Pose pose = PoseOf(collider, owner);
    // A transform can change and still give the same pose; the world is then left alone.
    if (pose != link.pose) {
      world_.SetColliderLocalPose(link.id, pose);
      link.pose = pose;
    }
    // Recorded even if the pose came out equal, or it would be derived again at every step.
    RecordPoseSource(collider, owner);
  }
  if (collider.isTrigger != link.trigger) {
    world_.SetColliderTrigger(link.id, collider.isTrigger);
    link.trigger = collider.isTrigger;
  }
  Stamp(collider);
}

bool PhysicsScene::Unchanged(const Collider& collider) {
  const Collider::Link& link = *collider.link_;
  // The stamp stands for the transform and those above it, which spares walking the hierarchy for
  // a collider at rest.
  if (!link.stamped || link.worldStamp != collider.GetTransform().WorldStamp()) return false;
  if (link.hasOwner) {
    const Rigidbody* owner = link.owner.Get();
    // An owner that died, or that entered or left the world since, changes where the collider
    // belongs although no transform moved.
    if (!owner || owner->link_->dying || link.attached != owner->InWorld()) return false;
  }
  // Compares the unscaled fields that Stamp saved. link.shape is already scaled and would differ
  // under any scale but 1; a change of scale shows in the world stamp instead.
  return collider.isTrigger == link.trigger && collider.center == link.poseSource.center &&
         SameShape(collider.Shape(), link.fields);
}

void PhysicsScene::Stamp(Collider& collider) {
  Collider::Link& link = *collider.link_;
  link.fields = collider.Shape();
  link.worldStamp = collider.GetTransform().WorldStamp();
  link.stamped = true;
}

void PhysicsScene::SyncBody(Rigidbody& body) {
  Rigidbody::Link& link = *body.link_;
  ApplySettings(body);
  const Pose now = WorldPose(body.GetTransform());
  // synced is the transform's pose as last agreed with the world, so the values WriteBack set are
  // not taken for a move made by someone else.
  if (now != link.synced) {
    if (body.isKinematic) {
      world_.MovePosition(link.body, now.position);
      world_.MoveRotation(link.body, now.rotation);
    } else {
      world_.Teleport(link.body, now);
    }
    link.synced = now;
    link.written.reset();
  }
  // Noted before the queue is cleared. A kinematic body is written back only after such a move,
  // since otherwise its transform is itself the source of the pose.
  const bool moved = link.movePosition || link.moveRotation;
  if (link.movePosition) world_.MovePosition(link.body, *link.movePosition);
  if (link.moveRotation) world_.MoveRotation(link.body, *link.moveRotation);
  link.movePosition.reset();
  link.moveRotation.reset();
  if (!body.isKinematic || moved) writeBack_.emplace_back(Depth(body.GetObject()), &body);
}

void PhysicsScene::SyncBeforeStep() {
  // Colliders first: each body then steps with its shapes as they are now.
  std::vector<Collider*> moved;
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    Collider* c = it->second.ref.Get();
    if (!c) {  // gone without being disabled: let go of its shape
      world_.RemoveCollider(it->second.id);
      it = colliders_.erase(it);
      continue;
    }
    if (Unchanged(*c)) {
      // Neither moved nor changed: nothing to hand over, and no parent changed along its chain.
    } else if (OwnerMayHaveChanged(*c)) {
      // Place may erase from and insert into colliders_, so it has to wait until this loop is
      // done. The same holds for waiting_ below.
      moved.push_back(c);
    } else {
      SyncCollider(*c);
    }
    ++it;
  }
  for (auto& w : waiting_) {
    if (Collider* c = w.Get(); c && OwnerMayHaveChanged(*c)) moved.push_back(c);
  }
  std::erase_if(waiting_, [](const Ref<Collider>& w) { return !w; });
  for (Collider* c : moved) Place(*c);

  // These are raw pointers that hold for the running step only, so each step starts with an empty
  // list.
  writeBack_.clear();
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    Rigidbody* b = it->second.ref.Get();
    if (!b) {
      world_.DestroyBody(it->second.id);
      it = bodies_.erase(it);
      continue;
    }
    SyncBody(*b);
    ++it;
  }
}

// --- The step --------------------------------------------------------------------------------------

void PhysicsScene::Step(float seconds) {
  // Written as a negation so that NaN is refused too. Returning before the sync leaves queued
  // moves in place for the next valid step.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  SyncBeforeStep();
  world_.Step(seconds);
  // Must come before the events: a callback could destroy a body that writeBack_ still points to,
  // and callbacks should find the new poses in the transforms.
  WriteBack();
  DeliverEvents();
}

void PhysicsScene::WriteBack() {
  // Parents first, so that a child's world pose is set under its parent's new one.
  std::stable_sort(writeBack_.begin(), writeBack_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, body] : writeBack_) {
    Rigidbody::Link& link = *body->link_;
    const Pose pose = world_.BodyPose(link.body);
    Transform& t = body->GetTransform();
    // Still where the last write put it, and nothing above it moved since (a parent written earlier
    // in this loop included): writing again would set the same values.
    if (link.written == pose && t.Version() == link.writtenVersion && WorldPose(t) == link.synced) continue;
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
    // Read back from the transform instead of copied from pose. Going through the parent can round
    // the values, and the difference would look like a move at the next SyncBody and teleport the
    // body.
    link.synced = WorldPose(t);
    link.written = pose;
    link.writtenVersion = t.Version();
  }
  writeBack_.clear();
}

// --- Events ----------------------------------------------------------------------------------------

Collider* PhysicsScene::ColliderByKey(uint64_t key) const {
  auto found = colliders_.find(key);
  if (found == colliders_.end()) return nullptr;
  Collider* c = found->second.ref.Get();
  return c && c->link_->key == key ? c : nullptr;
}

Collider* PhysicsScene::LiveCollider(uint64_t key) const {
  Collider* c = ColliderByKey(key);
  if (!c || !c->IsActiveAndEnabled() || c->GetObject().IsDestroyRequestedInHierarchy()) return nullptr;
  return c;
}

void PhysicsScene::DeliverEvents() {
  const std::vector<PhysicsEvent>& events = world_.Events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Copied, and reached by index, so that no reference to an element is held while callbacks
    // run.
    const PhysicsEvent event = events[i];
    if (event.kind == PhysicsEvent::Kind::ContactBegin) {
      DeliverContact(event);
    } else {
      DeliverTrigger(event);
    }
  }
}

void PhysicsScene::DeliverContact(const PhysicsEvent& event) {
  for (int side = 0; side < 2; ++side) {
    // Looked up again for each side, because the first side's callback may have disabled or
    // destroyed either collider. In that case the second side hears nothing.
    Collider* self = LiveCollider(event.selfKey);
    Collider* other = LiveCollider(event.otherKey);
    if (!self || !other) return;
    if (side == 1) std::swap(self, other);
    Rigidbody* selfBody = self->link_->attached ? self->link_->owner.Get() : nullptr;
    Rigidbody* otherBody = other->link_->attached ? other->link_->owner.Get() : nullptr;
    Collision collision;
    collision.collider = other;
    collision.object = &other->GetObject();
    collision.rigidbody = otherBody;
    collision.point = event.point;
    // The event's normal points toward its self side, which receives first. If that is (0, 1, 0),
    // the other side gets (0, -1, 0).
    collision.normal = side == 0 ? event.normal : -event.normal;
    collision.bodyObject = otherBody ? &otherBody->GetObject() : &other->GetObject();
    scene_.SendCollisionEnter(selfBody ? selfBody->GetObject() : self->GetObject(), collision);
  }
}

void PhysicsScene::DeliverTrigger(const PhysicsEvent& event) {
  const bool enter = event.kind == PhysicsEvent::Kind::TriggerEnter;
  // Up to four receivers: each side's own object, then its body's object when that is another one.
  std::pair<const Object*, const Collider*> delivered[4];
  int count = 0;
  // Receivers 0 and 1 are the self collider's object and its body's object; 2 and 3 are the same
  // for the other collider, after the swap.
  for (int receiver = 0; receiver < 4; ++receiver) {
    Collider* self = LiveCollider(event.selfKey);
    Collider* other = LiveCollider(event.otherKey);
    if (!self || !other) return;
    if (receiver >= 2) std::swap(self, other);
    Object* target = &self->GetObject();
    if (receiver % 2 == 1) {
      Rigidbody* body = self->link_->attached ? self->link_->owner.Get() : nullptr;
      if (!body) continue;
      target = &body->GetObject();
    }
    const std::pair<const Object*, const Collider*> what{target, other};
    // A collider on its body's own object would be told twice. If such a collider meets a static
    // one, receiver 1 is skipped here and 3 has no body, which leaves two deliveries. The stored
    // pointers are compared, not followed, so an object that has gone since does no harm.
    if (std::find(delivered, delivered + count, what) != delivered + count) continue;
    delivered[count++] = what;
    if (enter) {
      scene_.SendTriggerEnter(*target, *other);
    } else {
      scene_.SendTriggerExit(*target, *other);
    }
  }
}

// --- Queries ---------------------------------------------------------------------------------------

std::optional<WorldBox> PhysicsScene::Bounds(const Collider& collider) const {
  return collider.InWorld() ? world_.Bounds(collider.Id()) : std::nullopt;
}

std::optional<RaycastHit> PhysicsScene::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                bool hitTriggers) const {
  const std::optional<RayHit> hit = world_.RayCast(origin, direction, maxDistance, hitTriggers);
  if (!hit) return std::nullopt;
  RaycastHit out;
  // LiveCollider is not used here, so a hit on an object already due for destruction still names
  // its collider.
  out.collider = ColliderByKey(hit->key);
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

}  // namespace platform
