/*
 * Implements the facade by forwarding to the engine's services. The Fire methods build their
 * fields and pass through Send, which writes a trace event; round events first go through
 * Progression. The timers share a pair of helpers: Stamp writes a start time to the prefs and
 * remembers it in stamps_, and Elapsed reads it back and chooses the clock to measure with. Prefs
 * fall back to memoryPrefs_ without a key-value store, whereas save files need a storage service.
 */
#include "services/CorvaneImp.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/save/SUtils.hpp"
#include "core/save/SettingsUtils.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/storage/KeyValueStore.hpp"
#include "platform/storage/Storage.hpp"
#include "services/CorvaneAppConfig.hpp"
#include "services/RoutingUtils.hpp"

namespace game {

CorvaneImp::CorvaneImp(platform::Engine& engine, Clocks clocks)
    : engine_(engine), clocks_(std::move(clocks)) {
  // A caller may supply either clock alone, and only the empty ones are filled in. The default
  // run-time clock refers to the engine, which must therefore outlive this object.
  if (!clocks_.monotonic) clocks_.monotonic = [&engine] { return engine.Uptime(); };
  if (!clocks_.calendar) clocks_.calendar = [] { return SUtils::Now(); };
  Init();
}

void CorvaneImp::Init() {
  // Initialising the analytics service again is harmless; the stand-in only notes it.
  engine_.GetTrace().Event("service", {{"service", "analytics"}, {"op", "Init"}});
}

bool CorvaneImp::ToggleSound(platform::AudioSource& source) {
  source.SetMute(!source.mute);
  return source.mute;
}

void CorvaneImp::EnableSound(platform::AudioSource& source, bool enable) {
  source.SetMute(!enable);
}

void CorvaneImp::SavePrefData(const std::string& key, const std::string& value) {
  if (auto* prefs = engine_.Service<platform::KeyValueStore>()) {
    prefs->SetString(key, value);
  } else {
    // Text and whole numbers share this one object, so a later write under the same key replaces
    // the earlier value whatever its type.
    memoryPrefs_[key] = value;
  }
}

void CorvaneImp::SavePrefData(const std::string& key, int value) {
  if (auto* prefs = engine_.Service<platform::KeyValueStore>()) {
    prefs->SetInt(key, value);
  } else {
    memoryPrefs_[key] = value;
  }
}

std::string CorvaneImp::GetPrefStringData(const std::string& key) {
  if (auto* prefs = engine_.Service<platform::KeyValueStore>()) return prefs->GetString(key);
  auto found = memoryPrefs_.find(key);
  // The type check matters because the key may hold a number, on which get<std::string> would
  // throw; such a key reads as empty text.
  return found != memoryPrefs_.end() && found->is_string() ? found->get<std::string>() : "";
}

int CorvaneImp::GetPrefIntData(const std::string& key) {
  if (auto* prefs = engine_.Service<platform::KeyValueStore>()) return prefs->GetInt(key);
  auto found = memoryPrefs_.find(key);
  return found != memoryPrefs_.end() && found->is_number_integer() ? found->get<int>() : 0;
}

bool CorvaneImp::SaveUserData(const std::string& key, const nlohmann::ordered_json& value) {
  auto* storage = engine_.Service<platform::Storage>();
  if (!storage) return false;
  SettingsUtils files(*storage, engine_.Service<platform::KeyValueStore>(), &engine_.Log());
  return files.Save(key, value);
}

std::optional<nlohmann::json> CorvaneImp::GetUserData(const std::string& key) {
  auto* storage = engine_.Service<platform::Storage>();
  if (!storage) return std::nullopt;
  SettingsUtils files(*storage, engine_.Service<platform::KeyValueStore>(), &engine_.Log());
  StoredFile stored = files.Load(key);
  // Any state other than Read gives nothing, so callers cannot tell an absent file from an
  // unreadable one here.
  if (stored.state != StoredFile::State::Read) return std::nullopt;
  return stored.json;
}

// --- Timers

std::optional<double> CorvaneImp::ParseStamp(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Prefs hold free text, so a partly numeric stamp such as "12x" is refused instead of being read
  // as 12.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string CorvaneImp::FormatStamp(double seconds) {
  char text[64];
  // Without a precision, to_chars writes the shortest text that parses back to exactly the same
  // double, so a stamp loses nothing in storage and 64 characters are ample.
  auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The modifier shifts both clocks alike. With 10, the stamp lies 10 seconds ahead: the elapsed
// time reads 0 for those 10 seconds and 5 after 15. With -10 it starts at 10.
void CorvaneImp::Stamp(const std::string& key, double modifier) {
  const std::string text = FormatStamp(clocks_.calendar() + modifier);
  SavePrefData(key, text);
  stamps_[key] = {text, clocks_.monotonic() + modifier};
}

double CorvaneImp::Elapsed(const std::string& key) {
  const std::string text = GetPrefStringData(key);
  auto made = stamps_.find(key);
  // The remembered run time counts only while the stored text is still the one Stamp wrote; if the
  // pref was changed since, the calendar branch measures from the new text. A stamp made at run
  // time 100 and read at 130 gives 30, even if the calendar was moved meanwhile.
  if (made != stamps_.end() && made->second.text == text)
    return std::max(0.0, clocks_.monotonic() - made->second.monotonic);
  // A stamp of an earlier run: only the calendar spans runs. Missing or corrupt text reads as 0.
  std::optional<double> stored = ParseStamp(text);
  return stored ? std::max(0.0, clocks_.calendar() - *stored) : 0.0;
}

namespace {

// Converting a double beyond int's range is undefined, so the value is capped first. A stored
// stamp of "0" would reach the cap: the calendar counts from the year 1 and stands above 60
// billion seconds, while int usually ends near 2.1 billion.
int WholeSeconds(double seconds) {
  return static_cast<int>(std::min(seconds, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

int CorvaneImp::SecondsPassedFromLastInterstitial() {
  return WholeSeconds(Elapsed(lastInterstitialShowedTimeKey));
}

void CorvaneImp::SaveInterstitialTimeStamp(int modifier) {
  Stamp(lastInterstitialShowedTimeKey, modifier);
}

void CorvaneImp::StartRoundTimeStamp() {
  Stamp(roundTimer, 0);
}

// The stamp lives in the prefs, so with a key-value store that keeps its data a round begun in an
// earlier run goes on counting until StartRoundTimeStamp is called again.
int CorvaneImp::GetRoundSeconds() {
  return WholeSeconds(Elapsed(roundTimer));
}

void CorvaneImp::StartGameTimer() {
  Stamp(gameTimer, 0);
}

float CorvaneImp::GetGamePlayInSeconds() {
  return static_cast<float>(Elapsed(gameTimer));
}

int CorvaneImp::ProcessDailyReward() {
  throw std::logic_error("ProcessDailyReward is not implemented");
}

void CorvaneImp::NavigateToStorePage() {
  RoutingUtils::RequestRate(engine_);
}

void CorvaneImp::NavigateToFacebookPage() {}

// --- Events

std::string CorvaneImp::ProgressionName(int level) {
  char text[24];
  // Five is a minimum width: 7 gives "00007", 123456 stays whole and -7 gives "-0007".
  std::snprintf(text, sizeof text, "%05d", level);
  return text;
}

void CorvaneImp::Send(std::string_view name, nlohmann::json fields) {
  // Name and channel are set last, so they override any entries of the same name in the caller's
  // fields.
  fields["name"] = name;
  fields["channel"] = "analytics";
  engine_.GetTrace().Event("analytics", std::move(fields));
}

void CorvaneImp::Progression(std::string_view status, int level, int attempt, std::optional<int> seconds) {
  nlohmann::json params = {
      {"status", status}, {"progression", ProgressionName(level)}, {"level", level}, {"attempt", attempt}};
  // A start event has no duration, so its parameters omit the key rather than carry a 0 that would
  // look like a measured time.
  if (seconds) params["seconds"] = *seconds;
  Send("progression", {{"params", params}});
}

void CorvaneImp::FireRoundStartEvent(int level, int attempt) {
  Progression("start", level, attempt, std::nullopt);
}

void CorvaneImp::FireRoundEndEvent(int level, int attempt, int playSeconds) {
  Progression("complete", level, attempt, playSeconds);
}

void CorvaneImp::FireRoundFailEvent(int level, int attempt, int playSeconds) {
  Progression("fail", level, attempt, playSeconds);
}

void CorvaneImp::FireSingleEvent(const std::string& singleEvent) {
  Send(singleEvent, nlohmann::json::object());
}

void CorvaneImp::FireSingleEvent(const std::string& singleEvent, float eventValue) {
  Send(singleEvent, {{"value", eventValue}});
}

void CorvaneImp::FireResourceEvent(FlowType flow, const std::string& currency, float amount,
                                   const std::string& itemType, const std::string& itemId) {
  Send("resource", {{"params",
                     {{"flow", flow == FlowType::Source ? "source" : "sink"},
                      {"currency", currency},
                      {"amount", amount},
                      {"itemType", itemType},
                      {"itemId", itemId}}}});
}

void CorvaneImp::FireErrorEvent(const std::string& errorEvent) {
  Send("error", {{"params", {{"text", errorEvent}}}});
}

}  // namespace game
