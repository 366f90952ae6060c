// The rewarded videos: offers shown only when an ad is ready, a reward granted once, only to the
// screen that asked for it, and only for a watched video.

#include <gtest/gtest.h>

#include <ostream>

#include "progression/ScreenWorld.hpp"
#include "support/QuietPublisher.hpp"

namespace {

using screen_test::Ads;
using screen_test::AtMatch;
using screen_test::ScreenOptions;
using screen_test::ScreenWorld;

constexpr const char* kOver = "UI/GameOver/Tab/";
std::string Over(const std::string& element) {
  return kOver + element;
}

ScreenOptions Options(Ads ads, bool experiment, bool script = false) {
  ScreenOptions options;
  options.save = AtMatch(0, 0, 0);
  options.ads = ads;
  options.continueExperiment = experiment;
  options.answersFromScript = script;
  return options;
}

int Videos(ScreenWorld& world) {
  int n = 0;
  for (auto& a : world.Events("analytics")) n += a["name"] == "Video";
  return n;
}

// A framework whose rewarded callbacks the test calls itself, as often as it likes.
class HeldCallbacks : public test_support::QuietPublisher {
 public:
  using QuietPublisher::TJCustomEvent;
  void OpenAd(const std::string&, RewardCallback callback) override {
    if (callback) callbacks.push_back(std::move(callback));
  }
  void TJCustomEvent(const std::string& id, const std::string& label) override {
    events.push_back(id + ":" + label);
  }

  std::vector<RewardCallback> callbacks;
  std::vector<std::string> events;
};

// --- Offers follow the ads ------------------------------------------------------------------------

struct OfferCase {
  const char* name;
  Ads ads;
  bool experiment;
  bool offered;
};

// Tests list their case by name.
inline void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}

class ReviveOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ReviveOffer, IsShownOnlyWhenAnAdIsReady) {
  const OfferCase& c = GetParam();
  ScreenWorld world(Options(c.ads, c.experiment));
  world.LosePoint();
  world.Seconds(2.1);
  EXPECT_EQ(world.Offers("DefendButtonPressed"), c.offered);
  EXPECT_EQ(world.Shown(Over(c.experiment ? "ReviveAB" : "Revive")), c.offered);
  EXPECT_FALSE(world.Shown(Over(c.experiment ? "Revive" : "ReviveAB")));
  EXPECT_EQ(world.AdsManager().IsOfferOpen(game::RewardFor::Revive), c.offered);
  EXPECT_GE(world.CountAds("IsAdReady", "level_fail_mfzs"), 1);
  // The decline button is there either way.
  EXPECT_TRUE(world.Shown(Over("NoThanks")));
}

