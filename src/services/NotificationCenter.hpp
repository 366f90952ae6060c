#pragma once

#include <string>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"
#include "platform/scene/Ref.hpp"

namespace game {

class AndroidNotificationScript;
class IosNotificationScript;

// Local reminders. The game schedules none: both requests are answered by doing nothing, and the
// delayed sender (SendNorificationsWithDelay) is there for a build that wants reminders.
class NotificationCenter : public platform::Component {
 public:
  static constexpr const char* kTypeName = "NotificationCenter";
  static void Describe(platform::FieldBuilder<NotificationCenter>& f);

  void SendScheduledNotification() {}
  void RequestAuthorizationIfShould() {}
  int AuthrizeOnLevel() const { return authorizeOnLevel; }

  // Waits `sendNotificationsDelay` seconds of real time, then schedules one reminder per entry of
  // `timeDelaysInHours` through the Android part.
  platform::Routine SendNorificationsWithDelay();

  platform::Ref<AndroidNotificationScript> androidNotificationScript;
  platform::Ref<IosNotificationScript> iosNotificationScript;
  std::vector<std::string> titles;
  std::vector<std::string> texts;
  std::vector<int> timeDelaysInHours = {24, 48, 72, 120, 168, 216, 264, 312};
  int authorizeOnLevel = 2;
  float sendNotificationsDelay = 7;
};

}  // namespace game
