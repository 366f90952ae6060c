#include "app/tools/DataCheck.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/GameServices.hpp"
#include "core/SaveStore.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TemplateLibrary.hpp"
#include "platform/engine/Engine.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

// The JSON files of the folder, relative to it, in a stable order.
std::vector<std::string> JsonFiles(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(fs::relative(it->path(), folder, error).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A file that reads as an object tree: only the keys an object may have, and something to build.
bool LooksLikeTemplate(const nlohmann::json& json) {
  static const std::vector<std::string> kObjectKeys = {"name",  "tag",      "active",     "position", "rotation",
                                                       "scale", "template", "components", "children"};
  if (!json.is_object() || json.contains("objects")) return false;
  for (auto& [key, value] : json.items())
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) return false;
  return json.contains("components") || json.contains("children") || json.contains("template");
}

bool LooksLikeScene(const nlohmann::json& json) {
  return json.is_object() && json.contains("objects") && json["objects"].is_array();
}

class Checker {
 public:
  explicit Checker(const fs::path& folder) : folder_(folder) {}

  DataCheckReport Run() {
    std::vector<std::string> templates, scenes;
    for (const std::string& file : JsonFiles(folder_)) {
      ++report_.files;
      auto json = Parse(file);
      if (json && LooksLikeTemplate(*json)) templates.push_back(file);
      if (json && LooksLikeScene(*json) && file != "scene.json") scenes.push_back(file);
    }
    platform::Engine engine;
    Guard([&] { Provide(engine); });
    platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    platform::TemplateLibrary library(folder_, registry);
    library.CollectErrors([this](const platform::DataError& e) { Add(e.what()); });
    Guard([&] { LoadGameScene(engine, library); });
    for (const std::string& file : templates) Guard([&] { library.Load(file); });
    // The other scenes (the loading scene) are built too, field by field, but not started.
    for (const std::string& file : scenes) Guard([&] { library.BuildScene(library.ReadJson(file), file); });
    // The components' own checks: those made when they wake ran with the scene, the rest on the
    // first frame.
    Guard([&] { engine.RunFrame(platform::Engine::kHeadlessFrameSeconds); });
    return std::move(report_);
  }

 private:
  std::optional<nlohmann::json> Parse(const std::string& file) {
    std::ifstream in(folder_ / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
      Add(file + ": not valid JSON: " + e.what());
      return std::nullopt;
    }
  }

  // The services the program provides, with the save kept in memory so that nothing is written.
  void Provide(platform::Engine& engine) {
    ServiceSettings settings;
    settings.assets = folder_;
    settings.language = "English";
    ProvideGameServices(engine, settings);
    engine.Provide<game::SaveStore>(std::make_shared<game::MemorySaveStore>());
  }

  template <class F>
  void Guard(F&& step) {
    try {
      step();
    } catch (const platform::DataError& e) {
      Add(e.what());
    } catch (const std::exception& e) {
      Add(std::string("the game could not start on this data: ") + e.what());
    }
  }

  // Each error once: a broken file that others name is reported where it is broken, not again at
  // every field that names it.
  void Add(std::string error) {
    for (const std::string& known : report_.errors) {
      if (error.size() >= known.size() && error.compare(error.size() - known.size(), known.size(), known) == 0)
        return;
    }
    report_.errors.push_back(std::move(error));
  }

  fs::path folder_;
  DataCheckReport report_;
};

}  // namespace

DataCheckReport CheckData(const fs::path& folder) { return Checker(folder).Run(); }

int RunDataCheck(const fs::path& folder, std::ostream& out) {
  std::error_code error;
  if (!fs::is_regular_file(folder / "scene.json", error)) {
    out << folder.string() << ": no game data here (scene.json is missing)\n";
    return 1;
  }
  const DataCheckReport report = CheckData(folder);
  for (const std::string& e : report.errors) out << e << "\n";
  if (!report.errors.empty()) {
    out << folder.string() << ": " << report.errors.size() << (report.errors.size() == 1 ? " error" : " errors")
        << " in " << report.files << " files\n";
    return 1;
  }
  out << folder.string() << ": " << report.files << " files checked, no errors\n";
  return 0;
}

}  // namespace app
