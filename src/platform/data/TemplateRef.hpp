#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;
class Template;
class TemplateLibrary;

// A template file that a designer field names but that is loaded only when it is first used (a
// library that loads on demand hands these out; see TemplateLibrary::LoadOnDemand). It remembers
// where it was named, so that a broken file is reported with the field that names it.
class PendingTemplate {
 public:
  PendingTemplate(std::string file, std::string namedAt, TemplateLibrary* library)
      : file_(std::move(file)), namedAt_(std::move(namedAt)), library_(library) {}

  const std::string& File() const { return file_; }
  // Loads the file through the library (once); throws DataError "<where named>: <the file's error>".
  // The template stays the library's.
  const Template& Resolve();
  // The library is going away: a later Resolve is an error, not a dangling call.
  void Detach() { library_ = nullptr; }

 private:
  std::string file_, namedAt_;
  TemplateLibrary* library_;
  // The library keeps the template: a template that names itself, or one that names it, would
  // otherwise keep itself alive.
  std::weak_ptr<const Template> loaded_;
};

// A designer field that names a template file; instantiate it through Scene::Instantiate. Copies
// share the template, and a pending one is loaded once for all of them.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const Template> target) : target_(std::move(target)) {}
  explicit TemplateRef(std::shared_ptr<PendingTemplate> pending) : pending_(std::move(pending)) {}

  // The template, loading it if it is still pending (a broken file throws DataError); null when
  // the field names none.
  const Template* Get() const;
  explicit operator bool() const { return target_ != nullptr || pending_ != nullptr; }
  // The file named; never loads it.
  const std::string& File() const;
  const Object& Prototype() const;

 private:
  std::shared_ptr<const Template> target_;
  std::shared_ptr<PendingTemplate> pending_;
};

}  // namespace platform
