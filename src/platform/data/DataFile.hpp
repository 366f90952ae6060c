#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The largest data file read: far above any file of the game's data.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{64} << 20;

// Checks that one file of the game's data can be read as ReadDataText would, without reading it,
// and answers its size: the same errors, except for one that only reading finds.
std::uintmax_t CheckDataFile(const std::filesystem::path& path, const std::string& name,
                             std::string_view missing);
// Reads one file of the game's data, whole. Only a regular file is read: a folder or a device that
// the data names is an error, not a crash or a read without end. Throws DataError beginning with
// "<name>: ": `missing` when there is no such file; otherwise when it is not a regular file, is
// larger than kMaxDataFileBytes or cannot be read.
std::string ReadDataText(const std::filesystem::path& path, const std::string& name,
                         std::string_view missing);
// The same for a JSON file; a text that is not valid JSON is a DataError too.
nlohmann::json ReadDataFile(const std::filesystem::path& path, const std::string& name,
                            std::string_view missing);

}  // namespace platform
