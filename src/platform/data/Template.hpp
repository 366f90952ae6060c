#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;

// A loaded template file: the prototype object tree that instantiation clones.
class Template {
 public:
  Template(std::string file, std::shared_ptr<Object> prototype)
      : file_(std::move(file)), prototype_(std::move(prototype)) {}
  const std::string& File() const { return file_; }
  const Object& Prototype() const { return *prototype_; }
  Object& MutablePrototype() const { return *prototype_; }

 private:
  std::string file_;
  std::shared_ptr<Object> prototype_;
};

}  // namespace platform
