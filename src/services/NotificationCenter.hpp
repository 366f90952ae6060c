#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentType.hpp"

namespace game {

// Local reminders. The game schedules none: both requests are answered by doing nothing.
class NotificationCenter : public platform::Component {
 public:
  static constexpr const char* kTypeName = "NotificationCenter";
  static void Describe(platform::FieldBuilder<NotificationCenter>& f) {
    f.Field("authorizeOnLevel", &NotificationCenter::authorizeOnLevel);
  }

  void SendScheduledNotification() {}
  void RequestAuthorizationIfShould() {}

  int authorizeOnLevel = 2;
};

}  // namespace game
