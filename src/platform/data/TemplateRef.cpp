/*
 * A TemplateRef holds a loaded template, a pending one or neither, and Get resolves a pending one
 * when it is first needed. Copies share the PendingTemplate, so its result serves them all, while
 * ownership stays with the library's cache.
 */
#include "platform/data/TemplateRef.hpp"

#include "platform/data/DataError.hpp"
#include "platform/data/Template.hpp"
#include "platform/data/TemplateLibrary.hpp"

namespace platform {

const Template& PendingTemplate::Resolve() {
  if (!library_) throw DataError(namedAt_ + ": " + file_ + ": the templates were closed before it was used");
  if (auto loaded = loaded_.lock()) return *loaded;  // the library holds it
  std::shared_ptr<const Template> loaded;
  try {
    loaded = library_->Load(file_);
  } catch (const DataError& e) {
    throw DataError(namedAt_ + ": " + e.what());
  }
  loaded_ = loaded;
  return *loaded;
}

const Template* TemplateRef::Get() const {
  if (target_) return target_.get();
  return pending_ ? &pending_->Resolve() : nullptr;
}

// The reference must name a file: with neither pointer set there is nothing to ask. The same holds
// for Prototype.
const std::string& TemplateRef::File() const {
  return target_ ? target_->File() : pending_->File();
}

const Object& TemplateRef::Prototype() const {
  return Get()->Prototype();
}

}  // namespace platform
