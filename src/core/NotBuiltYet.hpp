#pragma once

#include <string>

#include "platform/engine/Engine.hpp"

namespace game {

// Carried by a component whose subsystem is not built yet: its operations do nothing and never make
// up a result, and the first call says so once in the log ("<Name> is not built yet").
class NotBuiltYet {
 public:
  explicit NotBuiltYet(const char* name) : name_(name) {}

  void Say() {
    if (said_ || !platform::Engine::HasCurrent()) return;
    said_ = true;
    platform::Engine::Current().Log().Info(std::string(name_) + " is not built yet");
  }
  bool Said() const { return said_; }

 private:
  const char* name_;
  bool said_ = false;
};

}  // namespace game
