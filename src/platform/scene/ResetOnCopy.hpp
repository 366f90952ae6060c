#pragma once

#include <utility>

namespace platform {

// Run-time state of a component that a copy must not inherit. Templates are instantiated by copying
// their components; a copy made this way starts with a fresh `T{}` (live particles, trail points, an
// own-material flag...) while the designer fields around it are copied as usual.
template <class T>
class ResetOnCopy {
 public:
  ResetOnCopy() = default;
  ResetOnCopy(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  ResetOnCopy(const ResetOnCopy&) : value_() {}
  ResetOnCopy& operator=(const ResetOnCopy&) {
    value_ = T();
    return *this;
  }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  ResetOnCopy& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

 private:
  T value_{};
};

}  // namespace platform
