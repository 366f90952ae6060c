#include "platform/engine/Engine.hpp"

#include <stdexcept>

#include "platform/physics/PhysicsScene.hpp"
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
  previous_ = current;
  current = this;
  input_.SetScreenSize(config.screen);
  trace_->SetClock([this] { return TraceClockNow(); });
  scene_ = std::make_unique<Scene>(*this);
  physics_ = std::make_unique<PhysicsScene>(*scene_);
}

Engine::~Engine() {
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
  trace_ = trace ? std::move(trace) : std::make_unique<Trace>();
  trace_->SetClock([this] { return TraceClockNow(); });
  logger_.AttachTrace(trace_.get());
}

TraceClock Engine::TraceClockNow() const {
  // Events carry the real time at which their frame began, the clock the script's times are on.
  return TraceClock{time_.FrameCount(), time_.FrameStartRealTime()};
}

void Engine::RunFrame(double realSeconds) {
  input_.BeginFrame();
  time_.BeginFrame(realSeconds);
  for (int steps = time_.TakePhysicsSteps(); steps > 0; --steps) RunPhysicsStep();
  scene_->RunStart();
  scene_->RunUpdate();
  scene_->Routines().RunFrameWaits();
  scene_->RunLateUpdate();
  if (render_) render_();
  scene_->Routines().BeginEndOfFrame();
  scene_->Routines().RunEndOfFrameWaits();
  scene_->RunEndOfFrame();
  time_.EndFrame();
}

void Engine::RunPhysicsStep() {
  time_.BeginPhysicsStep();
  scene_->RunFixedUpdate();
  scene_->Routines().RunPhysicsStepWaits();
  physics_->Step(time_.FixedDeltaTime());
  time_.EndPhysicsStep();
}

}  // namespace platform
