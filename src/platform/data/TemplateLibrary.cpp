/*
 * JSON becomes object trees here. Load (for a template) and BuildScene (for a scene) both go
 * through BuildObject, which makes or clones an object, reads its header and components, and
 * recurses into its children. When a tree is whole, the context's deferred work is resolved, then
 * overrides are applied, then checks run, so that the checks see the final values. Steps that may
 * fail on their own run inside Recover, which decides whether an error ends the load or is
 * reported while reading goes on.
 */
#include "platform/data/TemplateLibrary.hpp"

#include <algorithm>
#include <thread>

#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"
#include "platform/scene/CloneObject.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

namespace {

// Reads the object key `key` when the object has it, with the binder's location on it, and hands the
// value to `apply`.
template <class T, class Apply>
void ReadKey(const Json& json, const char* key, BindContext& ctx, const std::string& path, Apply&& apply) {
  auto found = json.find(key);
  // An absent key leaves the object's value alone; on a copy of a template that is the template's
  // value.
  if (found == json.end()) return;
  ctx.SetLocation(path, key);
  T value{};
  FieldCodec<T>::Read(value, *found, ctx);
  apply(value);
}

// ReadObjectHeader reports a key outside this set as unknown, so a key newly read anywhere in an
// object must be added here as well.
const std::set<std::string> kObjectKeys = {"name",  "tag",      "active",     "position", "rotation",
                                           "scale", "template", "components", "children"};

// "Shop" and "Button" give "Shop/Button"; with an empty parent the result is just "Button".
std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// The path of an object whose template has yet to be loaded, for messages: its own name if it has
// one, else the template's file.
std::string PendingPath(const Json& json, const std::string& parentPath) {
  // The caller has checked that "template" is present: indexing a const JSON object with a missing
  // key is undefined behaviour.
  const Json* name = json.contains("name") ? &json["name"] : &json["template"];
  return ChildPath(parentPath, name->is_string() ? name->get<std::string>() : "?");
}

void CheckTemplateName(const std::string& file) {
  // The search is on the plain text, so a name like "a..b.json" is refused too.
  if (file.find("..") != std::string::npos || std::filesystem::path(file).is_absolute())
    throw DataError(file + ": template files are named relative to the data folder");
}

}  // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : assetsDir_(std::move(assetsDir)), registry_(registry) {}

TemplateLibrary::~TemplateLibrary() {
  // A pending template holds a raw pointer to this library and may outlive it inside a
  // TemplateRef. The weak pointers find those still alive without keeping them so.
  for (auto& weak : pending_)
    if (auto pending = weak.lock()) pending->Detach();
}

// All overrides are checked before they are stored, so a bad one leaves the previous set in place.
// ApplyOverrides relies on this check when it looks up the field.
void TemplateLibrary::SetOverrides(std::vector<FieldOverrideSpec> overrides) {
  for (auto& o : overrides) {
    const ComponentType* type = registry_.Find(o.component);
    if (!type)
      throw DataError("--set " + o.component + "." + o.field + ": there is no component " + o.component);
    if (!type->FindField(o.field))
      throw DataError("--set " + o.component + "." + o.field + ": " + o.component + " has no field " +
                      o.field);
  }
  overrides_ = std::move(overrides);
}

std::string TemplateLibrary::ReadText(std::string_view file) const {
  if (file.find("..") != std::string_view::npos || std::filesystem::path(file).is_absolute())
    throw DataError(std::string(file) + ": data files are named relative to the data folder");
  const std::filesystem::path path = assetsDir_ / file;
  return ReadDataText(path, std::string(file), "cannot read " + path.string());
}

void TemplateLibrary::Prefetch(const std::string& file) {
  if (!prefetch_) {
    // Workers beside the thread that builds (which parses what no worker has begun), a few at most.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 3 workers and 2 give 1. hardware_concurrency may answer 0 when it cannot tell,
    // which also gives 1.
    prefetch_ = std::make_unique<JsonPrefetch>(assetsDir_, std::clamp(cores - 1, 1, 3));
  }
  prefetch_->Start(file);
}

Json TemplateLibrary::ReadJson(std::string_view file) const {
  if (prefetch_) {
    // Take hands a file over once; a second read of the same file, or one never prefetched, goes
    // to the disk below.
    if (auto json = prefetch_->Take(std::string(file))) return std::move(*json);
  }
  const std::filesystem::path path = assetsDir_ / file;
  return ReadDataFile(path, std::string(file), "cannot read " + path.string());
}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view fileView) {
  std::string file(fileView);
  if (auto found = loaded_.find(file); found != loaded_.end()) return found->second;
  CheckTemplateName(file);
  // loading_ holds the files whose build is under way further up the call stack. If a.json uses
  // b.json and b.json uses a.json, the second Load of a.json finds it here and throws instead of
  // recursing without end.
  if (!loading_.insert(file).second) throw DataError(file + ": the template includes itself");
  // The null root tells BuildObject that the first object it makes is the root of this tree.
  BindContext ctx(file, nullptr, this);
  std::shared_ptr<Object> root;
  try {
    root = BuildObject(ReadJson(file), "", ctx);
  } catch (...) {
    // Without this, a later Load of a broken file would claim that it includes itself instead of
    // giving its real error.
    loading_.erase(file);
    throw;
  }
  loading_.erase(file);
  auto result = std::make_shared<const Template>(file, root);
  loaded_[file] = result;
  return result;
}

