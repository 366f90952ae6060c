/*
 * The engine drives the frame loop and the change of scenes. A frame advances the clocks, then the
 * pending load and posted calls, then physics, scripts, rendering and end-of-frame waits, in that
 * fixed order. A scene loaded in the background replaces the current one only after the frame has
 * ended. Engines may nest: each remembers the one before it and puts it back when destroyed.
 */
#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/physics/PhysicsScene.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

void Engine::MissingService(const char* typeName) {
  throw std::logic_error(std::string("the program provided no ") + typeName + " service");
}

namespace {
// The engine that is running; the game's single-instance lookups start here.
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : random_(config.seed), trace_(std::make_unique<Trace>()) {
  // Engines must be destroyed in the reverse order of their creation, or `current` would end up
  // pointing at one that is gone.
  previous_ = current;
  current = this;
  input_.SetScreenSize(config.screen);
  trace_->SetClock([this] { return TraceClockNow(); });
  scene_ = std::make_unique<Scene>(*this);
  physics_ = std::make_unique<PhysicsScene>(*scene_);
}

Engine::~Engine() {
  // The scene goes first, while physics, the services and `current` are still there for code that
  // runs as its objects are destroyed.
  scene_.reset();
  physics_.reset();
  services_.clear();
  logger_.AttachTrace(nullptr);
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

void Engine::SetTrace(std::unique_ptr<Trace> trace) {
  // A null argument gives an empty trace, so trace_ is never null. Each new trace needs the clock
  // set and the logger attached again.
  trace_ = trace ? std::move(trace) : std::make_unique<Trace>();
  trace_->SetClock([this] { return TraceClockNow(); });
  logger_.AttachTrace(trace_.get());
}

TraceClock Engine::TraceClockNow() const {
  // Events carry the real time at which their frame began, the clock the script's times are on.
  return TraceClock{time_.FrameCount(), time_.FrameStartRealTime()};
}

void Engine::LoadScene(int buildIndex) {
  auto source = Require<SceneCatalog>().Open(buildIndex);
  while (!source->Step()) {
  }
  // A background load still pending is dropped, or it would replace this scene at the end of a
  // later frame.
  pendingLoad_.reset();
  StartScene(buildIndex, *source);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  // One load is pending at a time: a further request, whatever its index, gets the one under way.
  if (pendingLoad_) return pendingLoad_;
  pendingLoad_ = std::make_shared<SceneLoad>(buildIndex, Require<SceneCatalog>().Open(buildIndex));
  return pendingLoad_;
}

void Engine::AdvanceLoad() {
  if (!pendingLoad_) return;
  // Pieces of work a frame: a load at high priority reads more while the current scene plays on.
  static constexpr int kStepsPerFrame[] = {1, 2, 4};
  // The priority's numeric value indexes the table, so it must stay within 0 to 2.
  pendingLoad_->Advance(kStepsPerFrame[static_cast<int>(loadPriority_)], time_.FrameCount());
}

void Engine::Post(double realDelay, std::function<void()> call) {
  // A negative delay counts as zero. At an uptime of 10, a delay of 2.5 is due at 12.5.
  posted_.push_back({uptime_ + std::max(0.0, realDelay), std::move(call)});
}

void Engine::RunPosted() {
  // Calls posted while these run wait for a later frame.
  std::vector<Posted> due;
  for (auto it = posted_.begin(); it != posted_.end();) {
    if (Time::Reached(uptime_, it->due)) {
      // Due calls are moved out before any runs, because a call may Post, and growing posted_
      // would invalidate the iterator. They run in the order posted, not by due time.
      due.push_back(std::move(*it));
      it = posted_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& posted : due) posted.call();
}

void Engine::ActivateLoadedScene() {
  // Moving the load out empties pendingLoad_ first, so code run by the new scene can request
  // another load.
  auto load = std::move(pendingLoad_);
  StartScene(load->BuildIndex(), load->Source());
}

void Engine::StartScene(int buildIndex, SceneSource& source) {
  // The new tree is taken before the old scene is destroyed, so a failure here leaves the old
  // scene standing.
  auto tree = source.TakeTree();
  scene_->DestroySceneObjects();
  // Restarted before the roots are instantiated, so new objects start on the new scene's clock.
  // uptime_ is not reset, so posted calls keep their delays across scenes.
  time_.Restart();
  activeScene_ = buildIndex;
  trace_->Event("scene", {{"name", source.Name()}, {"index", buildIndex}});
  scene_->InstantiateRoots(*tree);
}

void Engine::RunFrame(double realSeconds) {
  input_.BeginFrame();
  time_.BeginFrame(realSeconds);
  uptime_ += time_.RealTime() - time_.FrameStartRealTime();
  AdvanceLoad();
  RunPosted();
  // A frame may run no physics step or several, depending on the time that has built up.
  for (int steps = time_.TakePhysicsSteps(); steps > 0; --steps) RunPhysicsStep();
  scene_->RunStart();
  scene_->RunUpdate();
  scene_->Routines().RunFrameWaits();
  scene_->RunLateUpdate();
  if (render_) render_();
  scene_->Routines().BeginEndOfFrame();
  scene_->Routines().RunEndOfFrameWaits();
  scene_->RunEndOfFrame();
  const bool activate = pendingLoad_ && pendingLoad_->DueForActivation(time_.FrameCount());
  time_.EndFrame();
  if (activate) ActivateLoadedScene();
}

void Engine::RunPhysicsStep() {
  time_.BeginPhysicsStep();
  scene_->RunFixedUpdate();
  // Routines waiting for a physics step resume after the fixed updates but before the bodies are
  // stepped.
  scene_->Routines().RunPhysicsStepWaits();
  physics_->Step(time_.FixedDeltaTime());
  time_.EndPhysicsStep();
}

}  // namespace platform
