// How the clothing states dress the figures: the pieces shown per part, the extra heads per body
// colour, the two teams' materials and flag colours, the team on the field, and the disc skin on a
// disc in play.

#include <gtest/gtest.h>

#include <ostream>

#include "ShopWorld.hpp"
#include "core/GameData.hpp"
#include "economy/ClothColorManager.hpp"
#include "economy/ClothingInGame.hpp"
#include "environment/ColorsManager.hpp"
#include "field/Frisbee.hpp"
#include "field/Level.hpp"
#include "field/Stickman.hpp"
#include "field/Zone.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/UiBinding.hpp"

namespace {

using namespace shop_test;
using game::ClothingSlot;
using game::ClothingState;

// The puppet of the clothing shop: a figure with every piece and a head anchor, off screen.
game::ClothingInGame& Puppet(ShopWorld& world) {
  // The reference points into the scene that the world owns, so it is valid only while that
  // ShopWorld is alive.
  return *world.Find("GameCamera/ShopPuppet")->GetComponent<game::ClothingInGame>();
}

// One state to give a single part, and whether its piece should then be visible. Being unlocked
// and having an index other than 0 are both needed, so the four cases cover the four combinations
// of the two.
struct PieceCase {
  const char* name;
  bool unlocked;
  int index;
  bool shown;
};

// Tests list their case by name.
inline void PrintTo(const PieceCase& c, std::ostream* os) {
  *os << c.name;
}

class OutfitPieces : public testing::TestWithParam<PieceCase> {};

TEST_P(OutfitPieces, AreShownExactlyWhenTheirPartIsWornAndNotItemZero) {
  ShopWorld world;
  const PieceCase c = GetParam();
  game::ClothingInGame& puppet = Puppet(world);
  // The same puppet is dressed for each slot in turn without a reset, so an update must also hide
  // the piece that the previous slot left showing. Body is not in the list because its index
  // selects a head, which OutfitHeads covers.
  for (ClothingSlot slot : {ClothingSlot::Shorts, ClothingSlot::TShirt, ClothingSlot::Boots,
                            ClothingSlot::Cap, ClothingSlot::Gloves}) {
    // A fresh state per slot leaves the other four parts at their defaults, which the check below
    // expects to show nothing.
    ClothingState state(false);
    state.Item(slot).UnlockedState = c.unlocked;
    state.Item(slot).ItemIndex = c.index;
    puppet.UpdateClothing(state);
    for (auto [other, piece] :
         {std::pair{ClothingSlot::Shorts, "Shorts"}, std::pair{ClothingSlot::TShirt, "TShirt"},
          std::pair{ClothingSlot::Boots, "Boots"}, std::pair{ClothingSlot::Cap, "Cap"},
          std::pair{ClothingSlot::Gloves, "Gloves"}}) {
      const bool shown = world.Find(std::string("GameCamera/ShopPuppet/Clothes/") + piece)->ActiveSelf();
      // With WornColour3 on the Cap slot, Cap must be active and the other four hidden. In the
      // remaining three cases c.shown is false, so the five pieces must all be hidden.
      EXPECT_EQ(shown, other == slot && c.shown) << piece;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, OutfitPieces,
                         testing::Values(PieceCase{"WornColour3", true, 3, true},
                                         PieceCase{"WornItemZero", true, 0, false},
                                         PieceCase{"NotWornColour3", false, 3, false},
                                         PieceCase{"NotWornItemZero", false, 0, false}),
                         [](const testing::TestParamInfo<PieceCase>& info) {
                           // The name becomes part of the test's name, so it has to be unique in
                           // the suite and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(OutfitHeads, AreBuiltOncePerBodyColourReplacedOnAChangeAndRemovedForNone) {
  ShopWorld world;
  game::ClothingInGame& puppet = Puppet(world);
  const game::HeadTable& heads = world.engine.GetScene().Instance<game::ClothColorManager>()->Heads();
  // The steps below rely on index 0 having no head and on 1 and 3 having one. These asserts stop
  // the test here if the head data changes.
  ASSERT_EQ(heads.HeadFor(0), nullptr);
  ASSERT_NE(heads.HeadFor(1), nullptr);
  ASSERT_NE(heads.HeadFor(3), nullptr);
  auto withBody = [](int index) {
    ClothingState state(false);
    state.Body.ItemIndex = index;
    return state;
  };
  platform::Object* anchor = world.Find("GameCamera/ShopPuppet/Head");

  puppet.UpdateClothing(withBody(1));
  platform::Object* first = puppet.CurrentHead();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTransform().Parent(), &anchor->GetTransform());
  EXPECT_EQ(first->Name(), heads.HeadFor(1)->Prototype().Name());
  puppet.UpdateClothing(withBody(1));
  // Comparing pointers, not names, catches a rebuild: a new copy of the same head would carry the
  // same name.
  EXPECT_EQ(puppet.CurrentHead(), first) << "the same body colour keeps its head";

  puppet.UpdateClothing(withBody(3));
  // A frame runs before the children are counted, so a removal that waits for the end of the frame
  // has happened by then. Without a removal the anchor would hold two heads.
  world.Frames(1);
  ASSERT_NE(puppet.CurrentHead(), nullptr);
  EXPECT_EQ(puppet.CurrentHead()->Name(), heads.HeadFor(3)->Prototype().Name());
  EXPECT_EQ(anchor->Children().size(), 1u) << "the old head is gone";

  puppet.UpdateClothing(withBody(0));
  world.Frames(1);
  EXPECT_EQ(puppet.CurrentHead(), nullptr);
  // Index 0 stands for no head, so both the object and the remembered index have to be cleared.
  EXPECT_EQ(puppet.CurrentHeadIndex(), 0);
  EXPECT_EQ(anchor->Children().size(), 0u);
}

TEST(TeamColours, ComeFromEachSidesSetsAndTheOpponentsBodyFromThePlayers) {
  ShopWorld world;
  auto& colours = *world.engine.GetScene().Instance<game::ClothColorManager>();
  ClothingState& player = *world.Data().saved.UserClothingState();
  ClothingState& opponents = *world.Data().saved.OpponentClothingState();
  // Each part gets a different index, so a colour taken from the wrong part's index does not pass
  // by having the same set.
  player.Body.ItemIndex = 2;
  player.Boots.ItemIndex = 4;
  opponents.Body.ItemIndex = 5;
  opponents.Shorts.ItemIndex = 6;
  colours.UpdateColors();
  EXPECT_EQ(colours.playerBody->color, colours.colorContainers[2].bodyColor);
  EXPECT_EQ(colours.playerBoots.at(0)->color, colours.colorContainers[4].colors[0]);
  EXPECT_EQ(colours.opponentShorts.at(0)->color, colours.opponentColorContainers[6].colors[0]);
  // The opponents' body index 5 is looked up in two tables: the body colour comes from
  // colorContainers, while the flag colours below come from opponentColorContainers.
  EXPECT_EQ(colours.opponentBody->color, colours.colorContainers[5].bodyColor) << "from the player's sets";
  EXPECT_EQ(colours.PlayerFlagColor(), colours.colorContainers[2].flagColor);
  EXPECT_EQ(colours.PlayerFlagTextColor(), colours.colorContainers[2].flagTextColor);
  EXPECT_EQ(colours.OpponentFlagColor(), colours.opponentColorContainers[5].flagColor);
  EXPECT_EQ(colours.OpponentFlagTextColor(), colours.opponentColorContainers[5].flagTextColor);

  // An index from a save that the sets do not reach falls back to the first set.
  player.Body.ItemIndex = 400;
  // The body material showed set 2 after the first update, so finding set 0 here proves that the
  // index 400 was handled and the old colour was not just left in place.
  colours.UpdateColorsPlayer();
  EXPECT_EQ(colours.playerBody->color, colours.colorContainers[0].bodyColor);
}

// After the shop, both teams on the field wear what their clothing states say.
TEST(TeamColours, TheFiguresOnTheFieldAreReDressedWhenTheShopCloses) {
  // The save has no money and both items are already unlocked, so pressing them in the shop wears
  // them without a purchase.
  ShopWorld world(Save(0, [](game::UserData& d) {
    game::ClothingState& clothes = PlayerClothes(d);
    clothes.TShirt.Unlock(4);
    clothes.Cap.Unlock(2);
  }));
  world.Press("ShopButtonPressed");
  world.PressTab(ShopSection::TShirt);
  world.PressItem(ShopSection::TShirt, 4);
  world.PressTab(ShopSection::Cap);
  world.PressItem(ShopSection::Cap, 2);
  world.Press("CloseShopButtonPressed");
  int team = 0, opponents = 0;
  for (const auto& zone : world.Data().CurrentLevel()->Zones()) {
    for (game::Stickman* figure : zone.Get()->GetObject().GetComponentsInChildren<game::Stickman>(true)) {
      const std::string clothes = platform::ObjectPath(figure->GetObject()) + "/Clothes/";
      auto shown = [&](const char* piece) { return world.Find(clothes + piece)->ActiveSelf(); };
      if (figure->isOpponent) {
        ++opponents;
        // The same walk meets both teams, so this also shows that the cap picked for the player's
        // team does not reach the opponents.
        EXPECT_FALSE(shown("Cap")) << "the opponents have no cap in the first league";
      } else {
        ++team;
        EXPECT_TRUE(shown("TShirt"));
        EXPECT_TRUE(shown("Cap"));
        // Boots were neither unlocked nor picked, so redressing must leave them hidden.
        EXPECT_FALSE(shown("Boots"));
      }
    }
  }
  // The expectations above sit inside the loop and would pass if it met no figures. These counts
  // prove that both teams were really inspected.
  EXPECT_GT(team, 3);
  EXPECT_GT(opponents, 3);
  auto& colours = *world.engine.GetScene().Instance<game::ClothColorManager>();
  EXPECT_EQ(colours.playerTShirt.at(0)->color, colours.colorContainers[4].colors[0]);
  EXPECT_EQ(colours.playerCap.at(0)->color, colours.colorContainers[2].colors[0]);
}

TEST(DiscSkin, PickedInTheShopReshapesTheDiscInPlay) {
  // Skin 3 is unlocked in the save, so picking it needs no purchase.
  ShopWorld world(Save(0, [](game::UserData& d) { d.diskSkinUnlockState[3] = true; }));
  auto& colours = *world.engine.GetScene().Instance<game::ColorsManager>();
  // Skin 3 is given a sphere before play starts, so that the change of shape can be told apart
  // from the disc checked first.
  colours.discColorContainers[3].frisbeeMesh = platform::MeshKind::Sphere;
  world.Play();
  world.Frames(1);
  game::Frisbee* disc = world.Data().match.CurrentFrisbee.Get();
  ASSERT_NE(disc, nullptr);
  // The renderer is fetched once and read again after the pick, so the pick has to reshape the
  // disc already in flight. Dressing only the next disc would fail.
  auto* mesh = disc->meshFilter.Get()->GetComponent<platform::MeshRenderer>();
  EXPECT_EQ(mesh->mesh, platform::MeshKind::Disc);
  world.DiscShop().PickItem(ShopSection::Disk, 3);
  EXPECT_EQ(mesh->mesh, platform::MeshKind::Sphere);
  EXPECT_EQ(mesh->DrawMaterial().color, colours.discColorContainers[3].discColor1)
      << "the disc's own material";
}

}  // namespace
