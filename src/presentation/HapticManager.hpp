#pragma once

#include "platform/audio/Haptics.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The phone's vibration feedback, through the engine's Haptics service, only while the player allows
// vibration in the settings. Reached as Single<HapticManager>().
class HapticManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "HapticManager";
  static void Describe(platform::FieldBuilder<HapticManager>& f);

  void HapticTap();          // light impact: buttons, leaving a near miss, hints
  void HapticMedium();       // medium impact: a throw, a catch, a purchase
  void HapticHeavy();        // heavy impact: an interception
  void HapticLevelPassed();  // success: a level passed, an unlock, a chest
  void HapticGameOver();     // failure: a point lost
  void HapticSuperLight();   // selection

 private:
  void Play(platform::HapticKind kind);
};

}  // namespace game
