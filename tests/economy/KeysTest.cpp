// Keys: the count after each kind of game, the key bar's ways of showing them, the flying key that
// brings a new one, and the bar's slot count checked when the data loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameServices.hpp"
#include "economy/AddKeyAnimationU.hpp"
#include "economy/FlyingKeyAnimation.hpp"
#include "economy/Key.hpp"
#include "economy/KeysBar.hpp"
#include "platform/data/DataError.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "progression/ScreenWorld.hpp"

namespace {

using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

// Drives the end screen's key bar in a world built afresh by each test, and reads the result from
// the slots' visibility, scale and alpha. The small helpers look the bar up by its scene path on
// every call, so nothing is kept between worlds. Tests of the bar alone put a key count into the
// data and switch the screen on by hand, while the others play a point and let the game change the
// count. The last test needs no world: it writes a template file and expects the loader to refuse
// it.
constexpr const char* kBar = "UI/LevelPassed/Tab/LeagueProgress/KeysBar";

ScreenOptions WithSave(std::function<void(game::UserData&)> save) {
  ScreenOptions options;
  options.save = std::move(save);
  return options;
}

game::KeysBar& Bar(ScreenWorld& world) {
  return *world.Find(kBar)->GetComponent<game::KeysBar>();
}

game::Key& Slot(ScreenWorld& world, int i) {
  return *Bar(world).Slot(i);
}

// Reads x alone, which is enough to tell a popping key (above 1) from one at rest (exactly 1).
float Scale(game::Key& key) {
  return key.key->GetTransform().LocalScale().x;
}

// Shows the end screen's bar with `keys` held, the way it comes up.
void ShowBar(ScreenWorld& world, int keys, game::KeyStartActivateAnim anim) {
  // The count and the animation go in before the objects are switched on, because the bar starts
  // showing its keys on activation: in Pop mode the first key is already enlarged before a single
  // frame has run.
  world.Data().SetKeysCount(keys);
  Bar(world).keyAnim = anim;
  world.Find("UI/LevelPassed/Tab/LeagueProgress")->SetActive(true);
  world.Find("UI/LevelPassed/Tab")->SetActive(true);
}

// --- How many keys a game leaves -------------------------------------------------------------------

struct KeysCase {
  const char* name;
  // The position and score before the last point is played; the position also decides how many
  // keys the game starts with.
  int leaguePos, playerScore, opponentScore;
  bool win;
  int keys;     // after the end screen has settled
  int flights;  // flying keys
};

// Tests list their case by name.
inline void PrintTo(const KeysCase& c, std::ostream* os) {
  *os << c.name;
}

class KeysAfterAGame : public ::testing::TestWithParam<KeysCase> {};

// One point is played from the given score, and whether it ends the match decides the keys.
// SecondMatchWon starts at position 1 with one key, and the point at 2:1 wins the match, leaving
// two keys and one flight. PointWon starts at 0:0, so the match goes on and the one key stays.
// FinalWon starts at position 3 with the bar already full, so the count stays at 3 and no key
// flies.
TEST_P(KeysAfterAGame, AreTheLeaguePositionPlusOneAtMostThreeUnlessLost) {
  const KeysCase& c = GetParam();
  ScreenWorld world(WithSave(AtMatch(c.leaguePos, c.playerScore, c.opponentScore)));
  // Stops here if the starting count is off, since the final count would then say nothing about
  // the game played.
  ASSERT_EQ(world.Data().KeysCount(), std::min(c.leaguePos, 3)) << "the level's set-up";
  if (c.win) {
    world.WinPoint();
  } else {
    world.LosePoint();
  }
  // Long enough for the end screen to come up and a key to finish its flight before the counting.
  world.Seconds(6.0);
  EXPECT_EQ(world.Data().KeysCount(), c.keys);
  int flights = 0;
  // The comparison adds 1 for each time the flying key appears; its disappearance is a different
  // entry and is not counted.
  for (auto& [change, frame] : world.ScreenChanges()) flights += change == "+FlyingKey";
  EXPECT_EQ(flights, c.flights);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Games, KeysAfterAGame,
                         ::testing::Values(KeysCase{"FirstMatchWon", 0, 2, 0, true, 1, 1},
                                           KeysCase{"SecondMatchWon", 1, 2, 1, true, 2, 1},
                                           KeysCase{"ThirdMatchWon", 2, 2, 0, true, 3, 1},
                                           KeysCase{"FinalWon", 3, 4, 0, true, 3, 0},
                                           KeysCase{"PointWon", 1, 0, 0, true, 1, 0},
                                           KeysCase{"PointLost", 1, 0, 0, false, 1, 0},
                                           KeysCase{"MatchLost", 2, 0, 2, false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlyingKey, GrowsWaitsAndLandsOnTheSlotOfTheNewKey) {
  ScreenWorld world(WithSave(AtMatch(1, 2, 0)));
  world.WinPoint();
  ASSERT_GE(world.Until([&] { return world.Shown("UI/AddKeyAnimation/Tab"); }, 3.0), 0.0);
  // The saved count is raised before the picture follows: the data says two keys while the second
  // slot stays empty until the landing.
  EXPECT_EQ(world.Data().KeysCount(), 2);
  EXPECT_TRUE(Slot(world, 0).Shown());
  EXPECT_FALSE(Slot(world, 1).Shown()) << "the new key is still on its way";
  auto* flying = world.Find("UI/AddKeyAnimation/Tab/Flyer")->GetComponent<game::FlyingKeyAnimation>();
  EXPECT_EQ(flying->currentKey.Get(), &Slot(world, 1));
  // The flight time is summed from the component's own three stages, so retuning the animation
  // does not break the test.
  const double flight = flying->animTimer1 + flying->animTimer2 + flying->animTimer3;
  const double landed = world.Until([&] { return !world.Shown("UI/AddKeyAnimation/Tab"); }, 5.0);
  EXPECT_NEAR(landed, flight, 0.1);
  EXPECT_TRUE(Slot(world, 1).Shown());
  EXPECT_GT(Scale(Slot(world, 1)), 1.0f) << "the slot pops as the key lands";
  EXPECT_FALSE(Slot(world, 2).Shown());
  world.Seconds(0.5);
  EXPECT_FLOAT_EQ(Scale(Slot(world, 1)), 1.0f);
}

// --- The key bar -----------------------------------------------------------------------------------

TEST(KeysBar, InPopModeTheKeysPopATenthOfASecondApart) {
  ScreenWorld world;
  ShowBar(world, 3, game::KeyStartActivateAnim::Pop);
  // Holds the frame at which each key was first seen enlarged, with -1 for not yet. Sampling comes
  // before the frame is advanced, so 0 means popped on activation.
  std::array<int, 3> poppedAt{-1, -1, -1};
  for (int frame = 0; frame < 30; ++frame) {
    for (int i = 0; i < 3; ++i)
      if (poppedAt[i] < 0 && Scale(Slot(world, i)) > 1.0f) poppedAt[i] = frame;
    world.Frames(1);
  }
  EXPECT_EQ(poppedAt[0], 0);
  // A tenth of a second is six frames at 60 frames a second, so the keys follow at frames 6 and
  // 12, with one frame of tolerance.
  EXPECT_NEAR(poppedAt[1], 6, 1);
  EXPECT_NEAR(poppedAt[2], 12, 1);
}

TEST(KeysBar, ShowsOnlyTheKeysHeldAndHidesTheRest) {
  ScreenWorld world;
  ShowBar(world, 2, game::KeyStartActivateAnim::Pop);
  world.Seconds(0.5);
  EXPECT_TRUE(Slot(world, 0).Shown());
  EXPECT_TRUE(Slot(world, 1).Shown());
  EXPECT_FALSE(Slot(world, 2).Shown());
  EXPECT_FLOAT_EQ(Scale(Slot(world, 1)), 1.0f);
}

TEST(KeysBar, InTransparentModeTheKeysFadeInOneAfterTheOther) {
  ScreenWorld world;
  ShowBar(world, 2, game::KeyStartActivateAnim::Transparent);
  EXPECT_LT(Slot(world, 0).Alpha(), 0.1f);
  EXPECT_FLOAT_EQ(Slot(world, 1).Alpha(), 0.0f) << "its turn comes 0.3 s later";
  // By now the first key has been fading in for 0.5 s and the second for only 0.2 s, so the first
  // must be the more opaque.
  world.Seconds(0.5);
  EXPECT_GT(Slot(world, 0).Alpha(), Slot(world, 1).Alpha());
  EXPECT_GT(Slot(world, 1).Alpha(), 0.0f);
  world.Seconds(1.0);
  EXPECT_FLOAT_EQ(Slot(world, 0).Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Slot(world, 1).Alpha(), 1.0f);
  EXPECT_FALSE(Slot(world, 2).Shown());
}

TEST(KeysBar, NextKeyIsTheLastKeyHeldOrTheFirstSlot) {
  ScreenWorld world;
  game::KeysBar& bar = Bar(world);
  // Pairs of keys held and slot expected. No keys falls back to slot 0, and a count of 7, beyond
  // the bar, ends at the last slot.
  for (auto [held, slot] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {7, 2}}) {
    world.Data().SetKeysCount(held);
    EXPECT_EQ(bar.NextKey(), bar.Slot(slot)) << held << " keys";
  }
}

TEST(Key, ASpentKeyFadesOutOverItsFadeTimeAndStaysInPlace) {
  ScreenWorld world;
  ShowBar(world, 3, game::KeyStartActivateAnim::Solid);
  game::Key& key = Slot(world, 2);
  key.HideTransparent();
  // Halfway through the fade alpha should be near 0.5; the bounds leave room for frame steps.
  world.Seconds(key.transparentAnimTimer * 0.5);
  EXPECT_GT(key.Alpha(), 0.3f);
  EXPECT_LT(key.Alpha(), 0.7f);
  world.Seconds(key.transparentAnimTimer * 0.5 + 0.05);
  EXPECT_FLOAT_EQ(key.Alpha(), 0.0f);
  EXPECT_TRUE(key.key->GetObject().ActiveInHierarchy()) << "transparent, not hidden";
  key.ResetKey();
  EXPECT_FLOAT_EQ(key.Alpha(), 1.0f);
}

// --- The bar's data ----------------------------------------------------------------------------------

TEST(KeysBarData, ABarWithoutExactlyThreeSlotsDoesNotLoad) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "throwline-keysbar-data";
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the library reads it.
  std::ofstream(dir / "bar.json")
      << R"({"name": "Bar", "children": [{"name": "A", "components": [{"type": "Key"}]},
      {"name": "B", "components": [{"type": "Key"}]}],
      "components": [{"type": "KeysBar", "keys": ["A", "B"]}]})";
  // The component types must be registered before loading, so that the slot count is what the
  // loader objects to.
  platform::ComponentRegistry registry;
  app::RegisterGameComponents(registry);
  platform::TemplateLibrary library(dir, registry);
  try {
    library.Load("bar.json");
    ADD_FAILURE() << "a bar of two slots loaded";
  } catch (const platform::DataError& e) {
    // Searches within the message rather than comparing all of it, yet still requires the file,
    // the object, the field and the count found.
    EXPECT_NE(std::string(e.what()).find("bar.json: Bar: KeysBar.keys: a key bar has exactly 3 slots, got 2"),
              std::string::npos)
        << e.what();
  }
  fs::remove_all(dir);
}

}  // namespace
