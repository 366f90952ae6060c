#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneLoad.hpp"
#include "platform/engine/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Logger.hpp"
#include "platform/log/Trace.hpp"
#include "platform/random/Random.hpp"

namespace platform {

class Scene;
class PhysicsScene;

// The frame pacing the game asked for; the window front end follows it.
struct FrameSettings {
  int targetFrameRate = -1;  // frames per second; -1 for the platform's own pace
  int vSyncCount = 1;        // 0: no vertical sync; 1: every refresh; -1: adaptive (late frames tear)
};

struct EngineConfig {
  uint64_t seed = 1;
  glm::ivec2 screen{540, 960};
};

// Owns the clocks, the scene, physics, input, the random source, the log and the trace, and runs one
// frame at a time: input snapshot → physics steps (FixedUpdate, routines waiting for the step, the
// world's step, contacts and triggers) → Start of new components → Update, due routines and delayed
// calls → LateUpdate → render → end-of-frame routines and deferred destruction.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine: the single-instance lookups of the game go through it.
  static Engine& Current();
  static bool HasCurrent();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scene& GetScene() { return *scene_; }
  PhysicsScene& Physics() { return *physics_; }
  Input& GetInput() { return input_; }
  Random& GetRandom() { return random_; }
  Logger& Log() { return logger_; }
  Trace& GetTrace() { return *trace_; }
  // Replaces the trace sink (the default one is disabled); the log follows it.
  void SetTrace(std::unique_ptr<Trace> trace);

  // Engine-wide services (storage, audio, the animation library, the ad framework, ...) provided by
  // whoever assembles the program; Service<T>() is null until one is provided.
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }
  template <class T>
  T* Service() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
  }
  // A service the program must provide: throws std::logic_error naming it when there is none.
  template <class T>
  T& Require() const {
    if (T* found = Service<T>()) return *found;
    MissingService(typeid(T).name());
  }

  // --- Scenes, by the build index of the SceneCatalog the program provided.
  // Replaces the current scene with scene `buildIndex` at once.
  void LoadScene(int buildIndex);
  // Starts loading scene `buildIndex` in the background, a few pieces a frame, while the current
  // scene runs; the engine switches to it once the load is done (see SceneLoad). A second request
  // while one is loading returns the load already running.
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  void SetBackgroundLoadingPriority(LoadPriority priority) { loadPriority_ = priority; }
  // The build index of the scene that runs now; -1 before the first.
  int ActiveSceneIndex() const { return activeScene_; }
  bool SceneLoadPending() const { return pendingLoad_ != nullptr; }

  // Calls `call` on the main thread `realDelay` seconds from now (at the start of a frame, before the
  // physics; 0: the next frame). Services answer their callers this way.
  void Post(double realDelay, std::function<void()> call);

  FrameSettings& GetFrameSettings() { return frameSettings_; }
  // Real seconds since the engine started, across scene switches (each scene restarts its clocks).
  double Uptime() const { return uptime_; }

  // Called between LateUpdate and the end-of-frame routines.
  void SetRenderHook(std::function<void()> render) { render_ = std::move(render); }

  void RunFrame(double realSeconds);

  // The game asks the program to end (its quit button); the driver stops after the current frame and
  // the program exits with status 0.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

 private:
  [[noreturn]] static void MissingService(const char* typeName);
  void RunPhysicsStep();
  TraceClock TraceClockNow() const;
  void AdvanceLoad();
  void RunPosted();
  void ActivateLoadedScene();
  void StartScene(int buildIndex, SceneSource& source);

  Time time_;
  Input input_;
  Random random_;
  Logger logger_;
  std::unique_ptr<Trace> trace_;
  std::unique_ptr<PhysicsScene> physics_;
  std::unique_ptr<Scene> scene_;
  std::function<void()> render_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  Engine* previous_ = nullptr;
  bool quitRequested_ = false;
  std::shared_ptr<SceneLoad> pendingLoad_;
  LoadPriority loadPriority_ = LoadPriority::Normal;
  int activeScene_ = -1;
  FrameSettings frameSettings_;
  double uptime_ = 0.0;
  struct Posted {
    double due;
    std::function<void()> call;
  };
  std::vector<Posted> posted_;
};

}  // namespace platform
