#pragma once

#include <filesystem>
#include <string>

namespace game {

// The deployment settings of the outside services, read from the data folder's services.json: the
// application's identifiers and keys for each service, the store and social links, and the stand-in
// remote configuration's answer delay. Nothing in the code carries them.
struct CorvaneAppConfig {
  static constexpr const char* kFile = "services.json";

  std::string crashReportingId;   // 10 lowercase hexadecimal characters
  std::string attributionDevKey;  // 22 letters
  std::string analyticsGameKey;   // 32 lowercase hexadecimal characters
  std::string APP_ID;             // the publisher's application identifier: 48 hexadecimal digits
  std::string RATE_URL;           // the game's page in the phone's store
  std::string FB_URL;             // the maker's social page; no operation opens it
  int REWARD_DELAY_IN_SECONDS = 7200;
  int ADS_FREQUENCY_IN_SECONDS = 40;
  double remoteSettingsDelay = 0;  // seconds of real time before remote settings arrive

  // Reads and checks `assets`/services.json; throws platform::DataError naming the file, the object
  // and the field.
  static CorvaneAppConfig Load(const std::filesystem::path& assets);
};

}  // namespace game
