#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The clothing sections of the shop and the order they are unlocked in (body, shorts, T-shirt, boots,
// cap, gloves: the player's clothing slots), with the section progress each game and each rewarded
// video adds while one is still locked. A section is unlocked when the player's clothing item of that
// slot is on. Increments are fractions of the progress bar (0.25 is a quarter).
//
// On its first frame every section that is still closed is opened, so all six are open in play.
class UnlockShopSectionsManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "UnlockShopSectionsManager";
  static void Describe(platform::FieldBuilder<UnlockShopSectionsManager>& f);

  // The place in the unlock order of the first locked section; the section count when all are open.
  int NextUnlockingSection() const;
  bool CanUnlockSections() const;
  // The progress one game adds toward the next section; 0 when none is left.
  float ProgressIncrement() const;
  // Opens the next section (worn from now on, saved at once) and starts its progress from 0.
  void UnlockNextSection();
  // Opens every section that is still closed, in one save.
  void UnlockAllSections();

  // Progress per game while unlocking the 2nd to the 6th section.
  std::vector<float> progressIncrements{0.25f, 0.2f, 0.15f, 0.1f, 0.1f};
  float ProgressIncrementAfterReward = 0.1f;
  // Every section opens on the first frame; a design that earns sections one by one (through the
  // reward screen) turns this off.
  bool unlockAllAtStart = true;

 protected:
  void Start() override;
};

}  // namespace game
