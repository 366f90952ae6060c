#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/engine/SceneLoad.hpp"

namespace platform {
class TemplateLibrary;
}

namespace app {

// A scene file of the data folder, read a piece a step: the file itself, then each template it
// names (loaded into the library's cache), then the tree built from them.
class TemplateSceneSource : public platform::SceneSource {
 public:
  TemplateSceneSource(platform::TemplateLibrary& templates, std::string file)
      : templates_(templates), file_(std::move(file)) {}

  std::string Name() const override { return file_; }
  bool Step() override;
  float Progress() const override;
  std::shared_ptr<platform::Object> TakeTree() override { return std::move(tree_); }

 private:
  // Steps: the file, its templates, the build.
  size_t StepCount() const { return templateFiles_.size() + 2; }

  platform::TemplateLibrary& templates_;
  std::string file_;
  platform::Json json_;
  std::vector<std::string> templateFiles_;
  size_t done_ = 0;
  std::shared_ptr<platform::Object> tree_;
};

// The program's scenes: the loading scene (build index 0) and the game scene (1).
class GameScenes : public platform::SceneCatalog {
 public:
  explicit GameScenes(platform::TemplateLibrary& templates) : templates_(templates) {}
  std::unique_ptr<platform::SceneSource> Open(int buildIndex) override;

  static constexpr int kLoading = 0;
  static constexpr int kGame = 1;
  static constexpr const char* kLoadingFile = "loading.json";
  static constexpr const char* kGameFile = "scene.json";
  // Frames the loading scene may take before a run gives up on it (a minute at 60 frames a second).
  static constexpr int kMaxLoadingFrames = 3600;

 private:
  platform::TemplateLibrary& templates_;
};

}  // namespace app
