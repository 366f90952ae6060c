/*
 * Loads materials from JSON files and caches them by folder and name, so that repeated requests
 * share one instance. Get looks in the cache and goes to Load on a miss; Load checks the name,
 * reads the file and hands the JSON to ReadMaterial. Of ties one library to an engine.
 */
#include "platform/render/MaterialLibrary.hpp"

#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/MaterialReader.hpp"

namespace platform {

namespace {

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  // Parts are compared whole, so "team/red" passes and "team/../red" does not, while "a..b" is
  // still allowed.
  for (const auto& part : std::filesystem::path(name)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

}  // namespace

std::string MaterialLibrary::Key(const std::filesystem::path& assetsDir, std::string_view name) {
  // The folder is normalised as text, so "data/./x" and "data/x" share their entries. The line
  // break keeps folder and name apart.
  return assetsDir.lexically_normal().string() + '\n' + std::string(name);
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
  return Get(assetsDir_, name);
}

std::shared_ptr<Material> MaterialLibrary::Get(const std::filesystem::path& assetsDir,
                                               std::string_view name) {
  std::string key = Key(assetsDir, name);
  auto found = loaded_.find(key);
  if (found != loaded_.end()) return found->second;
  auto material = Load(assetsDir, name);
  // Reached only when Load did not throw, so a failed name is not cached and the next request
  // tries the file again.
  loaded_.emplace(std::move(key), material);
  return material;
}

void MaterialLibrary::Add(std::string_view name, std::shared_ptr<Material> material) {
  loaded_[Key(assetsDir_, name)] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Load(const std::filesystem::path& assetsDir,
                                                std::string_view name) const {
  std::string file = std::string(kFolder) + "/" + std::string(name) + ".json";
  if (!IsPlainName(name)) throw DataError(file + ": a material name must stay inside the materials folder");
  const Json json = ReadDataFile(assetsDir / file, file, "no such material (the file is missing)");
  try {
    auto material = ReadMaterial(json, std::string(name));
    // Set after reading, so the requested name wins over a "name" member inside the file.
    material->SetName(std::string(name));
    return material;
  } catch (const FieldError& e) {
    throw DataError(file + ": " + e.what());
  }
}

MaterialLibrary& MaterialLibrary::Of(Engine& engine, const std::filesystem::path& assetsDir) {
  // An existing library is returned as it is, and `assetsDir` then has no effect.
  if (auto* library = engine.Service<MaterialLibrary>()) return *library;
  auto library = std::make_shared<MaterialLibrary>(assetsDir);
  engine.Provide(library);
  return *library;
}

}  // namespace platform
