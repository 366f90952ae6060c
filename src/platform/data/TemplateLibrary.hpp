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
#include "platform/data/JsonPrefetch.hpp"
#include "platform/data/Template.hpp"
#include "platform/data/TemplateRef.hpp"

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
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  const ComponentRegistry& Registry() const { return registry_; }

  // Checks the overrides against the registry (unknown types and fields are errors) and applies them
  // to every prototype built from now on.
  void SetOverrides(std::vector<FieldOverrideSpec> overrides);

  using ErrorSink = std::function<void(const DataError&)>;
  void CollectErrors(ErrorSink sink) { sink_ = std::move(sink); }
  // Runs `read`; while collecting, a DataError in it goes to the sink and false is answered. (A
  // template: it wraps every field read, and a std::function there would allocate for each.)
  template <class Read>
  bool Recover(Read&& read) {
    if (!sink_) {
      read();
      return true;
    }
    try {
      read();
      return true;
    } catch (const DataError& e) {
      sink_(e);
      return false;
    }
  }

  std::shared_ptr<const Template> Load(std::string_view file);
  // The templates that designer fields name (a level list, a prefab to spawn) are loaded as they are
  // read, so that reading a file finds every error beneath it (the default, for the data check), or,
  // with `onDemand`, when each is first used: reading then only checks that the file is there, and a
  // broken one is a DataError naming the field, the file, the object and the field in it at its
  // first use. Templates that objects are built from ("template") always load with the object.
  void LoadOnDemand(bool onDemand) { onDemand_ = onDemand; }
  // The template file `file` as a field at `namedAt` names it (see LoadOnDemand).
  TemplateRef Name(std::string_view file, std::string namedAt);
  // Builds a tree from parsed JSON (the scene file: { "objects": [ ... ] } under an unnamed root).
  std::shared_ptr<Object> BuildScene(const Json& json, const std::string& file);
  // The JSON of a data file (named relative to the data folder); DataError when unreadable or invalid.
  Json ReadJson(std::string_view file) const;
  // Starts reading `file` and the template files its objects name, and theirs, on worker threads, so
  // that ReadJson and Load find them parsed (see JsonPrefetch).
  void Prefetch(const std::string& file);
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
  bool onDemand_ = false;
  std::vector<std::weak_ptr<PendingTemplate>> pending_;
  std::unique_ptr<JsonPrefetch> prefetch_;
  std::vector<FieldOverrideSpec> overrides_;
  ErrorSink sink_;
};

}  // namespace platform
