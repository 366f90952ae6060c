#include "presentation/PresentationComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/FeverGainUI.hpp"
#include "presentation/FlashUI.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "presentation/SlowMotionManager.hpp"

namespace game {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameCamera>();
  registry.Register<SlowMotionManager>();
  registry.Register<FeverGainUI>();
  registry.Register<AudioManager>();
  registry.Register<HapticManager>();
  registry.Register<FlashUI>();
}

}  // namespace game
