/*
 * Drives a SceneSource piece by piece and keeps a finished load below full progress until
 * activation is allowed.
 */
#include "platform/engine/SceneLoad.hpp"

#include <algorithm>

namespace platform {

float SceneLoad::Progress() const {
  if (done_) return 1.0f;
  if (loaded_) return kLoadedProgress;
  // A source half way through reports 0.45 here.
  return std::clamp(source_->Progress(), 0.0f, 1.0f) * kLoadedProgress;
}

void SceneLoad::Advance(int steps, int64_t frame) {
  for (int i = 0; i < steps && !loaded_; ++i) loaded_ = source_->Step();
  if (!loaded_ || done_ || !allowSceneActivation) return;
  done_ = true;
  doneFrame_ = frame;
}

}  // namespace platform
