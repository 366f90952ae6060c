#pragma once

#include <memory>

namespace platform {

// A weak handle to a scene object or component. It reads as empty once its target has been destroyed
// (destruction happens at the end of the frame in which it was asked for).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : target_(other.Weak()), raw_(other.Get()) {}

  // The target, or nullptr when there is none. The pointer stays valid for the rest of the frame.
  // The scene lives on one thread and destroys only at the end of a frame, so a target that is still
  // owned is alive: the pointer kept with the handle is taken without locking the handle.
  T* Get() const { return target_.expired() ? nullptr : raw_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !target_.expired(); }

  void Reset() {
    target_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& Weak() const { return target_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;
};

}  // namespace platform
