/*
 * Hands twelve component types to the registry, one Register call each. The calls share nothing
 * but the registry, and none uses the result of another. Registration goes by type, so a class
 * added here must have its header included above, where the full definition is visible, since a
 * forward declaration is not enough for the template.
 */
#include "presentation/PresentationComponents.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "presentation/AnimatorPose.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/FeverFireTrailOnboarding.hpp"
#include "presentation/FeverGainUI.hpp"
#include "presentation/Flash.hpp"
#include "presentation/FlashUI.hpp"
#include "presentation/GameCamera.hpp"
#include "presentation/HapticManager.hpp"
#include "presentation/PerfectWord.hpp"
#include "presentation/ScoreText.hpp"
#include "presentation/SlowMotionManager.hpp"
#include "presentation/Smile.hpp"

namespace game {

void RegisterPresentationComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameCamera>();
  registry.Register<SlowMotionManager>();
  registry.Register<FeverGainUI>();
  registry.Register<FeverFireTrailOnboarding>();
  registry.Register<AnimatorPose>();
  registry.Register<AudioManager>();
  registry.Register<HapticManager>();
  registry.Register<FlashUI>();
  registry.Register<Flash>();
  registry.Register<PerfectWord>();
  registry.Register<ScoreText>();
  registry.Register<Smile>();
}

}  // namespace game
