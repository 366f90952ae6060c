// The analytics facade: what each operation sends, the prefs, and the timers on their clocks.

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "services/CorvaneImp.hpp"
#include "support/GameWorld.hpp"

namespace {

using Json = nlohmann::json;

// The facade on clocks the test moves: `run` (the engine's run time) and `calendar` (the wall clock,
// which a player may set back).
class Facade : public ::testing::Test {
 protected:
  // The two clocks are lambdas over this fixture, so changing run or calendar in a test moves the
  // time that an already built corvane reads. The trace is attached in the body, before a test can
  // fire anything.
  Facade() : corvane(engine, {[this] { return run; }, [this] { return calendar; }}) {
    engine.SetTrace(std::make_unique<platform::Trace>(text));
  }
  // Parses the whole trace text again on each call and keeps the order of the trace, so a test can
  // call it after any number of operations.
  std::vector<Json> Analytics() {
    std::vector<Json> out;
    for (auto& e : test_support::ParseTrace(text.str()))
      if (e["ev"] == "analytics") out.push_back(e);
    return out;
  }

  double run = 100;
  // Counted in seconds from the year 1, so 63.8 billion falls in about the year 2022.
  double calendar = 63'800'000'000.0;
  // The declaration order matters from here on: the engine's trace writes into text and corvane is
  // constructed on engine, so each must be built before, and destroyed after, what uses it.
  std::stringstream text;
  platform::Engine engine;
  game::CorvaneImp corvane;
};

// Pairs one facade call with the event it must leave in the trace. The comparison is of the whole
// object, so an unexpected extra field fails a case just as a missing one does.
struct EventCase {
  const char* name;
  std::function<void(game::Corvane&)> fire;
  Json expected;  // the event's fields besides ev, f, t and channel
};

// Tests list their case by name.
inline void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the one Facade already has.
class FacadeEvents : public Facade, public ::testing::WithParamInterface<EventCase> {};

TEST_P(FacadeEvents, SendsItsNameAndFields) {
  GetParam().fire(corvane);
  auto events = Analytics();
  // ASSERT rather than EXPECT, because the next line indexes the first event and must not run on
  // an empty list.
  ASSERT_EQ(events.size(), 1u);
  Json event = events[0];
  EXPECT_EQ(event["channel"], "analytics");
  // The frame and time fields say nothing about the operation, and the channel was checked just
  // above, so the cases need not list them.
  for (const char* key : {"ev", "f", "t", "channel"}) event.erase(key);
  EXPECT_EQ(event, GetParam().expected);
}

// Builds the expected event for a round. Without seconds the key is left out rather than set to
// null, since a null entry would not equal an event that lacks the key.
Json Progression(const char* status, int level, int attempt, std::optional<int> seconds) {
  // A list made up of pairs that each begin with a string becomes a JSON object, not an array.
  Json params = {{"status", status},
                 {"progression", game::CorvaneImp::ProgressionName(level)},
                 {"level", level},
                 {"attempt", attempt}};
  if (seconds) params["seconds"] = *seconds;
  return {{"name", "progression"}, {"params", params}};
}

// The last argument turns each case name into a test name suffix, so names must be unique and use
// just letters, digits and underscores. A design event without a value must have no value key;
// with one, the integer 4 compares equal to the 4.0 expected.
INSTANTIATE_TEST_SUITE_P(
    Operations, FacadeEvents,
    ::testing::Values(EventCase{"RoundStart", [](game::Corvane& c) { c.FireRoundStartEvent(3, 2); },
                                Progression("start", 3, 2, std::nullopt)},
                      EventCase{"RoundEnd", [](game::Corvane& c) { c.FireRoundEndEvent(123456, 1, 40); },
                                Progression("complete", 123456, 1, 40)},
                      EventCase{"RoundFail", [](game::Corvane& c) { c.FireRoundFailEvent(7, 4, 9); },
                                Progression("fail", 7, 4, 9)},
                      EventCase{"Design",
                                [](game::Corvane& c) { c.FireSingleEvent("buttonDefend"); },
                                {{"name", "buttonDefend"}}},
                      EventCase{"DesignWithValue",
                                [](game::Corvane& c) { c.FireSingleEvent("game_start", 4); },
                                {{"name", "game_start"}, {"value", 4.0}}},
                      EventCase{"Resource",
                                [](game::Corvane& c) {
                                  // The flow is expected as lowercase text and all details sit
                                  // under params, whereas a design event's value stands at the top
                                  // level.
                                  c.FireResourceEvent(game::FlowType::Sink, "money", 50, "shop", "cap_3");
                                },
                                {{"name", "resource"},
                                 {"params",
                                  {{"flow", "sink"},
                                   {"currency", "money"},
                                   {"amount", 50.0},
                                   {"itemType", "shop"},
                                   {"itemId", "cap_3"}}}}},
                      EventCase{"Error",
                                [](game::Corvane& c) { c.FireErrorEvent("NETWORK_ERROR"); },
                                {{"name", "error"}, {"params", {{"text", "NETWORK_ERROR"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Short numbers are padded with zeros on the left, so 3 becomes 00003; a longer one such as 123456
// must keep all its digits.
TEST_F(Facade, ProgressionNamesHaveAtLeastFiveDigits) {
  EXPECT_EQ(game::CorvaneImp::ProgressionName(3), "00003");
  EXPECT_EQ(game::CorvaneImp::ProgressionName(123456), "123456");
}

// The fixture's engine is given neither a store nor a storage. Prefs then live in corvane alone, a
// missing text reads as empty, and an operation that needs real storage either returns false or
// throws.
TEST_F(Facade, PrefsWithoutAStoreLiveInMemory) {
  corvane.SavePrefData("name", "MY TEAM");
  corvane.SavePrefData("count", 3);
  EXPECT_EQ(corvane.GetPrefStringData("name"), "MY TEAM");
  EXPECT_EQ(corvane.GetPrefIntData("count"), 3);
  EXPECT_EQ(corvane.GetPrefStringData("missing"), "");
  EXPECT_EQ(corvane.GetPrefIntData("name"), 0) << "text is not a number";
  EXPECT_FALSE(corvane.SaveUserData("extra", {{"a", 1}})) << "no storage, nothing written";
  EXPECT_THROW(corvane.ProcessDailyReward(), std::logic_error);
}

// Both clocks advance 2.75 seconds together. The round timer drops the fraction and gives 2, not a
// rounded 3, while the game timer keeps it. Subtracting 2.75 from the calendar gives back the
// moment of the stamp, exactly, because quarters have an exact binary form.
TEST_F(Facade, TimersReadZeroBeforeTheirStampAndCountTheRunTime) {
  EXPECT_EQ(corvane.GetRoundSeconds(), 0);
  EXPECT_EQ(corvane.GetGamePlayInSeconds(), 0.0f);
  corvane.StartRoundTimeStamp();
  corvane.StartGameTimer();
  run += 2.75;
  calendar += 2.75;
  EXPECT_EQ(corvane.GetRoundSeconds(), 2);
  EXPECT_FLOAT_EQ(corvane.GetGamePlayInSeconds(), 2.75f);
  // The stored text is the calendar stamp, seconds since the year 1, as stores have always held it.
  EXPECT_EQ(game::CorvaneImp::ParseStamp(corvane.GetPrefStringData("round_time")), calendar - 2.75);
}

// A stamp made in this run is measured on the run clock. On the calendar the first reading would
// be 3600 seconds below its stamp and the second 3600 above it, yet both must give 30.
TEST_F(Facade, AClockSetBackOrForwardDoesNotChangeAnElapsedTime) {
  corvane.StartRoundTimeStamp();
  run += 30;
  calendar -= 3600;  // set back an hour (a time-zone or daylight-saving change)
  EXPECT_EQ(corvane.GetRoundSeconds(), 30);
  calendar += 7200;
  EXPECT_EQ(corvane.GetRoundSeconds(), 30);
}

// The stamp is written straight into the prefs, so corvane has no run time to go with it and must
// subtract calendar times. A stamp 90 seconds back gives 90; one 500 seconds ahead would give -500
// and is held at 0.
TEST_F(Facade, AStampOfAnEarlierRunReadsOnTheCalendarAndNeverBelowZero) {
  corvane.SavePrefData("round_time", game::CorvaneImp::FormatStamp(calendar - 90));
  EXPECT_EQ(corvane.GetRoundSeconds(), 90);
  corvane.SavePrefData("round_time", game::CorvaneImp::FormatStamp(calendar + 500));
  EXPECT_EQ(corvane.GetRoundSeconds(), 0) << "the clock was set back since";
}

// A stamp counts when its whole text is one finite number. Trailing letters, a leading space, nan,
// inf and the overflowing 1e999 are all refused. Taking " 5" as 5 would report about 63.8 billion
// seconds passed.
TEST_F(Facade, MissingOrCorruptStampsReadZero) {
  for (const char* text : {"", "abc", "12x", "nan", "inf", "1e999", " 5"}) {
    corvane.SavePrefData("time_last_interstitial", text);
    EXPECT_EQ(corvane.SecondsPassedFromLastInterstitial(), 0) << '"' << text << '"';
  }
}

// The modifier is added to the stamp, so -40 places it 40 seconds in the past and the count starts
// at 40. Moving the run clock alone by 5 then gives 45, so a shifted stamp still follows that
// clock.
TEST_F(Facade, TheInterstitialStampCarriesItsModifier) {
  corvane.SaveInterstitialTimeStamp(-40);
  EXPECT_EQ(corvane.SecondsPassedFromLastInterstitial(), 40);
  run += 5;
  EXPECT_EQ(corvane.SecondsPassedFromLastInterstitial(), 45);
}

TEST(FacadeStore, TimersAndPrefsGoToTheKeyValueStore) {
  // The process id keeps test processes that run at the same time out of each other's directory;
  // the removal that follows clears what an earlier process with the same id may have left.
  auto dir = std::filesystem::temp_directory_path() / ("corvane-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    platform::Engine engine;
    auto storage = std::make_shared<platform::Storage>(dir);
    engine.Provide(storage);
    engine.Provide(std::make_shared<platform::KeyValueStore>(*storage, "prefs.json"));
    // No clocks are passed here, so the stamp's value is not under the test's control; further
    // down it is checked for being readable, not for a number.
    game::CorvaneImp corvane(engine);
    corvane.StartGameTimer();
    corvane.SavePrefData("team", "MY TEAM");
    EXPECT_TRUE(corvane.SaveUserData("extra", {{"a", 1}}));
    // A missing record becomes a null Json, so the comparison fails instead of an exception ending
    // the test.
    EXPECT_EQ(corvane.GetUserData("extra").value_or(Json())["a"], 1);
  }
  // The scope above has destroyed corvane, the engine and the first storage, so these fresh
  // objects can find the values nowhere but in the files.
  platform::Storage storage(dir);
  platform::KeyValueStore prefs(storage, "prefs.json");
  EXPECT_EQ(prefs.GetString("team"), "MY TEAM");
  EXPECT_TRUE(game::CorvaneImp::ParseStamp(prefs.GetString("game_timer")).has_value());
  std::filesystem::remove_all(dir);
}

}  // namespace
