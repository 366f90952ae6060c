/*
 * Keeps the place in the data that is being read, so that errors can name it, and holds reference
 * lookups back until the tree is complete. Defer stores the current object path and field with
 * each lookup, and ResolveDeferred sets them again before running it, so Fail names the field that
 * made the reference.
 */
#include "platform/data/BindContext.hpp"

#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

void BindContext::SetLocation(std::string objectPath, std::string field) {
  objectPath_ = std::move(objectPath);
  field_ = std::move(field);
}

std::string BindContext::Where() const {
  std::string where = file_;
  // Empty parts are left out: file "a.json" with path "Car" and field "clip" gives "a.json: Car:
  // clip", and without a path "a.json: clip".
  if (!objectPath_.empty()) where += ": " + objectPath_;
  if (!field_.empty()) where += ": " + field_;
  return where;
}

void BindContext::Fail(std::string_view what) const {
  throw DataError(Where() + ": " + std::string(what));
}

void BindContext::Defer(std::function<void()> resolve) {
  deferred_.push_back({objectPath_, field_, std::move(resolve)});
}

void BindContext::ResolveDeferred() {
  // The list is taken out first, so a lookup that defers another does not grow the vector being
  // looped over; the new one waits for the next call.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& d : pending) {
    auto resolve = [&] {
      SetLocation(d.objectPath, d.field);
      try {
        d.resolve();
      } catch (const FieldError& e) {
        Fail(e.what());
      }
    };
    if (library_) {
      library_->Recover(resolve);
    } else {
      resolve();
    }
  }
}

Object& BindContext::FindObject(std::string_view path) const {
  Object* found = root_ ? root_->Find(path) : nullptr;
  if (!found) throw FieldError("no object at path \"" + std::string(path) + "\"");
  return *found;
}

TemplateRef BindContext::NameTemplate(std::string_view file) const {
  if (!library_) throw FieldError("templates cannot be named here");
  try {
    return library_->Name(file, Where());
  } catch (const DataError& e) {
    throw FieldError(e.what());  // the field that names the file adds where it is
  }
}

std::shared_ptr<Object> RemapTable::Find(const Object* from) const {
  auto found = objects_.find(from);
  return found == objects_.end() ? nullptr : found->second;
}

std::shared_ptr<Component> RemapTable::Find(const Component* from) const {
  auto found = components_.find(from);
  return found == components_.end() ? nullptr : found->second;
}

}  // namespace platform
