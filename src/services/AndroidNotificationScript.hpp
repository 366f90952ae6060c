#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// The Android side of the reminders: on creation it clears every reminder an earlier run left and
// registers the game's channel.
class AndroidNotificationScript : public platform::Component {
 public:
  static constexpr const char* kTypeName = "AndroidNotificationScript";
  static void Describe(platform::FieldBuilder<AndroidNotificationScript>& f);

  // One reminder per entry of `hourDelays`, each with a title and text drawn at random (entry i of
  // both lists), due d − r hours from now, r a whole number from 0 to 4. Nothing without titles.
  void SendNotification(const std::vector<std::string>& titles, const std::vector<std::string>& texts,
                        const std::vector<int>& hourDelays);

  std::string channelDescription = "Push notifications";
  std::string ud_channel = "ud_channel";

 protected:
  void Awake() override;
};

// The iOS side has no behaviour in this game.
class IosNotificationScript : public platform::Component {
 public:
  static constexpr const char* kTypeName = "IosNotificationScript";
  static void Describe(platform::FieldBuilder<IosNotificationScript>& f) {
    f.Field("ud_channel", &IosNotificationScript::ud_channel);
  }
  void RequestAuthorization() {}
  void InitNotificationChannel() {}
  void SendNotification() {}

  std::string ud_channel = "ud_channel";
};

}  // namespace game
