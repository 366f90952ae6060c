#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;

// A scene's data, read a piece at a time: each Step() does one piece of the work (a file read and
// checked, a template loaded) and the last one builds the tree of objects the scene starts with.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The scene's name as the trace shows it (its file).
  virtual std::string Name() const = 0;
  // Does the next piece of work; true once the tree is built. Throws DataError on broken data.
  virtual bool Step() = 0;
  // How much of the work is done, from 0 to 1.
  virtual float Progress() const = 0;
  // The built tree: its children become the scene's roots. Valid once Step() returned true.
  virtual std::shared_ptr<Object> TakeTree() = 0;
};

// The scenes of the program by build index (the loading scene is 0), as the assembly provided them.
class SceneCatalog {
 public:
  virtual ~SceneCatalog() = default;
  // Throws std::out_of_range for an index the program has no scene for.
  virtual std::unique_ptr<SceneSource> Open(int buildIndex) = 0;
};

// How much of each frame a background load may take.
enum class LoadPriority { Low, Normal, High };

// A scene loading in the background while the current one runs. Its progress climbs to 0.9 while
// the data is read; it stays there until activation is allowed; then, at the start of the next frame,
// it reaches 1 and is done. The engine switches to the new scene at the end of the frame after that,
// so that whatever showed the progress can show it full for one frame.
//
//   auto load = engine.LoadSceneAsync(1);
//   load->allowSceneActivation = false;
//   ... every frame: bar = load->Progress() / 0.9; when far enough: load->allowSceneActivation = true;
class SceneLoad {
 public:
  SceneLoad(int buildIndex, std::unique_ptr<SceneSource> source)
      : buildIndex_(buildIndex), source_(std::move(source)) {}

  bool allowSceneActivation = true;

  int BuildIndex() const { return buildIndex_; }
  // 0 to 0.9 while loading, 0.9 once loaded and held, 1 when done.
  float Progress() const;
  bool IsDone() const { return done_; }

  // Engine side, once a frame before the physics: `steps` pieces of work, or the step to done.
  void Advance(int steps, int64_t frame);
  // Whether the engine switches to the scene at the end of frame `frame`.
  bool DueForActivation(int64_t frame) const { return done_ && frame > doneFrame_; }
  SceneSource& Source() { return *source_; }

  // What Progress() reports once the data is in and activation is held.
  static constexpr float kLoadedProgress = 0.9f;

 private:
  int buildIndex_;
  std::unique_ptr<SceneSource> source_;
  bool loaded_ = false;
  bool done_ = false;
  int64_t doneFrame_ = 0;
};

}  // namespace platform
