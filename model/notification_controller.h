#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "model/notification_time.h"

// How the game plans local notifications: by kind or id, at a time or after a span. Everything is queued
// (AndroidNotificationController) and reaches the OS only when the app goes to the background.
class NotificationController {
 public:
  // The care reminders; kind k is notification id k + 1.
  enum Notifications {
    NOTIFICATION_1 = 0,  // hunger
    NOTIFICATION_2 = 1,  // mood
    NOTIFICATION_3 = 2,  // back from exploring
  };

  NotificationController() = delete;

  // Queues for `notificationTime` under `notificationId`. A repeating entry needs both `isRepeat` and an
  // interval; otherwise the entry is one-shot.
  static void SendNotification(const std::string& title, const std::string& detail,
                               NotificationTime notificationTime, int notificationId, bool isRepeat = false,
                               std::optional<std::chrono::seconds> repeatInterval = std::nullopt);
  // Queues for now + `notificationTimeInterval`.
  static void SendNotification(const std::string& title, const std::string& detail,
                               std::chrono::seconds notificationTimeInterval, int notificationId,
                               bool isRepeat = false,
                               std::optional<std::chrono::seconds> repeatInterval = std::nullopt);
  // The same, under the kind's id.
  static void SendNotification(const std::string& title, const std::string& detail,
                               NotificationTime notificationTime, Notifications notificationType,
                               bool isRepeat = false,
                               std::optional<std::chrono::seconds> repeatInterval = std::nullopt);
  static void SendNotification(const std::string& title, const std::string& detail,
                               std::chrono::seconds notificationTimeInterval, Notifications notificationType,
                               bool isRepeat = false,
                               std::optional<std::chrono::seconds> repeatInterval = std::nullopt);

  // Cancels everything the OS holds for the app; the queue stays.
  static void CancelAllNotification();
  // Cancels one id (or kind) with the OS when it is scheduled there.
  static void CancelNotification(int notificationId);
  static void CancelNotification(Notifications notificationType);
  // The OS reports the id (or kind) as scheduled.
  static bool IsScheduledNotification(int notificationId);
  static bool IsScheduledNotification(Notifications notificationType);

  // 1, 2, 3 for the three kinds; 0 for any other value.
  static int ToIdNotifications(int notification);
};