INSTANTIATE_TEST_SUITE_P(Ads, ReviveOffer,
                         ::testing::Values(OfferCase{"ReadyOff", Ads::Ready, false, true},
                                           OfferCase{"ReadyOn", Ads::Ready, true, true},
                                           OfferCase{"NoneOff", Ads::None, false, false},
                                           OfferCase{"NoneOn", Ads::None, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Revive ----------------------------------------------------------------------------------------

TEST(Revive, AWatchedVideoResumesTheSameZoneWithThePointTakenBack) {
  ScreenWorld world(Options(Ads::Ready, true));
  world.Play();
  world.LosePoint(5);
  ASSERT_EQ(world.Data().saved.OpponentScore(), 1);
  world.Seconds(2.1);
  ASSERT_TRUE(world.Offers("DefendButtonPressed"));
  world.ClearTrace();
  world.WatchReviveVideo();
  EXPECT_EQ(world.CountCalls("Revive"), 1);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 0);
  EXPECT_TRUE(world.Data().match.isPlaying);
  auto levels = world.Events("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["startZone"], 5);
  EXPECT_EQ(Videos(world), 1);
  world.Frames(1);
  EXPECT_FALSE(world.Shown("UI/GameOver/Tab"));
  EXPECT_FALSE(world.AdsManager().IsOfferOpen(game::RewardFor::Revive));
}

TEST(Revive, ADeclinedVideoGrantsNothingAndLeavesTheOffer) {
  ScreenWorld world(Options(Ads::Decline, false));
  world.LosePoint();
  world.Seconds(2.1);
  ASSERT_TRUE(world.Offers("DefendButtonPressed"));
  world.WatchReviveVideo();
  EXPECT_EQ(world.CountCalls("Revive"), 0);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 1);
  EXPECT_FALSE(world.Data().match.isPlaying);
  EXPECT_EQ(Videos(world), 0);
  EXPECT_TRUE(world.Offers("DefendButtonPressed"));
}

bool LogSays(ScreenWorld& world, const std::string& words) {
  for (auto& e : world.Events("log"))
    if (e["text"].get<std::string>().find(words) != std::string::npos) return true;
  return false;
}

// A revive would rebuild the level in the middle of the play that followed: it is dropped, and said.
TEST(Revive, AnAnswerAfterTheScreenMovedOnIsDroppedAndLogged) {
  ScreenWorld world(Options(Ads::Ready, false, true));
  world.LosePoint();
  world.Seconds(2.1);
  world.WatchReviveVideo();
  ASSERT_EQ(world.publisher->PendingRewards(), 1u);
  // The player leaves the screen before the video has answered.
  world.Core().Restart();
  ASSERT_TRUE(world.Data().match.isPlaying);
  EXPECT_TRUE(world.publisher->AnswerReward(true));
  EXPECT_EQ(world.CountCalls("Revive"), 0);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 1);
  EXPECT_EQ(Videos(world), 0);
  EXPECT_TRUE(LogSays(world, "a watched video for Revive was dropped: a revive after its screen moved on"));
}

TEST(Revive, ALateAnswerDoesNotTakeBackAPointOfAnotherScreen) {
  ScreenWorld world(Options(Ads::Ready, false, true));
  world.LosePoint();
  world.Seconds(2.1);
  world.WatchReviveVideo();  // asked on the first lost point's screen
  world.Core().Restart();
  world.LosePoint();  // the next point is lost too; its screen offers a revive of its own
  world.Seconds(2.1);
  ASSERT_EQ(world.Data().saved.OpponentScore(), 2);
  ASSERT_TRUE(world.AdsManager().IsOfferOpen(game::RewardFor::Revive));
  EXPECT_TRUE(world.publisher->AnswerReward(true));  // the first screen's video answers now
  EXPECT_EQ(world.CountCalls("Revive"), 0);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 2);
  // The second screen's own video still revives.
  world.WatchReviveVideo();
  EXPECT_TRUE(world.publisher->AnswerReward(true));
  EXPECT_EQ(world.CountCalls("Revive"), 1);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 1);
}

TEST(Revive, ACallbackCalledTwiceGrantsOnce) {
  auto framework = std::make_shared<HeldCallbacks>();
  ScreenOptions options = Options(Ads::Ready, false);
  options.framework = framework;
  ScreenWorld world(options);
  world.Play();
  world.LosePoint();
  world.Seconds(2.1);
  world.WatchReviveVideo();
  world.WatchReviveVideo();  // a second tap before the first answer
  ASSERT_EQ(framework->callbacks.size(), 2u);
  framework->callbacks[0](true);
  framework->callbacks[0](true);
  framework->callbacks[1](true);
  EXPECT_EQ(world.CountCalls("Revive"), 1);
  EXPECT_EQ(world.Data().saved.OpponentScore(), 0);
  EXPECT_EQ(framework->events, std::vector<std::string>{"Video:level_fail_mfzs"});
}

TEST(Revive, ProcessAfterRewardedWithoutAnOpenOfferGrantsNothing) {
  ScreenWorld world(Options(Ads::Ready, false));
  world.LosePoint();
  // The screen has not opened yet: no offer.
  EXPECT_FALSE(world.AdsManager().ProcessAfterRewarded(game::RewardFor::Revive));
  EXPECT_EQ(world.CountCalls("Revive"), 0);
  world.Seconds(2.1);
  EXPECT_TRUE(world.AdsManager().ProcessAfterRewarded(game::RewardFor::Revive));
  EXPECT_FALSE(world.AdsManager().ProcessAfterRewarded(game::RewardFor::Revive));
  EXPECT_EQ(world.CountCalls("Revive"), 1);
}

