/*
 * Registers one notification channel when the component wakes, and later schedules a batch of
 * reminders on it. Both steps look up the notification service for themselves and quietly do
 * nothing when the engine has none.
 */
#include "services/AndroidNotificationScript.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/services/LocalNotifications.hpp"

namespace game {

void AndroidNotificationScript::Describe(platform::FieldBuilder<AndroidNotificationScript>& f) {
  f.Field("channelDescription", &AndroidNotificationScript::channelDescription)
      .Field("ud_channel", &AndroidNotificationScript::ud_channel);
}

void AndroidNotificationScript::Awake() {
  auto* notifications = GetEngine().Service<platform::LocalNotifications>();
  if (!notifications) return;
  notifications->CancelAll();
  platform::NotificationChannel channel;
  // SendNotification puts this same field on every reminder, so changing it after Awake would
  // point reminders at an id that was not registered here.
  channel.id = ud_channel;
  channel.name = "ud_channel";
  channel.description = channelDescription;
  channel.importance = platform::NotificationChannel::Importance::High;
  channel.bypassDoNotDisturb = true;
  channel.showBadge = false;
  channel.lights = false;
  channel.vibration = true;
  channel.vibrationPattern = {0, 250};
  channel.lockScreenVisibility = 0;
  notifications->RegisterChannel(channel);
}

void AndroidNotificationScript::SendNotification(const std::vector<std::string>& titles,
                                                 const std::vector<std::string>& texts,
                                                 const std::vector<int>& hourDelays) {
  auto* notifications = GetEngine().Service<platform::LocalNotifications>();
  // Entry i of both lists makes one reminder: only as many as both have.
  const int count = static_cast<int>(std::min(titles.size(), texts.size()));
  if (!notifications || count == 0) return;
  platform::Random& random = GetEngine().GetRandom();
  for (int hours : hourDelays) {
    // The upper bound of Range is exclusive, so the index stays below count and is valid in both
    // lists. With count 0 there would be no index to draw, hence the early return.
    const size_t i = static_cast<size_t>(random.Range(0, count));
    platform::Notification reminder;
    reminder.title = titles[i];
    reminder.text = texts[i];
    reminder.smallIcon = "small_icon";
    reminder.largeIcon = "large_icon";
    // Each reminder draws its own offset: an entry of 24 comes due 20 to 24 hours from now.
    reminder.fireAtHours = hours - random.Range(0, 5);
    reminder.channel = ud_channel;
    notifications->Schedule(reminder);
  }
}

}  // namespace game
