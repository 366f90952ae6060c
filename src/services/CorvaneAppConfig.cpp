/*
 * Loads the deployment settings and refuses the whole file at the first entry that is missing or
 * malformed. Load parses the file and hands the JSON to a ConfigReader, whose Text and Number
 * methods find each entry through At, check it and return it. Every failure surfaces as a
 * platform::DataError, so a caller gets either a fully checked configuration or an exception.
 */
#include "services/CorvaneAppConfig.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/data/DataError.hpp"

namespace game {

namespace {

using Json = nlohmann::json;

class ConfigReader {
 public:
  ConfigReader(std::string file, Json json) : file_(std::move(file)), json_(std::move(json)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw platform::DataError(file_ + ": " + where + ": " + what);
  }

  // The contains checks must come before the indexing: on a const Json, operator[] with an absent
  // key is undefined behaviour rather than an insertion. The returned reference points into json_
  // and lives only as long as the reader.
  const Json& At(const std::string& object, const std::string& field) const {
    const std::string where = object + "." + field;
    if (!json_.contains(object) || !json_[object].is_object()) Fail(object, "missing object");
    const Json& part = json_[object];
    if (!part.contains(field)) Fail(where, "missing field");
    return part[field];
  }

  std::string Text(const std::string& object, const std::string& field,
                   const std::function<bool(const std::string&)>& valid, const char* expected) const {
    const Json& value = At(object, field);
    // The type test comes first because get<std::string> throws the JSON library's own exception
    // on a value of another type.
    if (!value.is_string() || !valid(value.get<std::string>()))
      Fail(object + "." + field, std::string("expected ") + expected);
    return value.get<std::string>();
  }

  double Number(const std::string& object, const std::string& field, double min, double max) const {
    const Json& value = At(object, field);
    // Both limits are allowed values.
    if (!value.is_number() || value.get<double>() < min || value.get<double>() > max)
      Fail(object + "." + field,
           "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    return value.get<double>();
  }

 private:
  std::string file_;
  Json json_;
};

std::function<bool(const std::string&)> OfLength(size_t length, int (*isOk)(int)) {
  return [length, isOk](const std::string& text) {
    // The characters are passed as unsigned char because the <cctype> functions are undefined for
    // negative values, which a plain char above 127 can have.
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [isOk](unsigned char c) { return isOk(c) != 0; });
  };
}

int IsLowerHex(int c) {
  return std::isdigit(c) || (c >= 'a' && c <= 'f');
}

bool IsLink(const std::string& text) {
  const bool scheme = text.starts_with("https://") || text.starts_with("market://");
  return scheme && text.size() > 10 &&
         std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) || c < 0x20; });
}

}  // namespace

CorvaneAppConfig CorvaneAppConfig::Load(const std::filesystem::path& assets) {
  const std::filesystem::path path = assets / kFile;
  std::ifstream in(path);
  if (!in) throw platform::DataError(std::string(kFile) + ": cannot be read");
  // With exceptions turned off, malformed JSON comes back as a discarded value, so it can be
  // reported as a DataError like the other failures.
  Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw platform::DataError(std::string(kFile) + ": not a JSON object");
  ConfigReader read(kFile, std::move(json));
  CorvaneAppConfig config;
  config.crashReportingId =
      read.Text("crashReporting", "appId", OfLength(10, IsLowerHex), "10 lowercase hexadecimal characters");
  config.attributionDevKey = read.Text("attribution", "devKey", OfLength(22, std::isalpha), "22 letters");
  config.analyticsGameKey =
      read.Text("analytics", "gameKey", OfLength(32, IsLowerHex), "32 lowercase hexadecimal characters");
  config.APP_ID = read.Text("publisher", "appId", OfLength(48, std::isxdigit), "48 hexadecimal digits");
  config.RATE_URL = read.Text("links", "rateUrl", IsLink, "an https:// or market:// link without spaces");
  config.FB_URL = read.Text("links", "socialPageUrl", IsLink, "an https:// link without spaces");
  // The cast drops any fraction, so 40.9 becomes 40, and the limit of 1e7 keeps the result within
  // int.
  config.REWARD_DELAY_IN_SECONDS = static_cast<int>(read.Number("timers", "rewardDelaySeconds", 0, 1e7));
  config.ADS_FREQUENCY_IN_SECONDS = static_cast<int>(read.Number("timers", "adsFrequencySeconds", 0, 1e7));
  config.remoteSettingsDelay = read.Number("remoteSettings", "delaySeconds", 0, 600);
  return config;
}

}  // namespace game
