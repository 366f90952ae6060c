/*
 * Asks for remote settings once, on waking, and turns the text values that come back into typed
 * fields the end screens can read. A successful answer goes through the strict parsers, and a
 * value they refuse goes to BadValue; a failed request changes no setting and only reports its
 * code. Both outcomes leave an analytics trace event.
 */
#include "services/BrellowManager.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/RemoteSettings.hpp"
#include "services/Corvane.hpp"

namespace game {

void BrellowManager::Describe(platform::FieldBuilder<BrellowManager>& f) {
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

void BrellowManager::Awake() {
  auto* remote = GetEngine().Service<platform::RemoteSettings>();
  if (!remote) return;
  // The answer can arrive after this component is gone, so the callbacks hold a Ref and check it
  // instead of capturing a bare pointer.
  platform::Ref<BrellowManager> self = SelfRef<BrellowManager>();
  remote->Request(
      [self](const platform::RemoteSettings::Values& values) {
        if (BrellowManager* manager = self.Get()) manager->OnSettingsLoaded(values);
      },
      [self](int code) {
        if (BrellowManager* manager = self.Get()) manager->OnSettingsError(code);
      });
}

std::optional<float> BrellowManager::ParseDelay(const std::string& text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing `end` with the end of the text refuses trailing characters: "2.5" gives 2.5, but
  // "2.5s" stops at the s and gives nothing. The finite check is needed because from_chars also
  // accepts "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> BrellowManager::ParseWhole(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.5" is refused because parsing stops at the point, and a number too large for int is refused
  // through `error`.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The log line carries the offending text, while the error event names only the key.
void BrellowManager::BadValue(const std::string& key, const std::string& text) {
  GetEngine().Log().Error("remote setting " + key + " = \"" + text + "\" is not usable; the default stays");
  GetEngine().Require<Corvane>().FireErrorEvent("CONFIG_BAD_VALUE " + key);
}

void BrellowManager::DebugLine(const std::string& key, const std::string& value) {
  if (debug) GetEngine().Log().Info(key + " is set to " + value);
}

void BrellowManager::OnSettingsLoaded(const std::map<std::string, std::string>& settings) {
  isInited = true;
  GetEngine().GetTrace().Event("analytics",
                               {{"name", "settingsLoaded"}, {"channel", "remote"}, {"params", settings}});
  // Starting from the default means that a missing or refused value ends as the default, not as
  // whatever an earlier answer had set.
  currentNoThanksDelay = defaultNoThanksDelay;
  if (auto found = settings.find(noThanksDelayKey); found != settings.end()) {
    std::optional<float> delay = ParseDelay(found->second);
    // Both limits are accepted: 0 and 30 pass, while 30.5 or -1 is reported and leaves the
    // default.
    if (delay && *delay >= 0.0f && *delay <= kMaxNoThanksDelay) {
      currentNoThanksDelay = *delay;
    } else {
      BadValue(noThanksDelayKey, found->second);
    }
  }
  // With the flag off, the current value is left alone. By the initial values in the class that is
  // 1, equal to abOnContinueValue, so the variant counts as on; with the flag on and no remote
  // entry it becomes 0 and the variant is off.
  if (abRVCounterEnabled) {
    currentContinueValue = defaultContinueValue;
    if (auto found = settings.find(ContinueTimerABKey); found != settings.end()) {
      if (std::optional<int> value = ParseWhole(found->second)) {
        currentContinueValue = *value;
      } else {
        BadValue(ContinueTimerABKey, found->second);
      }
    }
    DebugLine(ContinueTimerABKey, std::to_string(currentContinueValue));
  }
  DebugLine(shorterLevelABKey, std::to_string(HowMuchShorterLevelAB));
  // A stream writes a delay of 3 as "3", where std::to_string would write "3.000000".
  std::ostringstream delay;
  delay << currentNoThanksDelay;
  DebugLine(noThanksDelayKey, delay.str());
}

void BrellowManager::OnSettingsError(int code) {
  GetEngine().GetTrace().Event(
      "analytics", {{"name", "settingsError"}, {"channel", "remote"}, {"params", {{"code", code}}}});
  // Code 0 is traced but raises no error event.
  if (code == 0) return;
  const char* text = code == -100   ? "CONFIG_IS_EMPTY"
                     : code == -200 ? "NETWORK_ERROR"
                     : code == -300 ? "REQUEST_TIMEOUT"
                                    : "";
  GetEngine().Require<Corvane>().FireErrorEvent(text);
}

}  // namespace game
