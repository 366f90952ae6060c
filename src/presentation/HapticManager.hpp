#pragma once

#include "core/NotBuiltYet.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Scene.hpp"

namespace game {

// Stand-in for the vibration feedback. The operations are static, as their callers expect; they reach
// the scene's HapticManager and do nothing there (and say so once in the log).
class HapticManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "HapticManager";
  static void HapticTap() { Notice(); }
  static void HapticMedium() { Notice(); }
  static void HapticHeavy() { Notice(); }
  static void HapticLevelPassed() { Notice(); }
  static void HapticGameOver() { Notice(); }
  static void HapticSuperLight() { Notice(); }

 private:
  static void Notice() {
    if (!platform::Engine::HasCurrent()) return;
    if (auto* haptics = platform::Engine::Current().GetScene().Instance<HapticManager>())
      haptics->notice_.Say();
  }
  NotBuiltYet notice_{kTypeName};
};

}  // namespace game
