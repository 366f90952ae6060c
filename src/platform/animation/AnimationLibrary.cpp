/*
 * Turns controller files into shared, read-only controllers and caches them by file name. Load
 * looks in the cache first and on a miss checks the name, reads and parses; Add takes ready JSON
 * through the same checks. A failure throws before the cache is written, so a broken file is read
 * again on the next Load.
 */
#include "platform/animation/AnimationLibrary.hpp"

#include <algorithm>
#include <vector>

#include "platform/animation/AnimatorControllerReader.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/DataFile.hpp"

namespace platform {

namespace {

// Refuses ".." anywhere in the name, so "a..b.json" fails as well.
void CheckName(const std::string& file) {
  if (file.empty()) throw DataError("an animator controller needs a file name");
  if (file.find("..") != std::string::npos || std::filesystem::path(file).is_absolute())
    throw DataError(file + ": animator controllers are named relative to the data folder");
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationLibrary::Load(std::string_view fileView) {
  if (auto found = loaded_.find(fileView); found != loaded_.end()) return found->second;
  std::string file(fileView);
  CheckName(file);
  auto controller = AnimatorControllerReader::Parse(ReadFile(file), file);
  loaded_[file] = controller;
  return controller;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Add(const std::string& file,
                                                                const nlohmann::json& json) {
  CheckName(file);
  auto controller = AnimatorControllerReader::Parse(json, file);
  // Replaces an earlier entry of that name; animators already holding the old controller keep it
  // through their shared_ptr.
  loaded_[file] = controller;
  return controller;
}

size_t AnimationLibrary::LoadFolder(std::string_view folder) {
  if (!dataDir_) return 0;
  std::filesystem::path dir = *dataDir_ / folder;
  std::error_code error;
  // The error_code form returns false for a missing folder instead of throwing, so the caller gets
  // a DataError.
  if (!std::filesystem::is_directory(dir, error))
    throw DataError(std::string(folder) + ": no such data folder");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Subfolders are not searched. Names are joined with forward slashes on every platform, so
    // they match cache keys such as "animation/stickman.json".
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back((std::filesystem::path(folder) / entry.path().filename()).generic_string());
  }
  std::sort(files.begin(), files.end());  // the same first error on every machine
  for (const auto& file : files) Load(file);
  return files.size();
}

nlohmann::json AnimationLibrary::ReadFile(const std::string& file) const {
  if (!dataDir_) throw DataError(file + ": no such animator controller");
  const std::filesystem::path path = *dataDir_ / file;
  return ReadDataFile(path, file, "cannot read " + path.string());
}

}  // namespace platform
