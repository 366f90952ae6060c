/*
 * Keeps the last known state of each screen by name and writes a trace event only when that state
 * changes. Callers with an engine at hand go through Of, the others through NoteCurrent, and both
 * end in Note.
 */
#include "progression/ScreenLog.hpp"

#include <memory>

#include "platform/engine/Engine.hpp"

namespace game {

void ScreenLog::Note(std::string_view name, bool open) {
  auto found = open_.find(name);
  const bool was = found != open_.end() && found->second;
  // Noting open, open, closed for one name writes two events; the second call stops here.
  if (was == open) return;
  open_[std::string(name)] = open;
  engine_.GetTrace().Event("screen", {{"name", name}, {"active", open}});
}

bool ScreenLog::IsOpen(std::string_view name) const {
  auto found = open_.find(name);
  return found != open_.end() && found->second;
}

ScreenLog& ScreenLog::Of(platform::Engine& engine) {
  if (auto* log = engine.Service<ScreenLog>()) return *log;
  auto made = std::make_shared<ScreenLog>(engine);
  engine.Provide<ScreenLog>(made);
  return *made;
}

void ScreenLog::NoteCurrent(std::string_view name, bool open) {
  if (!platform::Engine::HasCurrent()) return;
  Of(platform::Engine::Current()).Note(name, open);
}

}  // namespace game
