#include "presentation/SlowMotionManager.hpp"

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Trace.hpp"

namespace game {

void SlowMotionManager::Pause() {
  if (paused_) return;
  platform::Time& time = GetEngine().GetTime();
  MatchState& match = Single<GameData>().match;
  paused_ = true;
  pausedScale_ = time.TimeScale();
  pausedStep_ = time.FixedDeltaTime();
  pausedCanAim_ = match.CanAim;
  time.SetTimeScale(0.0f);
  time.SetFixedDeltaTime(0.0f);
  match.CanAim = false;
  Report("Pause");
}

void SlowMotionManager::Resume() {
  if (!paused_) return;
  paused_ = false;
  platform::Time& time = GetEngine().GetTime();
  time.SetTimeScale(pausedScale_);
  time.SetFixedDeltaTime(pausedStep_);
  Single<GameData>().match.CanAim = pausedCanAim_;
  Report("Resume");
}

void SlowMotionManager::Report(const char* op) {
  platform::Engine& engine = GetEngine();
  const platform::Time& time = engine.GetTime();
  engine.GetTrace().Event("timescale", {{"op", op},
                                        {"scale", time.TimeScale()},
                                        {"step", time.FixedDeltaTime()},
                                        {"canAim", Single<GameData>().match.CanAim}});
}

}  // namespace game
