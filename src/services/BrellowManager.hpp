#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The remote configuration: the end screens' continue variant, the no-thanks delay and how many
// zones scoring levels add to the finish index. Until remote settings arrive the designer values
// hold; nothing connects them to a remote service yet.
class BrellowManager : public platform::Component {
 public:
  static constexpr const char* kTypeName = "BrellowManager";
  static void Describe(platform::FieldBuilder<BrellowManager>& f) {
    f.Field("InterstitalABKey", &BrellowManager::InterstitalABKey)
        .Field("defaultInterstitalTimeValue", &BrellowManager::defaultInterstitalTimeValue)
        .Field("debug", &BrellowManager::debug)
        .Field("initRepeatDelay", &BrellowManager::initRepeatDelay)
        .Field("abRVCounterEnabled", &BrellowManager::abRVCounterEnabled)
        .Field("ContinueTimerABKey", &BrellowManager::ContinueTimerABKey)
        .Field("defaultContinueValue", &BrellowManager::defaultContinueValue)
        .Field("abOnContinueValue", &BrellowManager::abOnContinueValue)
        .Field("currentContinueValue", &BrellowManager::currentContinueValue)
        .Field("shorterLevelABKey", &BrellowManager::shorterLevelABKey)
        .Field("defaultShorterLevelValue", &BrellowManager::defaultShorterLevelValue)
        .Field("HowMuchShorterLevelAB", &BrellowManager::HowMuchShorterLevelAB)
        .Field("defaultNoThanksDelay", &BrellowManager::defaultNoThanksDelay)
        .Field("currentNoThanksDelay", &BrellowManager::currentNoThanksDelay)
        .Field("noThanksDelayKey", &BrellowManager::noThanksDelayKey);
  }

  // The continue-timer variant of the end screens is on.
  bool IsContinueAbOn() const { return currentContinueValue == abOnContinueValue; }
  float CurrentNoThanksDelay() const { return currentNoThanksDelay; }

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
};

}  // namespace game
