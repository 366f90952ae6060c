#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Picture.hpp"

namespace platform {

class Logger;

// The picture files of the data folder, each read once, when first asked for. The program provides
// one (`engine.Provide<PictureLibrary>(...)`); the UI looks up the pictures its images name.
class PictureLibrary {
 public:
  explicit PictureLibrary(std::filesystem::path folder, Logger* log = nullptr)
      : folder_(std::move(folder)), log_(log) {}

  const std::filesystem::path& Folder() const { return folder_; }
  // The picture, or null when its file is missing or broken: that is said once in the log, and the
  // image draws as a plain rectangle.
  std::shared_ptr<const Picture> Find(std::string_view file);

 private:
  std::filesystem::path folder_;
  Logger* log_;
  std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;  // null: failed
};

}  // namespace platform