// --- Late answers of the other rewards ---------------------------------------------------------------

// The player watched the multiplier to its end, but its answer came after "no thanks" had led on to
// the next match: the money it offered (25 × 3 in all) is still paid, once, though the league has
// moved on to a game worth another amount.
TEST(LateReward, AMultiplierAnsweredAfterTheScreenMovedOnPaysWhatItOffered) {
  ScreenOptions options = Options(Ads::Ready, false, true);
  options.save = AtMatch(0, 2, 0);
  ScreenWorld world(options);
  const int before = world.Data().saved.Money();
  world.WinPoint();
  ASSERT_EQ(world.Data().saved.Money(), before + 25);
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultButtonPressed"); }), 0.0);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultButtonPressed"));
  ASSERT_EQ(world.publisher->PendingRewards(), 1u);
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultNoButtonPressed"); }), 0.0);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultNoButtonPressed"));
  world.Frames(2);
  ASSERT_EQ(world.Data().saved.CurrentLeaguePos(), 1) << "on to the next match";
  ASSERT_FALSE(world.AdsManager().IsOfferOpen(game::RewardFor::MoneyMult));

  EXPECT_TRUE(world.publisher->AnswerReward(true));
  EXPECT_EQ(world.Data().saved.Money(), before + 75);
  EXPECT_EQ(Videos(world), 1);
  EXPECT_TRUE(LogSays(world, "answered after its screen moved on: granted as it was offered"));
  EXPECT_EQ(world.CountCalls("AddMoneyOnRewarded"), 0) << "the screen that is gone is not updated";
}

// Late or not, a video pays once, and an offer once, however many videos were opened from it.
TEST(LateReward, EachOfferPaysOnce) {
  auto framework = std::make_shared<HeldCallbacks>();
  ScreenOptions options = Options(Ads::Ready, false);
  options.save = AtMatch(0, 2, 0);
  options.framework = framework;
  ScreenWorld world(options);
  const int before = world.Data().saved.Money();
  world.WinPoint();
  ASSERT_GE(world.Until([&] { return world.Offers("GetMoneyMultButtonPressed"); }), 0.0);
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultButtonPressed"));
  ASSERT_TRUE(world.Ui().ClickByHandler("GetMoneyMultButtonPressed"));  // a second tap, a second video
  ASSERT_EQ(framework->callbacks.size(), 2u);
  world.AdsManager().CloseOffers();  // the screen moves on
  framework->callbacks[0](true);
  framework->callbacks[0](true);
  framework->callbacks[1](true);
  EXPECT_EQ(world.Data().saved.Money(), before + 75);
  EXPECT_EQ(framework->events, std::vector<std::string>{"Video:double_mfzs"});
  EXPECT_TRUE(LogSays(world, "was dropped: the same video answered twice"));
  EXPECT_TRUE(LogSays(world, "was dropped: its offer was granted already"));
}

// --- Offers --------------------------------------------------------------------------------------

TEST(Offers, EachOfferHasItsOwnTicketUntilItCloses) {
  ScreenWorld world(Options(Ads::Ready, false));
  game::AdsManager& ads = world.AdsManager();
  const auto first = ads.OpenOffer(game::RewardFor::Keys);
  EXPECT_EQ(ads.OpenOffer(game::RewardFor::Keys), first);  // the same screen asks again
  const auto other = ads.OpenOffer(game::RewardFor::Money);
  EXPECT_NE(other, first);
  ads.CloseOffer(game::RewardFor::Keys);
  EXPECT_FALSE(ads.IsOfferOpen(game::RewardFor::Keys));
  EXPECT_TRUE(ads.IsOfferOpen(game::RewardFor::Money));
  const auto again = ads.OpenOffer(game::RewardFor::Keys);
  EXPECT_NE(again, first);
  ads.CloseOffers();
  EXPECT_EQ(ads.OfferTicket(game::RewardFor::Money), 0u);
}

