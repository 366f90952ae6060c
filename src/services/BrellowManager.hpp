#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The remote configuration: the end screens' continue variant, the no-thanks delay and how many
// zones scoring levels add to the finish index. On creation it asks the publisher's remote settings
// (platform::RemoteSettings; --remote KEY=VALUE feeds the stand-in); until they arrive the designer
// values hold. A value is read strictly: a delay that is not a number from 0 to kMaxNoThanksDelay
// seconds, or a continue value that is not a whole number, keeps the default and is reported as an
// error event ("CONFIG_BAD_VALUE <key>").
class BrellowManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "BrellowManager";
  static void Describe(platform::FieldBuilder<BrellowManager>& f);

  // The continue-timer variant of the end screens is on.
  bool IsContinueAbOn() const { return currentContinueValue == abOnContinueValue; }
  float CurrentNoThanksDelay() const { return currentNoThanksDelay; }

  // The publisher's answers.
  void OnSettingsLoaded(const std::map<std::string, std::string>& settings);
  void OnSettingsError(int code);

  // A no-thanks delay above this locks the end screen for too long to be meant.
  static constexpr float kMaxNoThanksDelay = 30.0f;
  // Strict readings of remote text: the whole text, a finite number; nothing otherwise.
  static std::optional<float> ParseDelay(const std::string& text);
  static std::optional<int> ParseWhole(const std::string& text);

  std::string InterstitalABKey = "InterstitalAB";
  int defaultInterstitalTimeValue = 45;
  bool debug = false;
  float initRepeatDelay = 3;
  bool isInited = false;
  bool abRVCounterEnabled = false;
  std::string ContinueTimerABKey = "InterstitalAB";
  int defaultContinueValue = 0;
  int abOnContinueValue = 1;
  int currentContinueValue = 1;
  std::string shorterLevelABKey = "ShorterLevelAB";
  int defaultShorterLevelValue = 0;
  // Zones added to the finish index on scoring levels (GameData bounds it).
  int HowMuchShorterLevelAB = 1;
  float defaultNoThanksDelay = 3;
  float currentNoThanksDelay = 3;
  std::string noThanksDelayKey = "nothanksDelay";

 protected:
  void Awake() override;

 private:
  void DebugLine(const std::string& key, const std::string& value);
  void BadValue(const std::string& key, const std::string& text);
};

}  // namespace game
