// GameData's queries on a bare record, without a level or data files.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameData.hpp"
#include "core/IndexWrap.hpp"
#include "core/SaveStore.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Trace.hpp"
#include "platform/scene/Scene.hpp"
#include "progression/ChampionshipManager.hpp"
#include "support/Managers.hpp"

namespace {

// Holds an engine with a GameData component and the managers its queries look up, but no level and
// no loaded templates.
class BareData : public ::testing::Test {
 protected:
  BareData() : data(engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>()) {
    test_support::AddMissingManagers(engine.GetScene());
  }
  // The engine has to be declared before `data`: members are constructed in this order, and the
  // reference is bound to a component that lives in the engine's scene.
  platform::Engine engine;
  game::GameData& data;
};

// The remainder in C++ keeps the sign, so -11 % 5 is -1 and one more 5 has to be added to reach 4.
// An empty list gives no index at all, since a remainder by zero is undefined.
TEST(IndexWrap, WrapsNegativeIndexesAndRefusesEmptyLists) {
  EXPECT_EQ(game::WrapIndex(7, 5), 2u);
  EXPECT_EQ(game::WrapIndex(0, 5), 0u);
  EXPECT_EQ(game::WrapIndex(-1, 5), 4u);
  EXPECT_EQ(game::WrapIndex(-11, 5), 4u);
  EXPECT_EQ(game::WrapIndex(3, 0), std::nullopt);
}

TEST_F(BareData, EmptyListsGiveNoTemplateAndTheWholeRow) {
  EXPECT_FALSE(data.CurrentLevelPrefab());
  data.tuning.easyLevelsIndexes.clear();
  EXPECT_EQ(data.StartZoneIndexCalculated(), 0);
  // The start is the finish index less the zones to cross: 9 - 20 = -11, which is held at 0.
  data.tuning.easyLevelsIndexes = {20};  // more zones to cross than the row holds
  EXPECT_EQ(data.StartZoneIndexCalculated(), 0);
  // Zero zones count as one, so the start is 9 - 1 = 8 and never the finish itself.
  data.tuning.easyLevelsIndexes = {0};  // none: still one throw before the finish
  EXPECT_EQ(data.StartZoneIndexCalculated(), 8);
}

TEST_F(BareData, FinishIndexAddsTheBoundedRemoteZonesOnScoringLevels) {
  EXPECT_EQ(data.FinalLevelIndex(), 9);
  // Level 11 is the first scoring level, and from there on the remote zones are added: 9 + 1 = 10.
  data.saved.SetLevel(11);
  EXPECT_EQ(data.FinalLevelIndex(), 10) << "remote default 1 without a remote component";
  data.tuning.finalIndex = 4;
  data.tuning.finalIndex = 6;
  // The sum starts from the tuning value, 6 + 1 = 7, so the 9 is a default and not a fixed length.
  EXPECT_EQ(data.FinalLevelIndex(), 7);
}

TEST_F(BareData, ClampedProperties) {
  // Progress is held between 0 and 1, and the key count below between 0 and 3, on writing; the
  // getters then return the bounded value.
  data.saved.SetSectionUnlockProgress(1.4f);
  EXPECT_EQ(data.saved.SectionUnlockProgress(), 1.0f);
  data.saved.SetSectionUnlockProgress(-0.5f);
  EXPECT_EQ(data.saved.SectionUnlockProgress(), 0.0f);
  data.SetKeysCount(7);
  EXPECT_EQ(data.KeysCount(), 3);
  data.SetKeysCount(-2);
  EXPECT_EQ(data.KeysCount(), 0);
}

TEST_F(BareData, MatchTargetFollowsTheLeaguePosition) {
  for (int pos : {0, 1, 2}) {
    data.saved.SetCurrentLeaguePos(pos);
    EXPECT_EQ(data.CurrentMaxScore(), 3);
  }
  data.saved.SetCurrentLeaguePos(3);
  EXPECT_EQ(data.CurrentMaxScore(), 5);
  data.saved.SetCurrentLeaguePos(9);
  EXPECT_EQ(data.CurrentMaxScore(), 5) << "past the list: the final's target";
}

// The limit is inclusive. Once the query has said yes, `match.isFeverThrow` is set as well.
TEST_F(BareData, FeverIsReadyAtExactlyOne) {
  data.match.FeverProgression = 0.99f;
  EXPECT_FALSE(data.IsFeverThrowReady());
  data.match.FeverProgression = 1.0f;
  EXPECT_TRUE(data.IsFeverThrowReady());
  EXPECT_TRUE(data.match.isFeverThrow);
}

TEST_F(BareData, RandomVectorWithUnitBoundsIsPlusOrMinusOne) {
  // The draw is random, so it is repeated. Comparing with exactly 1 rules out zero and fractions
  // on each axis.
  for (int i = 0; i < 50; ++i) {
    glm::vec3 v = data.RandomVector();
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(std::abs(v[axis]), 1.0f);
  }
  EXPECT_FALSE(data.RandomPrefab());
}

TEST_F(BareData, LeagueFinalIsPlayedInTheStadium) {
  auto& manager = data.Single<game::ChampionshipManager>();
  // Without data files the championship list is empty, so one championship with two leagues is put
  // in by hand for the lookups to find.
  manager.championshipsList.resize(1);
  manager.championshipsList[0].Leagues.resize(2);
  data.saved.SetEnvironmentIndex(1);  // Beach
  EXPECT_EQ(data.CurrentEnvironmentType(), game::EnvType::Beach);
  // Position 3 is the final, which overrides the saved environment. The previous one is still
  // Beach, because the match before it was not a final.
  data.saved.SetCurrentLeaguePos(3);
  EXPECT_EQ(data.CurrentEnvironmentType(), game::EnvType::Stadium);
  EXPECT_EQ(data.PreviousEnvironmentType(), game::EnvType::Beach);
  // With no environment types left, the saved index 1 points at nothing, and the answer falls back
  // to NonUnique.
  data.tuning.EnvTypes.clear();
  data.saved.SetCurrentLeaguePos(0);
  EXPECT_EQ(data.CurrentEnvironmentType(), game::EnvType::NonUnique);
}

TEST_F(BareData, EveryProgressPropertySavesAtOnce) {
  auto store = std::make_shared<game::MemorySaveStore>();
  data.saved.SetStore(store);
  data.saved.SetMoney(75);
  ASSERT_TRUE(store->Read());
  EXPECT_EQ(store->Read()->money, 75);
  EXPECT_EQ(store->Read()->dataVersion, game::SavedProgress::USER_DATA_VERSION);
  data.saved.SetOpponentScore(2);
  EXPECT_EQ(store->Read()->opponentScore, 2);
  // Two setters made two writes: one save for each change, and none from attaching the store.
  EXPECT_EQ(store->Writes(), 2);
}

}  // namespace

