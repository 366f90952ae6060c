// The save reader on hostile files. The first byte picks the file (USER_DATA or one of the twelve
// clothing items), the rest is its text. Whatever it holds, the load ends with a record on disk that
// the next start reads back without a single problem, and nothing escapes as an exception.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/save/FileSaveStore.hpp"
#include "platform/log/Logger.hpp"
#include "platform/storage/Storage.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 13> kKeys = {"USER_DATA", "uBody",   "uShorts", "uTShirt", "uBoots",
                                               "uCap",      "uGloves", "oBody",   "oShorts", "oTShirt",
                                               "oBoots",    "oCap",    "oGloves"};

// A data folder of this process's own, in memory where the machine has one (writes are synced).
class Folder {
 public:
  Folder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    root_ = base / ("throwline-fuzz-save-" + std::to_string(::getpid()));
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "save reader: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  if (size == 0) return 0;
  std::error_code ec;
  fs::remove_all(folder.Root(), ec);
  fs::create_directories(folder.Root() / "data");
  const std::string key = kKeys[data[0] % kKeys.size()];
  std::ofstream(folder.Root() / "data" / (key + ".json"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

  platform::Storage storage(folder.Root());
  platform::Logger log;
  game::FileSaveStore first(storage, nullptr, &log);
  if (!first.Read()) Fail("the first load gave no record");
  if (!first.LastLoad().written) Fail("the first load did not write the record");

  game::FileSaveStore next(storage, nullptr, &log);
  next.Read();
  if (!next.LastLoad().problems.empty())
    Fail("the record written by a load is damaged: " + next.LastLoad().problems[0]);
  return 0;
}
