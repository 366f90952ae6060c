#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.hpp"

namespace platform {

// The animator controllers of the game's data folder, loaded once by file name relative to that
// folder ("animation/stickman.json") and shared. Provided to the engine as a service; an Animator
// finds its controller here when it wakes. Broken files throw DataError naming the file and field.
class AnimationLibrary {
 public:
  // Without a data folder only controllers given through Add are known.
  AnimationLibrary() = default;
  explicit AnimationLibrary(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  std::shared_ptr<const AnimatorController> Load(std::string_view file);
  // Checks and keeps a controller under `file`, as if read from there (tests, generated data).
  std::shared_ptr<const AnimatorController> Add(const std::string& file, const nlohmann::json& json);
  // Loads every .json file of `folder` (relative to the data folder), so broken data stops the
  // program at start-up rather than when a figure first appears. Returns how many were loaded.
  size_t LoadFolder(std::string_view folder);

 private:
  nlohmann::json ReadFile(const std::string& file) const;

  std::optional<std::filesystem::path> dataDir_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

}  // namespace platform
