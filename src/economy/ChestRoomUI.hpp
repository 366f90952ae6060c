#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace platform {
class Object;
}

namespace game {

class EarnedMoneyUI;

// The chest room's pages: the entrance the end screen opens after a league final, then the page of
// chests (whose ChestRoomProcessor hides the treasure as it comes up). While the room is open the end
// screen's earned-money label is hidden. Opening and closing show in the trace as the "ChestRoom"
// screen, the chest page as "ChestRoomChests".
class ChestRoomUI : public platform::Component {
 public:
  static constexpr const char* kTypeName = "ChestRoomUI";
  static void Describe(platform::FieldBuilder<ChestRoomUI>& f);

  void Activate(bool enable);
  void ActivateEntrance(bool enable);
  void GoToChests();
  // Leaves the room (its no-thanks and next-game buttons).
  void DeacivateTab();
  bool IsOpen() const;

  platform::Ref<platform::Object> chestRoomTab;
  platform::Ref<platform::Object> chestRoomBack;
  platform::Ref<platform::Object> chestRoomEntrance;
  platform::Ref<platform::Object> chestRoomUnlock;
  platform::Ref<EarnedMoneyUI> earnedMoneyUI;

 private:
  void FlashScreen();
  void ShowChests(bool show);
};

}  // namespace game
