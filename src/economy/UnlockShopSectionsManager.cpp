/*
 * Opens clothing sections one at a time in the order of kClothingSlots. No position is stored: the
 * next section is found by looking for the first slot not yet unlocked, so setting a slot's flag
 * is what moves the sequence on.
 */
#include "economy/UnlockShopSectionsManager.hpp"

#include "core/GameData.hpp"
#include "core/save/ClothingSlot.hpp"
#include "platform/data/FieldRules.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void UnlockShopSectionsManager::Describe(platform::FieldBuilder<UnlockShopSectionsManager>& f) {
  using namespace platform::rules;
  f.Field("progressIncrements", &UnlockShopSectionsManager::progressIncrements, Each(AtLeast(0)))
      .Field("ProgressIncrementAfterReward", &UnlockShopSectionsManager::ProgressIncrementAfterReward,
             AtLeast(0))
      .Field("unlockAllAtStart", &UnlockShopSectionsManager::unlockAllAtStart)
      .Operation("UnlockNextSection", &UnlockShopSectionsManager::UnlockNextSection);
}

void UnlockShopSectionsManager::Start() {
  // Repeating this at each start is harmless, since the loop ends at once when no section is left.
  if (unlockAllAtStart) UnlockAllSections();
}

int UnlockShopSectionsManager::NextUnlockingSection() const {
  const ClothingState* clothes = Single<GameData>().saved.UserClothingState();
  const int count = static_cast<int>(kClothingSlots.size());
  // Without clothing data the answer is the same as when all is unlocked, so CanUnlockSections is
  // false.
  if (!clothes) return count;
  for (int i = 0; i < count; ++i) {
    if (!clothes->Item(kClothingSlots[static_cast<size_t>(i)]).UnlockedState) return i;
  }
  return count;
}

bool UnlockShopSectionsManager::CanUnlockSections() const {
  return NextUnlockingSection() < static_cast<int>(kClothingSlots.size());
}

float UnlockShopSectionsManager::ProgressIncrement() const {
  // The first section is always open: the second one uses the first entry.
  const int entry = NextUnlockingSection() - 1;
  // Gives 0 while slot 0 is still next (entry -1) and when the list is too short. With slot 2
  // next, entry 1 is used.
  if (entry < 0 || entry >= static_cast<int>(progressIncrements.size())) return 0.0f;
  return progressIncrements[static_cast<size_t>(entry)];
}

void UnlockShopSectionsManager::UnlockNextSection() {
  SavedProgress& saved = Single<GameData>().saved;
  // The progress and the clothing reach the disk as one change.
  auto batch = saved.Batch();
  // Reset before the check below, so progress returns to zero even when there is nothing left to
  // unlock.
  saved.SetSectionUnlockProgress(0.0f);
  ClothingState* clothes = saved.UserClothingState();
  if (!clothes || !CanUnlockSections()) return;
  clothes->Item(kClothingSlots[static_cast<size_t>(NextUnlockingSection())]).UnlockedState = true;
  saved.SaveClothes();
}

void UnlockShopSectionsManager::UnlockAllSections() {
  // This outer batch spans the ones opened by each UnlockNextSection call. Each pass sets one more
  // flag, which is what ends the loop.
  auto batch = Single<GameData>().saved.Batch();
  while (CanUnlockSections()) {
    GetEngine().Log().Info("Unlock All");
    UnlockNextSection();
  }
}

}  // namespace game