TemplateRef TemplateLibrary::Name(std::string_view fileView, std::string namedAt) {
  if (!onDemand_) return TemplateRef(Load(fileView));
  std::string file(fileView);
  if (auto found = loaded_.find(file); found != loaded_.end()) return TemplateRef(found->second);
  CheckTemplateName(file);
  const std::filesystem::path path = assetsDir_ / file;
  CheckDataFile(path, file, "cannot read " + path.string());
  // Entries whose references are all gone are dropped here, so the list does not grow with each
  // name ever read.
  std::erase_if(pending_, [](const std::weak_ptr<PendingTemplate>& weak) { return weak.expired(); });
  auto pending = std::make_shared<PendingTemplate>(std::move(file), std::move(namedAt), this);
  pending_.push_back(pending);
  return TemplateRef(std::move(pending));
}

std::shared_ptr<Object> TemplateLibrary::BuildScene(const Json& json, const std::string& file) {
  auto root = std::make_shared<Object>("");
  // The context has its root from the start, so BuildObject treats no object of the scene as a
  // root, and the finishing steps run once, below, for the whole tree.
  BindContext ctx(file, root.get(), this);
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    ctx.Fail("a scene is an object with an \"objects\" array");
  for (auto& item : json["objects"])
    Recover([&] { BuildObject(item, "", ctx)->SetParent(root.get(), false); });
  ctx.ResolveDeferred();
  ApplyOverrides(*root, file);
  RunChecks(*root, file);
  return root;
}

std::shared_ptr<Object> TemplateLibrary::BuildObject(const Json& json, const std::string& parentPath,
                                                     BindContext& ctx) {
  ctx.SetLocation(parentPath, "");
  if (!json.is_object()) ctx.Fail("an object is written as a JSON object");
  std::shared_ptr<Object> object;
  if (json.contains("template")) {
    ctx.SetLocation(PendingPath(json, parentPath), "template");
    if (!json["template"].is_string()) ctx.Fail("\"template\" names a file");
    std::shared_ptr<const Template> source;
    try {
      source = Load(json["template"].get<std::string>());
    } catch (const DataError& e) {
      // The template's own error already names its file; failing again through this context adds
      // the object that uses the template.
      ctx.Fail(e.what());
    }
    // The cached prototype is shared by all its users, so the keys read below must change a copy.
    object = CloneObject(source->Prototype());
  } else {
    object = std::make_shared<Object>("Object");
  }
  bool isRoot = ctx.Root() == nullptr;
  // `ctx` is a reference, so this replaces the caller's context too. The children built below then
  // see a root and skip the finishing steps.
  if (isRoot) ctx = BindContext(ctx.File(), object.get(), ctx.Library());
  // The name is read before the other keys because the path in their errors contains it.
  if (json.contains("name")) {
    if (!json["name"].is_string()) ctx.Fail("\"name\" is a string");
    object->SetName(json["name"].get<std::string>());
  }
  std::string path = isRoot && parentPath.empty() ? object->Name() : ChildPath(parentPath, object->Name());
  ReadObjectHeader(*object, json, ctx, path);
  if (json.contains("components")) ReadComponents(*object, json["components"], ctx, path);
  if (json.contains("children")) {
    ctx.SetLocation(path, "children");
    if (!json["children"].is_array()) ctx.Fail("\"children\" is an array");
    for (auto& child : json["children"])
      Recover([&] { BuildObject(child, path, ctx)->SetParent(object.get(), false); });
  }
  if (isRoot) {
    ctx.ResolveDeferred();
    ApplyOverrides(*object, ctx.File());
    RunChecks(*object, ctx.File());
  }
  return object;
}

