#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Callbacks that code attaches to a UI component (a button's clicks, an input field's ended edits).
// They belong to the live component only: copying the component (instantiating a template clones it
// that way) gives an empty list, since a copied callback would still point at the original's world.
template <class... Args>
class CallbackList {
 public:
  using Id = std::uint64_t;

  CallbackList() = default;
  CallbackList(const CallbackList&) {}
  CallbackList& operator=(const CallbackList&) {
    calls_.clear();
    return *this;
  }

  // Returns an id for Remove.
  Id Add(std::function<void(Args...)> call) {
    calls_.push_back({nextId_, std::move(call)});
    return nextId_++;
  }
  void Remove(Id id) {
    std::erase_if(calls_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { calls_.clear(); }
  bool Empty() const { return calls_.empty(); }
  size_t Size() const { return calls_.size(); }

  // Calls every callback in the order added. Callbacks added during the call wait for the next one;
  // callbacks removed during it are not called.
  void Invoke(Args... args) {
    std::vector<Id> ids;
    ids.reserve(calls_.size());
    for (auto& e : calls_) ids.push_back(e.id);
    for (Id id : ids) {
      for (auto& e : calls_) {
        if (e.id != id) continue;
        auto call = e.call;  // the list may change under the call
        if (call) call(args...);
        break;
      }
    }
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> calls_;
  Id nextId_ = 1;
};

}  // namespace platform
