// Touch input: the drag-to-bend numbers and their inverse, the touch routine's press, hold and
// release (in one frame too), presses that must not aim, and the button handlers' routes.

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <optional>

#include "field/FrisbeeTestWorld.hpp"
#include "field/GameInput.hpp"
#include "platform/audio/RecordingAudio.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "services/PublisherFramework.hpp"
#include "support/QuietPublisher.hpp"

namespace {

using game::GameInput;

// --- The drag mapping ----------------------------------------------------------------------------

struct DragCase {
  float pixels;  // start x − current x: positive when the finger moved left
  float factor;
  float bend;
};

// GoogleTest finds this through the argument's namespace and prints a failing case as pixels and
// factor instead of raw bytes.
inline void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.pixels << " px at factor " << c.factor;
}

class DragToBend : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragToBend, MatchesTheTableAndInvertsBack) {
  const DragCase& c = GetParam();
  EXPECT_NEAR(GameInput::DragToModifier(c.pixels, 500, 5, c.factor), c.bend, 0.01f);
  // The mapping must be symmetric: if 50 pixels at 0.12 bend by 15.56, -50 pixels bend by -15.56.
  EXPECT_NEAR(GameInput::DragToModifier(-c.pixels, 500, 5, c.factor), -c.bend, 0.01f);
  // Inverts the computed bend rather than the table's, whose two decimals would carry their
  // rounding into the pixels.
  std::optional<float> back =
      GameInput::ModifierToDrag(GameInput::DragToModifier(c.pixels, 500, 5, c.factor), 500, 5, c.factor);
  ASSERT_TRUE(back.has_value());
  // The tolerance grows with the drag, from 0.01 pixels at 10 to 1 pixel at 1000. The curve
  // flattens out there (100 to 1000 pixels only raises the bend from 30 to 58.6), so a tiny error
  // in the bend becomes a large one in pixels.
  EXPECT_NEAR(*back, c.pixels, std::max(0.01f, c.pixels * 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Drags, DragToBend,
                         ::testing::Values(DragCase{10, 0.12f, 1.40f}, DragCase{50, 0.12f, 15.56f},
                                           DragCase{100, 0.12f, 30.0f}, DragCase{1000, 0.12f, 58.60f},
                                           DragCase{50, 0.055f, 7.13f}));

TEST(DragMapping, NoDragNoBendAndNothingReachesTheLimit) {
  EXPECT_EQ(GameInput::DragToModifier(0, 500, 5, 0.12f), 0.0f);
  // A zero bend has an answer, a drag of zero, which is different from the empty result for a bend
  // out of reach.
  EXPECT_EQ(GameInput::ModifierToDrag(0, 500, 5, 0.12f), std::optional<float>(0.0f));
  EXPECT_LT(GameInput::DragToModifier(10000, 500, 5, 0.12f), 60.0f) << "no screen is that wide";
  // With these numbers the bound is 60, which is 500 * 0.12. The bound itself and anything past
  // it, on either side, have no drag that produces them, so the inverse is empty.
  EXPECT_EQ(GameInput::ModifierToDrag(60.0f, 500, 5, 0.12f), std::nullopt);
  EXPECT_EQ(GameInput::ModifierToDrag(-75.0f, 500, 5, 0.12f), std::nullopt);
  // A bend to the left (negative) needs the finger to move right.
  EXPECT_LT(*GameInput::ModifierToDrag(-20.0f, 500, 5, 0.12f), 0.0f);
  // A zero limit bends nothing and divides by nothing.
  EXPECT_EQ(GameInput::DragToModifier(50, 0, 5, 0.12f), 0.0f);
}

// --- The touch routine ---------------------------------------------------------------------------

class Touch : public throw_test::ThrowWorld {
 protected:
  // The base SetUp goes first because Start loads its templates through the library made there.
  void SetUp() override {
    ThrowWorld::SetUp();
    throw_test::FieldSpec field;
    // With the whole row at x = 0 a straight throw keeps x at 0 at each point, which the one-frame
    // test relies on.
    field.zoneX = {0, 0, 0, 0};
    Start(field);
  }
  // Feeding only hands the event to the engine's input; the tests run a frame before they look for
  // its effect.
  void Press(float x, float y = 500) { engine.GetInput().FeedPointerDown({x, y}); }
  void Move(float x, float y = 500) { engine.GetInput().FeedPointerMove({x, y}); }
  void Release() { engine.GetInput().FeedPointerUp(); }
  std::vector<throw_test::Json> Throws() const { return All("throw"); }
};

// The bend is measured from where the finger went down, not from its previous position: the steps
// from 300 to 250 add up to one drag of 50 pixels.
TEST_F(Touch, PressDragReleaseThrowsAlongTheBendItDrew) {
  Press(300);
  Frames();
  EXPECT_TRUE(data->match.isAiming);
  EXPECT_EQ(input->fingerStartPosition, glm::vec3(300, 500, 0));
  // 50 pixels to the left over a few frames, with a receiver 10 units away.
  for (float x : {290.0f, 275.0f, 260.0f, 250.0f}) {
    Move(x, 480);
    Frames();
  }
  // Computed from the input's own settings and its current factor, so the test checks the
  // routine's use of the mapping and does not depend on the tuned numbers.
  const float expected =
      GameInput::DragToModifier(50, input->limit, input->modifier, input->LerpedInputModifier());
  EXPECT_NEAR(data->match.lineXModifier, expected, 1e-4f);
  EXPECT_GT(expected, 0.0f);
  // Vertical movement changes nothing.
  Move(250, 100);
  Frames();
  EXPECT_NEAR(data->match.lineXModifier, expected, 1e-4f);
  // Copied before the release, to compare what was on screen with what the thrower is given
  // afterwards.
  const std::vector<glm::vec3> drawn = line->PointList();
  Release();
  Frames();
  // Fatal on purpose, since the next lines index the first entry.
  ASSERT_EQ(Throws().size(), 1u);
  EXPECT_NEAR(Throws()[0]["modifier"].get<float>(), expected, 1e-4f);
  EXPECT_EQ(Throws()[0]["points"], 29);
  EXPECT_FALSE(data->match.isAiming);
  EXPECT_FALSE(data->match.CanAim);
  // The thrower holds the very curve the player saw.
  EXPECT_EQ(Figure(0)->movePoints, drawn);
}

TEST_F(Touch, PressAndReleaseInOneFrameThrowStraight) {
  // No move is fed in this test, so the bend starts from a known zero.
  data->match.lineXModifier = 0.0f;
  Press(200);
  Release();
  Frames();
  ASSERT_EQ(Throws().size(), 1u);
  EXPECT_EQ(Throws()[0]["modifier"], 0.0f);
  ASSERT_EQ(Figure(0)->movePoints.size(), 29u);
  for (const glm::vec3& p : Figure(0)->movePoints) EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}

// Whether a touch aims is settled when it goes down. The second press comes while CanAim is false
// and stays without effect even after the flag is set, until a new press.
TEST_F(Touch, APressDuringTheFlightNeitherAimsNorThrows) {
  Press(200);
  Release();
  Frames();
  ASSERT_EQ(Throws().size(), 1u);
  ASSERT_FALSE(data->match.CanAim);
  Press(200);
  Frames();
  Move(100);
  Frames();
  EXPECT_FALSE(data->match.isAiming);
  // Still the zero of the first, straight throw: the drag from 200 to 100 left it alone.
  EXPECT_EQ(data->match.lineXModifier, 0.0f);
  // Aiming becomes allowed again while that finger is still down: it still does not aim.
  data->match.CanAim = true;
  // By now the finger is 150 pixels from where it was pressed, so a touch that aimed would throw
  // on release.
  Move(50);
  Frames();
  Release();
  Frames();
  // Both counts belong to the first press; the second added neither an aim nor a throw.
  EXPECT_EQ(Throws().size(), 1u);
  EXPECT_EQ(Calls("StartAiming"), 1);
  // A new press aims again.
  Press(200);
  Frames();
  EXPECT_TRUE(data->match.isAiming);
}

TEST_F(Touch, NothingAimsOnceTheControllerIsOff) {
  input->DeactivateController();
  EXPECT_FALSE(input->IsControllerActive());
  Press(200);
  Release();
  // The frames give the input time to take in the press and release before the count is checked.
  Frames(2);
  EXPECT_EQ(Calls("StartAiming"), 0);
  // Activated twice on purpose: a second routine running beside the first would make the single
  // press below count as two aims.
  input->ActivateController();
  input->ActivateController();
  EXPECT_TRUE(input->IsControllerActive());
  Frames();  // the routine's first frame only waits
  Press(200);
  Frames();
  EXPECT_EQ(Calls("StartAiming"), 1) << "one touch routine, one aim";
}

TEST_F(Touch, APressOnTheInterfaceDoesNotAim) {
  auto ui = std::make_shared<platform::UiSystem>(engine);
  engine.Provide<platform::UiSystem>(ui);
  platform::Object& canvas = engine.GetScene().CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  platform::Object& buttonObject = engine.GetScene().CreateObject("Pause", &canvas);
  auto& rect = buttonObject.AddComponent<platform::RectTransform>();
  // Anchor and pivot share one corner and the offset is zero, which pins the 100 by 100 button
  // there. The assertion below confirms that the pointer position (50, 50) falls on it.
  rect.anchorMin = rect.anchorMax = glm::vec2(0.0f, 1.0f);
  rect.pivot = glm::vec2(0.0f, 1.0f);
  rect.sizeDelta = glm::vec2(100, 100);
  rect.anchoredPosition = glm::vec2(0, 0);
  buttonObject.AddComponent<platform::Image>();
  buttonObject.AddComponent<platform::Button>();
  Frames();
  ASSERT_TRUE(ui->IsOverUi({50, 50}));
  Press(50, 50);
  Frames();
  // The finger slides off the button while still down, which must not turn the touch into an aim:
  // the place of the press decides.
  Move(200, 50);
  Frames();
  Release();
  Frames();
  EXPECT_EQ(Calls("StartAiming"), 0);
  EXPECT_TRUE(Throws().empty());
  // A press clear of the button aims, so it is the button, not the mere presence of an interface,
  // that held back the first touch.
  Press(300, 600);
  Frames();
  EXPECT_TRUE(data->match.isAiming);
}

// Finger offsets are current x minus start x, positive to the right, while DragToModifier takes
// start minus current. A bend of -12 therefore asks for a positive offset, which is added to the
// press position.
TEST_F(Touch, TheFingerShiftForABendReachesIt) {
  // What a planner asks: the shift for a bend, as a finger would drag it.
  std::optional<float> shift = input->FingerOffsetFor(-12.0f);
  ASSERT_TRUE(shift.has_value());
  EXPECT_GT(*shift, 0.0f) << "a bend to the left is a drag to the right";
  Press(200);
  Frames();
  Move(200 + *shift);
  Frames();
  EXPECT_NEAR(data->match.lineXModifier, -12.0f, 1e-3f);
  EXPECT_NEAR(input->ModifierForFingerOffset(*shift), -12.0f, 1e-3f);
  // The maximum is a bound that drags approach without reaching, so asking for exactly that bend
  // yields no offset.
  EXPECT_FALSE(input->FingerOffsetFor(input->MaxModifier()).has_value());
}

// --- Buttons -------------------------------------------------------------------------------------

// Records what the handlers ask of the publisher framework and holds the rewarded callbacks.
class FakePublisher : public test_support::QuietPublisher {
 public:
  using QuietPublisher::TJCustomEvent;
  // The callback is kept instead of run, so the test chooses when the video ends and whether it
  // was watched. Opening the same placement again with a callback replaces the one held.
  void OpenAd(const std::string& placement, RewardCallback callback) override {
    opened.push_back(placement);
    // An empty callback is not stored, because calling an empty std::function throws.
    if (callback) pending[placement] = std::move(callback);
  }
  void CloseAd(const std::string& placement) override { closed.push_back(placement); }
  // Joined into one string so that a test can compare whole lists, as in "Video:box_mfzs". The
  // using-declaration above keeps the base class's other overloads visible beside this one.
  void TJCustomEvent(const std::string& id, const std::string& label) override {
    custom.push_back(id + ":" + label);
  }
  void OpenMoreGame() override { pages.push_back("more"); }
  void OpenPrivacyPolicy() override { pages.push_back("privacy"); }

  // Each list keeps the order of the requests and grows until a test clears it.
  std::vector<std::string> opened, closed, custom, pages;
  // Keyed by placement; entries stay after they are called. Asking for a placement that was not
  // opened creates an empty callback, and calling that throws.
  std::map<std::string, RewardCallback> pending;
};

class Buttons : public throw_test::ThrowWorld {
 protected:
  void SetUp() override {
    ThrowWorld::SetUp();
    publisher = std::make_shared<FakePublisher>();
    // Provided before Start so that whatever the screens request while starting reaches the fake.
    engine.Provide<game::PublisherFramework>(publisher);
    Start();
    publisher->opened.clear();  // the banner the screens opened at the start
  }
  int Analytics(std::string_view name) const {
    int n = 0;
    // Adds 1 for a matching entry and 0 otherwise; the name is read only where the field exists.
    for (const throw_test::Json& e : All("analytics")) n += e.contains("name") && e["name"] == name;
    return n;
  }
  std::shared_ptr<FakePublisher> publisher;
};

// The two call names are compared with the names in the trace's "call" entries, so they must match
// them letter for letter.
struct RouteCase {
  const char* name;
  int level;
  game::GameState state;
  const char* restartCall;  // what the restart button leads to
  const char* nextCall;     // what the next-level button leads to
};

// Tests list their case by name.
inline void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.name;
}

// Buttons is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ButtonRoutes : public Buttons, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ButtonRoutes, RestartAndNextLevelGoWhereTheMatchStands) {
  const RouteCase& c = GetParam();
  data->match.isPlaying = false;
  data->saved.SetLevel(c.level);
  data->match.GameState = c.state;
  input->RestartButtonPressed();
  // Counted since SetUp, so exactly 1 also shows that starting the level made no such call.
  EXPECT_EQ(Calls(c.restartCall), 1);
  // Playing flag and state are set again because the restart's route may have changed them; the
  // second button must meet the same situation as the first.
  data->match.isPlaying = false;
  data->match.GameState = c.state;
  input->NextLevelButtonPressed();
  EXPECT_EQ(Calls(c.nextCall), 1);
}

