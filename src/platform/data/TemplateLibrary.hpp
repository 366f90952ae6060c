#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Template.hpp"

namespace platform {

// A designer-field override given on the command line: every component of `component` gets `field`.
struct FieldOverrideSpec {
  std::string component, field;
  Json value;
};

// Loads the JSON object trees of the game's data folder: templates (cached by file, loaded once) and
// the scene file. An object is written as
//   { "name": "...", "tag": "...", "active": true, "position": [x,y,z], "rotation": [x,y,z] (degrees),
//     "scale": [x,y,z], "template": "other.json" (start from a copy of that template),
//     "components": [ { "type": "Name", "<field>": value, ... } ], "children": [ { ... } ] }
// Every error is a DataError naming the file, the object path and the field.
class TemplateLibrary {
 public:
  TemplateLibrary(std::filesystem::path assetsDir, const ComponentRegistry& registry);

  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  const ComponentRegistry& Registry() const { return registry_; }

  // Checks the overrides against the registry (unknown types and fields are errors) and applies them
  // to every prototype built from now on.
  void SetOverrides(std::vector<FieldOverrideSpec> overrides);

  std::shared_ptr<const Template> Load(std::string_view file);
  // Builds a tree from parsed JSON (the scene file: { "objects": [ ... ] } under an unnamed root).
  std::shared_ptr<Object> BuildScene(const Json& json, const std::string& file);
  Json ReadJson(std::string_view file) const;
  // The whole text of a data file (named relative to the data folder); DataError when unreadable.
  std::string ReadText(std::string_view file) const;

 private:
  std::shared_ptr<Object> BuildObject(const Json& json, const std::string& path, BindContext& ctx);
  void ReadObjectHeader(Object& object, const Json& json, BindContext& ctx, const std::string& path);
  void ReadComponents(Object& object, const Json& list, BindContext& ctx, const std::string& path);
  void ApplyOverrides(Object& tree, const std::string& file);

  std::filesystem::path assetsDir_;
  const ComponentRegistry& registry_;
  std::map<std::string, std::shared_ptr<const Template>> loaded_;
  std::set<std::string> loading_;
  std::vector<FieldOverrideSpec> overrides_;
};

}  // namespace platform