TEST(MoneyTrace, EveryChangeOfTheMoneyIsAnEventWithTheChangeAndTheTotal) {
  // Declared before the engine so that it is destroyed after it; the trace inside the engine
  // writes to this stream.
  std::stringstream text;
  platform::Engine engine;
  engine.SetTrace(std::make_unique<platform::Trace>(text));
  auto& data = engine.GetScene().CreateObject("GameData").AddComponent<game::GameData>();
  test_support::AddMissingManagers(engine.GetScene());
  data.saved.SetMoney(25);
  data.saved.SetMoney(25);  // no change, no event
  data.saved.SetMoney(10);
  std::vector<nlohmann::json> money;
  // The trace holds one JSON object a line, and other events are mixed in, so just the money
  // events are picked out.
  for (std::string line; std::getline(text, line);) {
    auto event = nlohmann::json::parse(line);
    if (event["ev"] == "money") money.push_back(event);
  }
  ASSERT_EQ(money.size(), 2u);
  EXPECT_EQ(money[0]["change"], 25);
  EXPECT_EQ(money[0]["money"], 25);
  // The change is signed, 10 - 25 = -15, while `money` is the total after it.
  EXPECT_EQ(money[1]["change"], -15);
  EXPECT_EQ(money[1]["money"], 10);
}
