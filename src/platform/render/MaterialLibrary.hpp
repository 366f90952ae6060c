#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Material.hpp"

namespace platform {

class Engine;

// The named, shared materials of a data folder: "grass" is <data>/materials/grass.json, read once;
// every later request for it gets the same instance. Materials made in code can be added by name.
// One library serves an engine (MaterialLibrary::Of); it keeps the materials of each data folder
// apart, so a test folder's "grass" is not the game's.
class MaterialLibrary {
 public:
  explicit MaterialLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

  const std::filesystem::path& AssetsDir() const { return assetsDir_; }

  // The shared material `name` of this library's data folder, or of `assetsDir`. Throws DataError
  // naming the file when it is missing or broken, and for a name that leaves the materials folder.
  std::shared_ptr<Material> Get(std::string_view name);
  std::shared_ptr<Material> Get(const std::filesystem::path& assetsDir, std::string_view name);
  // Registers a material made in code under `name` (in this library's data folder), replacing any.
  void Add(std::string_view name, std::shared_ptr<Material> material);

  // The engine's library: the one provided to it, or a new one for `assetsDir` that is then provided.
  static MaterialLibrary& Of(Engine& engine, const std::filesystem::path& assetsDir);

  static constexpr std::string_view kFolder = "materials";

 private:
  static std::string Key(const std::filesystem::path& assetsDir, std::string_view name);
  std::shared_ptr<Material> Load(const std::filesystem::path& assetsDir, std::string_view name) const;

  std::filesystem::path assetsDir_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded_;
};

}  // namespace platform
