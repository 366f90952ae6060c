#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/TemplateRef.hpp"

namespace platform {

class Component;
class Object;
class TemplateLibrary;

// Where a piece of data is being bound, and what its references resolve against. References to
// objects are paths from `root`; they are resolved once the whole tree has been read.
class BindContext {
 public:
  BindContext(std::string file, Object* root, TemplateLibrary* library)
      : file_(std::move(file)), root_(root), library_(library) {}

  const std::string& File() const { return file_; }
  TemplateLibrary* Library() const { return library_; }
  Object* Root() const { return root_; }

  // Where the value being read sits, for error messages.
  void SetLocation(std::string objectPath, std::string field);
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view what) const;

  // Runs `resolve` after the tree is complete (object references); errors keep this location.
  void Defer(std::function<void()> resolve);
  void ResolveDeferred();
  Object& FindObject(std::string_view path) const;

  // The template file a field names here: loaded now, or, from a library that loads on demand,
  // checked to exist and loaded when first used (FieldError when it cannot be).
  TemplateRef NameTemplate(std::string_view file) const;

 private:
  struct Deferred {
    std::string objectPath, field;
    std::function<void()> resolve;
  };
  std::string file_;
  Object* root_;
  TemplateLibrary* library_;
  std::string objectPath_, field_;
  std::vector<Deferred> deferred_;
};

// Old → new objects and components while a tree is cloned; references into the cloned tree follow
// the clone, references elsewhere stay.
class RemapTable {
 public:
  void Add(const Object* from, const std::shared_ptr<Object>& to) { objects_[from] = to; }
  void Add(const Component* from, const std::shared_ptr<Component>& to) { components_[from] = to; }
  std::shared_ptr<Object> Find(const Object* from) const;
  std::shared_ptr<Component> Find(const Component* from) const;

 private:
  std::unordered_map<const Object*, std::shared_ptr<Object>> objects_;
  std::unordered_map<const Component*, std::shared_ptr<Component>> components_;
};

}  // namespace platform
