/*
 * Reduces the different ways of naming a notification to one form, an absolute time and an integer
 * id, and passes that to AndroidNotificationController. The overloads that take a span or a kind
 * convert it and call on until they reach the first SendNotification, which alone chooses between
 * a one-shot and a repeating entry. Cancelling and querying by kind go through the id versions in
 * the same way.
 */
#include "model/notification_controller.h"

#include "model/android_notification_controller.h"

void NotificationController::SendNotification(const std::string& title, const std::string& detail,
                                              NotificationTime notificationTime, int notificationId,
                                              bool isRepeat,
                                              std::optional<std::chrono::seconds> repeatInterval) {
  // A flag without an interval, or an interval without the flag, falls to the one-shot call, so
  // the optional is dereferenced only when it holds a value.
  if (isRepeat && repeatInterval) {
    AndroidNotificationController::SendRepeatAndroidNotification(title, detail, notificationTime,
                                                                 notificationId, *repeatInterval);
  } else {
    AndroidNotificationController::SendAndroidNotification(title, detail, notificationTime, notificationId);
  }
}

void NotificationController::SendNotification(const std::string& title, const std::string& detail,
                                              std::chrono::seconds notificationTimeInterval,
                                              int notificationId, bool isRepeat,
                                              std::optional<std::chrono::seconds> repeatInterval) {
  // The span counts from the moment of this call: 90 s asked for at 10:00:00 gives 10:01:30. A
  // zero or negative span is passed on as the present or a past time.
  SendNotification(title, detail, notification_time::Now() + notificationTimeInterval, notificationId,
                   isRepeat, repeatInterval);
}

void NotificationController::SendNotification(const std::string& title, const std::string& detail,
                                              NotificationTime notificationTime,
                                              Notifications notificationType, bool isRepeat,
                                              std::optional<std::chrono::seconds> repeatInterval) {
  // The int result selects the id overload. Passing the enum itself would match this overload
  // again and recurse without end.
  SendNotification(title, detail, notificationTime, ToIdNotifications(notificationType), isRepeat,
                   repeatInterval);
}

void NotificationController::SendNotification(const std::string& title, const std::string& detail,
                                              std::chrono::seconds notificationTimeInterval,
                                              Notifications notificationType, bool isRepeat,
                                              std::optional<std::chrono::seconds> repeatInterval) {
  SendNotification(title, detail, notificationTimeInterval, ToIdNotifications(notificationType), isRepeat,
                   repeatInterval);
}

void NotificationController::CancelAllNotification() {
  AndroidNotificationController::CancelAllAndroidNotification();
}

void NotificationController::CancelNotification(int notificationId) {
  AndroidNotificationController::CancelAndroidNotificationIfScheduled(notificationId);
}

void NotificationController::CancelNotification(Notifications notificationType) {
  CancelNotification(ToIdNotifications(notificationType));
}

bool NotificationController::IsScheduledNotification(int notificationId) {
  return AndroidNotificationController::IsScheduledAndroidNotification(notificationId);
}

bool NotificationController::IsScheduledNotification(Notifications notificationType) {
  return IsScheduledNotification(ToIdNotifications(notificationType));
}

int NotificationController::ToIdNotifications(int notification) {
  // Ids start at 1, which leaves 0 for values outside the three kinds: kind 2 gives 3, kind 7
  // gives 0. Unknown kinds therefore share one id.
  switch (notification) {
    case NOTIFICATION_1:
      return 1;
    case NOTIFICATION_2:
      return 2;
    case NOTIFICATION_3:
      return 3;
    default:
      return 0;
  }
}
