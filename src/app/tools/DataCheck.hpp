#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// What a check of a data folder found.
struct DataCheckReport {
  int files = 0;                    // JSON files read
  std::vector<std::string> errors;  // each "file: object path: field: what is wrong"
};

// Reads and checks every asset of the data folder `folder` with the checks the game makes, when it
// starts or when it first uses a template that a field names, without stopping at the first error: every JSON file is parsed, the scene is built (with
// each template it names, field by field), every template file is loaded even when nothing names it,
// every other scene file (the loading scene) is built, and the game scene's first frame runs, so that the components' own checks run too. Nothing is written.
DataCheckReport CheckData(const std::filesystem::path& folder);

// `throwline --check-data [DIR]`: prints each error and exits 1 if there is any, otherwise prints a
// one-line summary and exits 0.
int RunDataCheck(const std::filesystem::path& folder, std::ostream& out);

}  // namespace app
