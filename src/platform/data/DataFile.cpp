/*
 * Reads a data file in three layers: CheckDataFile vets the path and gives the size, ReadDataText
 * reads that many bytes, and ReadDataFile parses them as JSON.
 */
#include "platform/data/DataFile.hpp"

#include <fstream>
#include <system_error>

#include "platform/data/DataError.hpp"

namespace platform {

std::uintmax_t CheckDataFile(const std::filesystem::path& path, const std::string& name,
                             std::string_view missing) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) throw DataError(name + ": " + std::string(missing));
  if (!std::filesystem::is_regular_file(status))
    throw DataError(name + ": " + path.string() + " is not a file (a folder or a device)");
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw DataError(name + ": cannot read " + path.string());
  // A file of exactly kMaxDataFileBytes still passes.
  if (size > kMaxDataFileBytes)
    throw DataError(name + ": " + path.string() + " is too large for a data file");
  return size;
}

std::string ReadDataText(const std::filesystem::path& path, const std::string& name,
                         std::string_view missing) {
  std::string text(static_cast<size_t>(CheckDataFile(path, name, missing)), '\0');
  // Binary mode keeps the bytes read equal to the size on disk, where a text mode that converts
  // line ends could fall short of it.
  std::ifstream in(path, std::ios::binary);
  // A file that has shrunk since its size was taken fails here. An empty one reads as an empty
  // text, which the JSON parser then refuses.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw DataError(name + ": cannot read " + path.string());
  return text;
}

nlohmann::json ReadDataFile(const std::filesystem::path& path, const std::string& name,
                            std::string_view missing) {
  const std::string text = ReadDataText(path, name, missing);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(name + ": not valid JSON: " + e.what());
  }
}

}  // namespace platform
