#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace services {

// One notification channel of the app, as the phone's OS registers it.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 4;  // 4: high
  bool showBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;  // 0: private
};

// A notification handed to the OS under an explicit id; a later one with the same id replaces it.
struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::system_clock::time_point fireTime;
  std::optional<std::chrono::seconds> repeatInterval;
};

// The OS's local notifications. Every call is allowed to do nothing where notifications are unavailable;
// the game never fails because of them.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Registers (or updates) a channel.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification, replacing one already scheduled under the same id.
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  // Tells whether a notification with this id is scheduled and not yet shown.
  virtual bool IsScheduled(int id) = 0;
  // Cancels one scheduled notification.
  virtual void Cancel(int id) = 0;
  // Cancels every scheduled notification of the app and removes every shown one.
  virtual void CancelAllAndRemoveShown() = 0;
};

}  // namespace services
