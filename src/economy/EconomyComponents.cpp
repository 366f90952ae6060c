/*
 * Hands the component classes of the economy folder to the registry in a single pass, one Register
 * call a class and nothing else. The function keeps no state and looks nothing up; the registry
 * passed in is the one thing it changes. Register takes the class as a template argument, so the
 * headers are included here in full, while callers get by with the forward declaration of the
 * registry in the function's own header.
 */
#include "economy/EconomyComponents.hpp"

#include "economy/AddKeyAnimationU.hpp"
#include "economy/AttentionMark.hpp"
#include "economy/ChestRoomProcessor.hpp"
#include "economy/ChestRoomUI.hpp"
#include "economy/ChestUI.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/ClothingInGame.hpp"
#include "economy/EarnedMoneyUI.hpp"
#include "economy/FlyingKeyAnimation.hpp"
#include "economy/Key.hpp"
#include "economy/KeysBar.hpp"
#include "economy/MoneyEarnSplash.hpp"
#include "economy/MoneyUI.hpp"
#include "economy/NeedMoneyUI.hpp"
#include "economy/RewardScreenUI.hpp"
#include "economy/ShopScreenUI.hpp"
#include "economy/UI_GetMoneyShop.hpp"
#include "economy/UI_ShopItemButton.hpp"
#include "economy/UI_ShopScreen.hpp"
#include "economy/UI_ShopSectionButton.hpp"
#include "economy/UI_ShopSectionUnlockCondition.hpp"
#include "economy/UI_UnlockRandomShopButton.hpp"
#include "economy/UnlockItemParticle.hpp"
#include "economy/UnlockShopSectionsManager.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace game {

void RegisterEconomyComponents(platform::ComponentRegistry& registry) {
  // A new class needs two edits in this file: its include above, unless a header already listed
  // declares it, and its line here.
  registry.Register<MoneyUI>();
  // MoneyUIHelper is declared in MoneyUI.hpp beside MoneyUI, so it has no include of its own.
  registry.Register<MoneyUIHelper>();
  registry.Register<EarnedMoneyUI>();
  registry.Register<MoneyEarnSplash>();
  registry.Register<NeedMoneyUI>();
  registry.Register<Key>();
  registry.Register<KeysBar>();
  registry.Register<FlyingKeyAnimation>();
  registry.Register<AddKeyAnimationU>();
  registry.Register<ChestRoomUI>();
  registry.Register<ChestUI>();
  registry.Register<ChestRoomProcessor>();
  registry.Register<ShopScreenUI>();
  registry.Register<AttentionMark>();
  registry.Register<UI_ShopScreen>();
  registry.Register<UI_ShopSectionButton>();
  registry.Register<UI_ShopItemButton>();
  registry.Register<UI_UnlockRandomShopButton>();
  registry.Register<UI_ShopSectionUnlockCondition>();
  registry.Register<UnlockItemParticle>();
  registry.Register<RewardScreenUI>();
  registry.Register<UI_GetMoneyShop>();
  registry.Register<ClothColorManager>();
  registry.Register<ClothingInGame>();
  registry.Register<UnlockShopSectionsManager>();
}

}  // namespace game
