#pragma once

#include <string>
#include <vector>

namespace platform {

// A channel the phone shows the app's notifications on.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  enum class Importance { Low, Default, High };
  Importance importance = Importance::Default;
  bool bypassDoNotDisturb = false;
  bool showBadge = true;
  bool lights = true;
  bool vibration = false;
  std::vector<long> vibrationPattern;  // milliseconds: wait, vibrate, wait, ...
  int lockScreenVisibility = 0;        // 0: private
};

// A reminder the phone shows at a given time.
struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  double fireAtHours = 0;  // hours from now
  std::string channel;
};

// The phone's local notification service.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Cancels every notification this app has scheduled.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const Notification& notification) = 0;
};

}  // namespace platform