// --- Answers after the screen moved on ------------------------------------------------------------

// A world whose framework holds the callbacks, with a Keys offer paying `paid` once per grant.
struct HeldWorld {
  HeldWorld()
      : framework(std::make_shared<HeldCallbacks>()), world([&] {
          ScreenOptions options = Options(Ads::Ready, false);
          options.framework = framework;
          return options;
        }()) {}
  void Offer(int keys) {
    world.AdsManager().OpenOffer(game::RewardFor::Keys, [this, keys](bool) { paid.push_back(keys); });
  }
  void Watch() { world.AdsManager().OpenRewarded(game::placements::kKeys, game::RewardFor::Keys); }

  std::shared_ptr<HeldCallbacks> framework;
  ScreenWorld world;
  std::vector<int> paid;
};

TEST(LateAnswers, AWatchedVideoPaysWhatItsOfferBoundOnceAfterTheScreenClosed) {
  HeldWorld held;
  held.Offer(3);
  held.Watch();
  held.world.AdsManager().CloseOffer(game::RewardFor::Keys);
  held.Offer(1);  // the next screen offers something else of the same kind
  ASSERT_EQ(held.framework->callbacks.size(), 1u);
  held.framework->callbacks[0](true);
  held.framework->callbacks[0](true);
  EXPECT_EQ(held.paid, std::vector<int>{3}) << "the first offer's amount, once";
  EXPECT_EQ(held.framework->events, std::vector<std::string>{"Video:box_mfzs"});
  EXPECT_TRUE(held.world.AdsManager().IsOfferOpen(game::RewardFor::Keys)) << "the new offer stays";
  held.Watch();
  held.framework->callbacks[1](true);
  EXPECT_EQ(held.paid, (std::vector<int>{3, 1}));
}

TEST(LateAnswers, ADeclinedVideoOfAClosedOfferLeavesItsOtherVideoToPay) {
  HeldWorld held;
  held.Offer(3);
  held.Watch();
  held.Watch();  // a second tap before the first answer
  held.world.AdsManager().CloseOffers();
  held.framework->callbacks[0](false);
  EXPECT_TRUE(held.paid.empty());
  held.framework->callbacks[1](true);
  EXPECT_EQ(held.paid, std::vector<int>{3});
}

TEST(LateAnswers, AClosedOfferWithoutAVideoCannotBeAnswered) {
  HeldWorld held;
  held.Offer(3);
  const auto ticket = held.world.AdsManager().OfferTicket(game::RewardFor::Keys);
  held.world.AdsManager().CloseOffer(game::RewardFor::Keys);
  EXPECT_FALSE(held.world.AdsManager().Answerable(game::RewardFor::Keys, ticket));
  EXPECT_FALSE(held.world.AdsManager().ProcessAfterRewarded(game::RewardFor::Keys));
  EXPECT_TRUE(held.paid.empty());
}

TEST(LateAnswers, AFrameworkCallerGrantsTheOfferItsVideoWasOpenedFor) {
  // A handler that opens the placement itself and then asks for the reward by kind.
  HeldWorld held;
  held.Offer(3);
  game::AdsManager& ads = held.world.AdsManager();
  game::PublisherFramework::Get(held.world.engine).OpenAd(game::placements::kKeys, [&ads](bool watched) {
    if (watched) ads.ProcessAfterRewarded(game::RewardFor::Keys);
  });
  ads.CloseOffer(game::RewardFor::Keys);
  held.Offer(1);
  held.framework->callbacks[0](true);
  EXPECT_EQ(held.paid, std::vector<int>{3});
  EXPECT_TRUE(ads.IsOfferOpen(game::RewardFor::Keys));
}

}  // namespace
