/*
 * Looks a name up among the pictures already asked for and reads the file only on a miss, keeping
 * the outcome under that exact spelling.
 */
#include "platform/render/PictureLibrary.hpp"

#include "platform/data/DataError.hpp"
#include "platform/log/Logger.hpp"

namespace platform {

std::shared_ptr<const Picture> PictureLibrary::Find(std::string_view file) {
  if (auto found = pictures_.find(file); found != pictures_.end()) return found->second;
  std::shared_ptr<const Picture> picture;
  try {
    picture = ReadPicture(folder_, file);
  } catch (const DataError& e) {
    if (log_) log_->Error(std::string("picture ") + e.what());
  }
  // A null from a failed read is stored too, so later calls neither read the file nor log again.
  pictures_.emplace(std::string(file), picture);
  return picture;
}

}  // namespace platform
