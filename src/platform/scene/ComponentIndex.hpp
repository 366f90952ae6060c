#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;

// The components of one scene by class, so that finding those of a type looks at them alone instead
// of at every object. A query by a base class (Collider, RenderComponent) finds the derived classes
// too: whether a class counts is decided once per query type, by a dynamic_cast of one of its
// members, and remembered. Members are listed in no particular order.
//
//   index.ForEach<Canvas>([](Canvas& canvas) { ... });
class ComponentIndex {
 public:
  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  void Add(Component& component);
  void Remove(Component& component);
  size_t Size() const { return size_; }

  // Calls `call(T&)` for every member that is a T.
  template <class T, class F>
  void ForEach(F&& call) const {
    static_assert(std::is_base_of_v<Component, T>);
    for (const Bucket* bucket : Matching<T>()) {
      for (Component* member : bucket->members) call(static_cast<T&>(*member));
    }
  }

 private:
  // The members of one class.
  struct Bucket {
    std::vector<Component*> members;
  };
  // What one query type is known to match among the buckets so far.
  struct Query {
    size_t examined = 0;                   // buckets_ looked at, in creation order
    std::vector<const Bucket*> matches;    // those whose class is a T
    std::vector<const Bucket*> undecided;  // empty when examined: decided once they have a member
  };

  template <class T>
  const std::vector<const Bucket*>& Matching() const {
    Query& query = queries_[std::type_index(typeid(T))];
    if (query.examined < buckets_.size() || !query.undecided.empty())
      Examine(query, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    return query.matches;
  }
  template <class IsA>
  void Examine(Query& query, IsA&& isA) const {
    auto decide = [&](const Bucket* bucket) {
      if (bucket->members.empty()) return false;
      if (isA(*bucket->members.front())) query.matches.push_back(bucket);
      return true;
    };
    std::erase_if(query.undecided, decide);
    for (; query.examined < buckets_.size(); ++query.examined) {
      const Bucket* bucket = buckets_[query.examined].get();
      if (!decide(bucket)) query.undecided.push_back(bucket);
    }
  }

  std::unordered_map<std::type_index, Bucket*> byClass_;
  std::vector<std::unique_ptr<Bucket>> buckets_;  // in the order the classes first came
  mutable std::unordered_map<std::type_index, Query> queries_;
  size_t size_ = 0;
};

}  // namespace platform
