// The remote configuration: settings read strictly, defaults kept on bad values, errors reported.

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/RecordingServices.hpp"
#include "services/BrellowManager.hpp"
#include "support/GameWorld.hpp"
#include "support/Managers.hpp"

namespace {

using Json = nlohmann::json;

// A remote configuration that answers `values` (or `errorCode`) after `delay` seconds.
class Remote {
 public:
  // The order matters: the trace comes first so that no error event is lost, then the services,
  // and last the manager, which must find its remote settings in place when it wakes. The values
  // are handed over even with an error code, which lets a test show that they are then ignored.
  explicit Remote(platform::RemoteSettings::Values values, int errorCode = 0, double delay = 0,
                  bool continueTest = false) {
    engine.SetTrace(std::make_unique<platform::Trace>(text));
    test_support::ProvideProgramServices(engine);
    engine.Provide<platform::RemoteSettings>(
        std::make_shared<platform::LaunchRemoteSettings>(engine, std::move(values), delay, errorCode));
    platform::Object& object = engine.GetScene().CreateObject("BrellowManager");
    // The designer fields are in before the manager wakes, as the scene file would set them.
    object.SetActive(false);
    // The pointer does not own the component; it belongs to an object in the engine's scene and is
    // valid as long as this Remote lives.
    manager = &object.AddComponent<game::BrellowManager>();
    manager->abRVCounterEnabled = continueTest;
    object.SetActive(true);
  }
  // Every frame has the same fixed length, so a delay in seconds corresponds to a known number of
  // frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(platform::Engine::kHeadlessFrameSeconds);
  }
  // Collects the texts of the error events in the order they were sent, so a test can compare the
  // complete list and notice an extra report.
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& e : test_support::ParseTrace(text.str()))
      if (e["ev"] == "analytics" && e["name"] == "error") out.push_back(e["params"]["text"]);
    return out;
  }

  std::stringstream text;
  platform::Engine engine;
  game::BrellowManager* manager = nullptr;
};

// A key that is absent and a key with a bad value both end at the default delay, but the bad value
// alone is reported; hence the separate reported column.
struct DelayCase {
  const char* name;
  std::optional<std::string> value;  // nothing: the key is not among the settings
  float delay;
  bool reported;
};

// Tests list their case by name.
inline void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class NoThanksDelay : public ::testing::TestWithParam<DelayCase> {};

// The field starts at 99, neither the default nor any case's value. A result of 3 therefore shows
// that a missing or bad setting puts the default back, instead of leaving the old number. The
// manager counts as initialised even after a bad value.
TEST_P(NoThanksDelay, IsTakenOnlyWhenItIsASaneNumber) {
  const DelayCase& c = GetParam();
  platform::RemoteSettings::Values values;
  if (c.value) values["nothanksDelay"] = *c.value;
  Remote remote(values);
  remote.manager->currentNoThanksDelay = 99;  // whatever it was, the answer decides
  remote.Frames(1);
  EXPECT_TRUE(remote.manager->isInited);
  EXPECT_FLOAT_EQ(remote.manager->CurrentNoThanksDelay(), c.delay);
  std::vector<std::string> expected;
  if (c.reported) expected.push_back("CONFIG_BAD_VALUE nothanksDelay");
  EXPECT_EQ(remote.Errors(), expected);
  EXPECT_TRUE(remote.manager->IsContinueAbOn()) << "the continue test is not read while it is off";
}

// Zero is a valid delay, though a negative one is not. 1e30 is a proper number that is refused for
// its size, and 2s is refused although it starts with a number. Empty text counts as a bad value,
// unlike a missing key.
INSTANTIATE_TEST_SUITE_P(
    Values, NoThanksDelay,
    ::testing::Values(DelayCase{"Good", "1.5", 1.5f, false}, DelayCase{"Zero", "0", 0, false},
                      DelayCase{"Missing", std::nullopt, 3, false}, DelayCase{"Negative", "-5", 3, true},
                      DelayCase{"NotANumber", "abc", 3, true}, DelayCase{"Nan", "nan", 3, true},
                      DelayCase{"Huge", "1e30", 3, true}, DelayCase{"TrailingText", "2s", 3, true},
                      DelayCase{"Empty", "", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteSettings, DefaultsHoldUntilTheSettingsArrive) {
  Remote remote({{"nothanksDelay", "0"}}, 0, 0.5);
  remote.Frames(29);
  EXPECT_FALSE(remote.manager->isInited);
  EXPECT_FLOAT_EQ(remote.manager->CurrentNoThanksDelay(), 3);
  remote.Frames(2);
  EXPECT_TRUE(remote.manager->isInited);
  EXPECT_FLOAT_EQ(remote.manager->CurrentNoThanksDelay(), 0);
}

// The last constructor argument switches the continue test on, so the key is now read: 1 turns it
// on and 0 off. A missing key falls back to 0 without being an error.
TEST(RemoteSettings, TheContinueTestReadsAWholeNumberWhenEnabled) {
  Remote on({{"InterstitalAB", "1"}}, 0, 0, true);
  on.Frames(1);
  EXPECT_TRUE(on.manager->IsContinueAbOn());
  Remote off({{"InterstitalAB", "0"}}, 0, 0, true);
  off.Frames(1);
  EXPECT_FALSE(off.manager->IsContinueAbOn());
  Remote missing({}, 0, 0, true);
  missing.Frames(1);
  EXPECT_EQ(missing.manager->currentContinueValue, 0) << "the default continue value";
  // A number, but not a whole one: it must be reported and replaced by the default 0, not cut down
  // to 1.
  Remote bad({{"InterstitalAB", "1.5"}}, 0, 0, true);
  bad.Frames(1);
  EXPECT_EQ(bad.manager->currentContinueValue, 0);
  EXPECT_EQ(bad.Errors(), std::vector<std::string>{"CONFIG_BAD_VALUE InterstitalAB"});
}

// Three codes have a text of their own. An unlisted one, here -7, must still send one error event,
// with empty text. The supplied delay of 0 must not be taken after any of them, so the delay stays
// at 3 and the manager stays uninitialised.
TEST(RemoteSettings, EachErrorCodeSendsItsErrorEvent) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {-100, {"CONFIG_IS_EMPTY"}}, {-200, {"NETWORK_ERROR"}}, {-300, {"REQUEST_TIMEOUT"}}, {-7, {""}}};
  for (auto& [code, errors] : cases) {
    Remote remote({{"nothanksDelay", "0"}}, code);
    remote.Frames(1);
    EXPECT_EQ(remote.Errors(), errors) << code;
    EXPECT_FALSE(remote.manager->isInited);
    EXPECT_FLOAT_EQ(remote.manager->CurrentNoThanksDelay(), 3) << "the defaults stay";
  }
}

}  // namespace
