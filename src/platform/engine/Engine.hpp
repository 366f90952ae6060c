#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Logger.hpp"
#include "platform/log/Trace.hpp"
#include "platform/random/Random.hpp"

namespace platform {

class Scene;
class PhysicsScene;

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
};

}  // namespace platform