// Neither level nor state decides alone. A loss restarts in place at level 3 but goes to the start
// screen at 11, and LeagueWin sends the next-level button to the start screen at 12 but not at 4.
// The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonRoutes,
    ::testing::Values(
        RouteCase{"PlainLevelLost", 3, game::GameState::GameLoose, "Restart", "NextLevel"},
        RouteCase{"TournamentLost", 11, game::GameState::GameLoose, "GoToStartScreenRestart", "NextLevel"},
        RouteCase{"TournamentPoint", 12, game::GameState::OpponentScored, "Restart", "NextLevel"},
        RouteCase{"LeagueWon", 12, game::GameState::LeagueWin, "Restart", "GoToStartScreenNextLevel"},
        RouteCase{"ChampionshipWon", 14, game::GameState::ChampionshipWin, "Restart",
                  "GoToStartScreenNextLevel"},
        RouteCase{"PlainLevelLeagueState", 4, game::GameState::LeagueWin, "Restart", "NextLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, ARewardedOfferGrantsOnlyAWatchedVideo) {
  // The screens open these offers before their buttons show.
  auto& ads = data->Single<game::AdsManager>();
  for (auto reward : {game::RewardFor::Keys, game::RewardFor::MoneyMult, game::RewardFor::SectionProgress})
    ads.OpenOffer(reward);
  input->DefendButtonPressed();
  EXPECT_EQ(Analytics("buttonDefend"), 1);
  // The whole list is compared, so opening the three offers above must not have requested an ad
  // from the publisher.
  ASSERT_EQ(publisher->opened, std::vector<std::string>{"level_fail_mfzs"});
  // False stands for a video that was not watched to the end; no event may follow from it.
  publisher->pending["level_fail_mfzs"](false);
  EXPECT_TRUE(publisher->custom.empty());
  input->GetKeysButtonPressed();
  publisher->pending["box_mfzs"](true);
  EXPECT_EQ(publisher->custom, std::vector<std::string>{"Video:box_mfzs"});
  input->GetMoneyMultButtonPressed();
  input->RewardSectionProgressButtonPressed();
  // Two callbacks are waiting at once here, and the placement name keeps them apart.
  publisher->pending["double_mfzs"](true);
  publisher->pending["skin_mfzs"](true);
  EXPECT_EQ(publisher->custom,
            (std::vector<std::string>{"Video:box_mfzs", "Video:double_mfzs", "Video:skin_mfzs"}));
}

TEST_F(Buttons, DecliningTheReviveClosesTheNativeAdAndRestarts) {
  data->match.isPlaying = false;
  data->match.IsOpenYs = true;
  input->DefendNoButtonPressed();
  // The order counts as well: the banner is requested before the interstitial.
  EXPECT_EQ(publisher->opened, (std::vector<std::string>{"banner", "level_fail"}));
  EXPECT_EQ(publisher->closed, std::vector<std::string>{"load_msg"});
  EXPECT_FALSE(data->match.IsOpenYs);
  EXPECT_EQ(Analytics("buttonDefendNo"), 1);
  EXPECT_EQ(Calls("Restart"), 1);
}

TEST_F(Buttons, TheLevelWinInterstitialIsSkippedOnceAfterAMultipliedReward) {
  // The flag works once: the first call skips the interstitial and clears it, so the second call
  // shows the ad.
  data->match.isMoneyAddedByMult = true;
  input->OpenLevelWinInterstitialAd();
  EXPECT_EQ(publisher->opened, std::vector<std::string>{"banner"});
  EXPECT_FALSE(data->match.isMoneyAddedByMult);
  input->OpenLevelWinInterstitialAd();
  // The list adds up over both calls: one banner from the first, then a banner and the
  // interstitial from the second.
  EXPECT_EQ(publisher->opened, (std::vector<std::string>{"banner", "banner", "level_win"}));
}

TEST_F(Buttons, SoundAndVibrationFlipTheirSavedSettings) {
  auto audio = std::make_shared<platform::RecordingAudio>();
  engine.Provide<platform::AudioDevice>(audio);
  // The starting value is read rather than assumed, so the test holds whichever way the setting
  // begins.
  const bool sound = data->saved.Sound();
  input->SoundButtonPressed();
  EXPECT_EQ(data->saved.Sound(), !sound);
  EXPECT_EQ(audio->ListenerVolume(), data->saved.Sound() ? 1.0f : 0.0f);
  input->SoundButtonPressed();
  // A second press brings back the original setting, and the device's volume has to follow it.
  EXPECT_EQ(audio->ListenerVolume(), sound ? 1.0f : 0.0f);
  const bool vibration = data->saved.Vibration();
  input->VibrationButtonPressed();
  EXPECT_EQ(data->saved.Vibration(), !vibration);
}

TEST_F(Buttons, AnEmptyTeamNameIsRefused) {
  const std::string before = data->saved.PlayerTeamName();
  input->ChangePlayerTeamName("");
  EXPECT_EQ(data->saved.PlayerTeamName(), before);
  // A real name goes through the same handler, which shows that the refusal concerns the empty
  // text and not the handler as a whole.
  input->ChangePlayerTeamName("HAWKS");
  EXPECT_EQ(data->saved.PlayerTeamName(), "HAWKS");
}

TEST_F(Buttons, ALockedShopStaysOpen) {
  data->match.isPlaying = false;
  data->match.LockShop = true;
  data->match.ShopOpenedByReward = true;
  // Both close buttons are tried under the lock, and neither may clear the flag or reset the
  // level.
  input->CloseShopButtonPressed();
  input->CloseDiscShopButtonPressed();
  EXPECT_TRUE(data->match.ShopOpenedByReward);
  EXPECT_EQ(Calls("ResetLevel"), 0);
  EXPECT_EQ(Calls("UpdateColorsOutOfShop"), 0);
  data->match.LockShop = false;
  input->CloseShopButtonPressed();
  EXPECT_FALSE(data->match.ShopOpenedByReward);
  // The count of 1 comes from the unlocked press alone, as the locked ones were checked to add
  // nothing.
  EXPECT_EQ(Calls("ResetLevel"), 1);
  EXPECT_EQ(Calls("UpdateColorsOutOfShop"), 1);
}

TEST_F(Buttons, NoThanksButtonsShowTheirInterstitialThenGoOn) {
  data->match.isPlaying = false;
  input->Reward10NoButtonPressed();
  EXPECT_EQ(Analytics("button10No"), 1);
  EXPECT_EQ(Calls("NextLevel"), 1);
  // Cleared again because going to the next level may have set it. The NextLevel count carries on
  // from the first button, hence 2 below.
  data->match.isPlaying = false;
  input->GetMoneyMultNoButtonPressed();
  EXPECT_EQ(Analytics("moneyMultNo"), 1);
  EXPECT_EQ(Calls("NextLevel"), 2);
  input->GetKeysNoButtonPressed();
  // One list across the three refusals, in the order the buttons were pressed.
  EXPECT_EQ(publisher->opened, (std::vector<std::string>{"game_win", "game_out", "game_fail"}));
  input->PrivacyPolicyButtonPressed();
  input->OpenMoreGame();
  EXPECT_EQ(publisher->pages, (std::vector<std::string>{"privacy", "more"}));
}

TEST_F(Buttons, HandlersAreOperationsButtonsCanName) {
  // Buttons are bound to handlers by text, so the compiler does not notice a renamed handler.
  // These strings have to match the registered names exactly, spelling included.
  for (const char* name :
       {"PlayButtonPressed", "RestartButtonPressed", "NextLevelButtonPressed", "DefendButtonPressed",
        "DefendNoButtonPressed", "GetKeysNoButtonPressed", "OpenMoreGame", "SettinsButtonPressed"}) {
    EXPECT_TRUE(input->CallOperation(name)) << name;
  }
  // An unknown name is reported through the return value, which is what gives the checks above
  // their meaning.
  EXPECT_FALSE(input->CallOperation("NoSuchButton"));
}

}  // namespace
