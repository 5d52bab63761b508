#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/services/local_notifications.h"

namespace test_support {

// The OS's local notifications as a test sees them: what is scheduled, what is in the tray, and every call
// in order. Install it with `Install()`, which hands the service registry a forwarding backend, so the
// test keeps this object and reads it after the game has used the service.
class RecordingNotifications {
 public:
  // Makes this object the notification service of the process until another one is installed.
  void Install();

  // Channels registered so far, in order.
  std::vector<services::NotificationChannel> channels;
  // Scheduled notifications by id.
  std::map<int, services::ScheduledNotification> scheduled;
  // Notifications shown in the tray, in the order they fired.
  std::vector<services::ScheduledNotification> shown;
  // One line per call: "register channel_id", "schedule 2", "cancel 1", "cancel all".
  std::vector<std::string> calls;

  // Fires every scheduled notification due at `now`: it moves to the tray; a repeating one stays scheduled
  // for its next time after `now`.
  void ShowDue(std::chrono::system_clock::time_point now);

  // The backend calls, also usable directly.
  void RegisterChannel(const services::NotificationChannel& channel);
  void Schedule(const services::ScheduledNotification& notification);
  bool IsScheduled(int id) const;
  void Cancel(int id);
  void CancelAllAndRemoveShown();
};

}  // namespace test_support
