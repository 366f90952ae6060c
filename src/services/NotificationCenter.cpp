/*
 * Binds the component's fields to their data names and provides a routine that waits, then hands
 * the titles, texts and delays to the Android script in a single call.
 */
#include "services/NotificationCenter.hpp"

#include "services/AndroidNotificationScript.hpp"

namespace game {

void NotificationCenter::Describe(platform::FieldBuilder<NotificationCenter>& f) {
  f.Field("androidNotificationScript", &NotificationCenter::androidNotificationScript)
      .Field("iosNotificationScript", &NotificationCenter::iosNotificationScript)
      .Field("titles", &NotificationCenter::titles)
      .Field("texts", &NotificationCenter::texts)
      .Field("timeDelaysInHours", &NotificationCenter::timeDelaysInHours)
      .Field("authorizeOnLevel", &NotificationCenter::authorizeOnLevel)
      .Field("sendNotificationsDelay", &NotificationCenter::sendNotificationsDelay);
}

platform::Routine NotificationCenter::SendNorificationsWithDelay() {
  co_await platform::WaitRealSeconds{sendNotificationsDelay};
  // The reference is resolved after the wait, so the script's state at that moment counts; if it
  // is empty, the routine ends without sending. The iOS reference is not used here.
  if (AndroidNotificationScript* android = androidNotificationScript.Get())
    android->SendNotification(titles, texts, timeDelaysInHours);
}

}  // namespace game
