#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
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
// Every error is a DataError naming the file, the object path and the field: thrown at the first
// one, or, once a sink collects them, reported one by one while reading goes on (a value that cannot
// be read leaves its field as it was, a component or an object that cannot be made is left out), so
// that a data check lists every error of the folder.
class TemplateLibrary {
 public:
  TemplateLibrary(std::filesystem::path assetsDir, const ComponentRegistry& registry);

  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  const ComponentRegistry& Registry() const { return registry_; }

  // Checks the overrides against the registry (unknown types and fields are errors) and applies them
  // to every prototype built from now on.
  void SetOverrides(std::vector<FieldOverrideSpec> overrides);

  using ErrorSink = std::function<void(const DataError&)>;
  void CollectErrors(ErrorSink sink) { sink_ = std::move(sink); }
  // Runs `read`; while collecting, a DataError in it goes to the sink and false is answered.
  bool Recover(const std::function<void()>& read);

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
  void ReadComponent(Object& object, const Json& entry, BindContext& ctx, const std::string& path);
  void ApplyOverrides(Object& tree, const std::string& file);
  // The whole-object checks of every component of the finished tree.
  void RunChecks(Object& tree, const std::string& file);

  std::filesystem::path assetsDir_;
  const ComponentRegistry& registry_;
  std::map<std::string, std::shared_ptr<const Template>> loaded_;
  std::set<std::string> loading_;
  std::vector<FieldOverrideSpec> overrides_;
  ErrorSink sink_;
};

}  // namespace platform
