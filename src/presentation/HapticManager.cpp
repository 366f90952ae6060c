/*
 * Turns named feedback calls into one of six haptic kinds and sends them through a single gate,
 * Play. Describe publishes the same six calls as operations under their own names.
 */
#include "presentation/HapticManager.hpp"

#include "core/GameData.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void HapticManager::Describe(platform::FieldBuilder<HapticManager>& f) {
  using H = HapticManager;
  f.Operation("HapticTap", &H::HapticTap)
      .Operation("HapticMedium", &H::HapticMedium)
      .Operation("HapticHeavy", &H::HapticHeavy)
      .Operation("HapticLevelPassed", &H::HapticLevelPassed)
      .Operation("HapticGameOver", &H::HapticGameOver)
      .Operation("HapticSuperLight", &H::HapticSuperLight);
}

void HapticManager::Play(platform::HapticKind kind) {
  // The setting is read on each call, so switching vibration off or on takes effect with the next
  // haptic. Without a Haptics service the request is dropped silently, so callers need no check of
  // their own.
  if (!Single<GameData>().saved.Vibration()) return;
  if (platform::Haptics* haptics = GetEngine().Service<platform::Haptics>()) haptics->Play(kind);
}

void HapticManager::HapticTap() {
  Play(platform::HapticKind::Light);
}
void HapticManager::HapticMedium() {
  Play(platform::HapticKind::Medium);
}
void HapticManager::HapticHeavy() {
  Play(platform::HapticKind::Heavy);
}
void HapticManager::HapticLevelPassed() {
  Play(platform::HapticKind::Success);
}
void HapticManager::HapticGameOver() {
  Play(platform::HapticKind::Failure);
}
void HapticManager::HapticSuperLight() {
  Play(platform::HapticKind::Selection);
}

}  // namespace game
