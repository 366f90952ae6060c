/*
 * Loads a scene in small steps so that the caller can show progress between them. The done_
 * counter selects each step's work: reading the file, loading one template, or building the tree.
 */
#include "app/TemplateSceneSource.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/data/JsonPrefetch.hpp"
#include "platform/data/TemplateLibrary.hpp"

namespace app {

bool TemplateSceneSource::Step() {
  if (done_ == 0) {
    json_ = templates_.ReadJson(file_);
    platform::CollectTemplateNames(json_, templateFiles_);
  } else if (done_ <= templateFiles_.size()) {
    // A broken template is reported by the build below, with the object that names it.
    try {
      // Step 0 read the file, hence the minus one: with 3 templates, steps 1 to 3 load them and
      // step 4 builds.
      templates_.Load(templateFiles_[done_ - 1]);
    } catch (const std::exception&) {
    }
  } else if (!tree_) {
    tree_ = templates_.BuildScene(json_, file_);
    json_ = nullptr;
  }
  // The step count is right only after step 0 has collected the names, so it is taken here, after
  // the work.
  done_ = std::min(done_ + 1, StepCount());
  return done_ == StepCount();
}

float TemplateSceneSource::Progress() const {
  if (done_ == 0) return 0.0f;
  return static_cast<float>(done_) / static_cast<float>(StepCount());
}

std::unique_ptr<platform::SceneSource> GameScenes::Open(int buildIndex) {
  static constexpr std::array<const char*, 2> kFiles = {kLoadingFile, kGameFile};
  if (buildIndex < 0 || buildIndex >= static_cast<int>(kFiles.size()))
    throw std::out_of_range("no scene has the build index " + std::to_string(buildIndex));
  return std::make_unique<TemplateSceneSource>(templates_, kFiles[static_cast<size_t>(buildIndex)]);
}

}  // namespace app
