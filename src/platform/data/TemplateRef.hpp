#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;
class Template;

// A designer field that names a template file; instantiate it through Scene::Instantiate.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::shared_ptr<const Template> target) : target_(std::move(target)) {}
  const Template* Get() const { return target_.get(); }
  explicit operator bool() const { return target_ != nullptr; }
  const std::string& File() const;
  const Object& Prototype() const;

 private:
  std::shared_ptr<const Template> target_;
};

}  // namespace platform
