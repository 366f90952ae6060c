#pragma once

#include "core/save/ClothingState.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class GameData;

// Developer cheats: force progress values from the scene's settings (or `--set CheatManager.<field>=…`)
// while testing. Nothing happens unless `cheatsEnabled` is on; then each group acts when its own
// switch is on. GameCore applies them at scene start and at every level set-up, so a forced value
// holds for as long as its switch is on. Every write goes through the saving properties of GameData.
class CheatManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "CheatManager";
  static void Describe(platform::FieldBuilder<CheatManager>& f);

  // Unlocked disc skins and clothing items are bounded by the save record's lists.
  static constexpr int kMaxUnlockCount = 1000;
  // The items of each clothing slot that `unlockShopFull` unlocks.
  static constexpr int kShopFullItems = 9;

  void ProcessCheats();
  void ProcessLevelCheats();
  void ProcessLeagueCheats();
  void ProcessScoreCheats();
  void ProcessPlayerClothingCheats();
  void ProcessOpponentClothingCheats();
  void ProcessMoneyCheats();
  void ProcessUnlockAllDiscs();
  void ProcessUnlockShopFull();
  // The section-progress reward screen comes between a won match's end screen and the next game.
  bool OpensRewardScreenAfterWin() const { return cheatsEnabled && rewardScreenAfterWin; }

  bool cheatsEnabled = false;
  bool cheatInLevel = false;
  int level = 1;
  bool cheatInLeague = false;
  int championship = 1;
  int league = 1;
  int leaguePos = 1;
  bool cheatInScore = false;
  int playerScore = 0;
  int opponentScore = 0;
  int finalIndex = 9;
  bool unlockAllDiscs = false;
  bool unlockShopFull = false;
  bool cheatInMoney = false;
  int money = 1000;
  bool rewardScreenAfterWin = false;
  bool cheatInPlayerClothing = false;
  int playerBodyColorIndex = 0;
  bool playerBootsEnabled = false;
  int playerBootsColorIndex = 0;
  bool playerShortsEnabled = false;
  int playerShortsColorIndex = 0;
  bool playerTShirtEnabled = false;
  int playerTShirtColorIndex = 0;
  bool playerGlovesEnabled = false;
  int playerGlovesColorIndex = 0;
  bool playerCapEnabled = false;
  int playerCapColorIndex = 0;
  ClothingState playerClothingState{false};
  bool cheatInOpponentClothing = false;
  int opponentBodyColorIndex = 0;
  bool opponentBootsEnabled = false;
  int opponentBootsColorIndex = 0;
  bool opponentShortsEnabled = false;
  int opponentShortsColorIndex = 0;
  bool opponentTShirtEnabled = false;
  int opponentTShirtColorIndex = 0;
  bool opponentGlovesEnabled = false;
  int opponentGlovesColorIndex = 0;
  bool opponentCapEnabled = false;
  int opponentCapColorIndex = 0;
  ClothingState opponentClothingState{true};

 protected:
 private:
  // The forced values of one team's clothing, slot by slot.
  struct TeamClothing {
    int body;
    bool bootsOn;
    int boots;
    bool shortsOn;
    int shorts;
    bool tShirtOn;
    int tShirt;
    bool glovesOn;
    int gloves;
    bool capOn;
    int cap;
  };
  static void ApplyClothing(ClothingState& state, const TeamClothing& forced);
};

}  // namespace game