void TemplateLibrary::ReadObjectHeader(Object& object, const Json& json, BindContext& ctx,
                                       const std::string& path) {
  // Plain names, not structured bindings, are captured below: clang before 16 cannot capture those.
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    if (kObjectKeys.count(key)) continue;
    // Each unknown key is recovered on its own, so while errors are collected all of them are
    // reported and the known keys are still read.
    Recover([&] {
      ctx.SetLocation(path, key);
      ctx.Fail("unknown key (an object has " + std::string("name, tag, active, ") +
               "position, rotation, scale, template, components, children)");
    });
  }
  try {
    Transform& t = object.GetTransform();
    ReadKey<std::string>(json, "tag", ctx, path, [&](const std::string& tag) { object.SetTag(tag); });
    ReadKey<bool>(json, "active", ctx, path, [&](bool active) { object.SetActive(active); });
    ReadKey<glm::vec3>(json, "position", ctx, path, [&](glm::vec3 p) { t.SetLocalPosition(p); });
    ReadKey<glm::quat>(json, "rotation", ctx, path, [&](glm::quat q) { t.SetLocalRotation(q); });
    ReadKey<glm::vec3>(json, "scale", ctx, path, [&](glm::vec3 scale) { t.SetLocalScale(scale); });
  } catch (const FieldError& e) {
    // ReadKey has set the location already, so the codec's bare message gains the path and the key
    // being read.
    ctx.Fail(e.what());
  }
}

void TemplateLibrary::ReadComponents(Object& object, const Json& list, BindContext& ctx,
                                     const std::string& path) {
  ctx.SetLocation(path, "components");
  if (!list.is_array()) ctx.Fail("\"components\" is an array of { \"type\": ..., fields }");
  for (auto& entry : list) Recover([&] { ReadComponent(object, entry, ctx, path); });
}

void TemplateLibrary::ReadComponent(Object& object, const Json& entry, BindContext& ctx,
                                    const std::string& path) {
  ctx.SetLocation(path, "components");
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
    ctx.Fail("each component is an object with a \"type\"");
  std::string typeName = entry["type"].get<std::string>();
  const ComponentType* type = registry_.Find(typeName);
  if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
  Component* component = nullptr;
  for (auto& existing : object.Components()) {
    // A component that came with the template is reused, so the fields given here change it and
    // the others keep the template's values. It also means that two entries of one type in the
    // same list write to one component.
    if (existing->Type() == type) component = existing.get();
  }
  if (!component) {
    auto made = type->Create();
    if (!made) ctx.Fail("component type \"" + typeName + "\" cannot be made from data");
    component = made.get();
    // Attached before its fields are read: while errors are collected, a bad field leaves the
    // component in place with its other fields set.
    object.AttachComponent(std::move(made));
  }
  for (const auto& item : entry.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (key == "type") continue;
    Recover([&] {
      ctx.SetLocation(path, typeName + "." + key);
      const FieldInfo* field = type->FindField(key);
      if (!field) ctx.Fail(typeName + " has no field \"" + key + "\"");
      try {
        field->read(type->self(*component), value, ctx);
      } catch (const FieldError& e) {
        ctx.Fail(e.what());
      }
    });
  }
}

// A template had its overrides applied when its prototype was built, but an object using it may
// set the same field again in its own JSON. Applying them to each finished tree lets the override
// have the last word.
void TemplateLibrary::ApplyOverrides(Object& tree, const std::string& file) {
  if (overrides_.empty()) return;
  // The context carries "--set" in place of a file, so a value that cannot be read is traced to
  // the command line; the file being built goes into the location instead.
  BindContext ctx("--set", &tree, this);
  // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
  auto apply = [&](auto& self, Object& object) -> void {
    for (auto& component : object.Components()) {
      // Overrides are read in list order, so of two for the same field the later one is read last.
      for (auto& o : overrides_) {
        if (component->Type()->name != o.component) continue;
        Recover([&] {
          ctx.SetLocation(file, o.component + "." + o.field);
          try {
            component->Type()->FindField(o.field)->read(component->Type()->self(*component), o.value, ctx);
          } catch (const FieldError& e) {
            ctx.Fail(e.what());
          }
        });
      }
    }
    for (auto& child : object.Children()) self(self, *child);
  };
  apply(apply, tree);
  ctx.ResolveDeferred();
}

void TemplateLibrary::RunChecks(Object& tree, const std::string& file) {
  BindContext ctx(file, &tree, this);
  auto check = [&](auto& self, Object& object, const std::string& path) -> void {
    for (auto& component : object.Components()) {
      const ComponentType& type = *component->Type();
      for (const ObjectCheck& rule : type.fields->checks) {
        // Each check is recovered separately, so one component can report several broken checks.
        Recover([&] {
          try {
            rule.check(type.self(*component));
          } catch (const FieldError& e) {
            ctx.SetLocation(path, type.name + "." + rule.field);  // only a failure needs it spelt out
            ctx.Fail(e.what());
          }
        });
      }
    }
    for (auto& child : object.Children()) self(self, *child, ChildPath(path, child->Name()));
  };
  // A scene's root has an empty name, so paths beneath it start at the top-level object, as in
  // "Shop/Button".
  check(check, tree, tree.Name());
}

}  // namespace platform
