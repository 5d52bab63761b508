#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/android_notification_stack_data.h"
#include "model/notification_time.h"
#include "model/save_keys.h"

// A notification as it is built before it is queued or handed to the OS.
struct NotificationRequest {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  NotificationTime fireTime{};
  std::optional<std::chrono::seconds> repeatInterval;
};

// The queue of local notifications. Planning only queues (and mirrors the queue in the preference
// "android_notification_prefs_key"); the home scene hands the queue to the OS when the app is paused and
// cancels the OS's copy when it resumes.
class AndroidNotificationController {
 public:
  static constexpr std::string_view ANDROID_NOTIFICATION_CHANNEL_ID = "channel_id";
  static constexpr std::string_view ANDROID_NOTIFICATION_CHANNEL_NAME = "channel_name";
  static constexpr std::string_view ANDROID_NOTIFICATION_CHANNEL_DESC = "channel_desc";
  static constexpr std::string_view ANDROID_NOTIFICATION_PREFS_KEY =
      pref_keys::android_notification_prefs_key;

  // Set once the channel is registered and the queue loaded, once per process.
  static inline bool isInitialized = false;
  // The queue, in insertion order.
  static inline std::vector<AndroidNotificationStackData> androidNotificationStackList;

  // Queues a one-shot notification.
  static void SendAndroidNotification(const std::string& title, const std::string& detail,
                                      NotificationTime notificationTime, int notificationId);
  // Queues a notification that repeats every `repeatInterval` from its first time.
  static void SendRepeatAndroidNotification(const std::string& title, const std::string& detail,
                                            NotificationTime notificationTime, int notificationId,
                                            std::chrono::seconds repeatInterval);
  // Drops every one-shot entry of this id or already due, appends the notification and stores the queue.
  static void StackAndroidNotificationData(const NotificationRequest& notification,
                                           std::string_view channelId, int notificationId);

  // The app goes to the background: hand the queue over.
  static void PauseAndroidNotificationAction();
  // Drops the due one-shot entries, stores the queue and schedules every other entry with the OS.
  static void SendStackAndroidNotification();
  // The app comes back: cancel the OS's copy.
  static void ResumeAndroidNotificationAction();
  // Reloads the queue from the preference, then cancels every scheduled and shown notification of the app.
  static void CancelAllAndroidNotification();
  // Cancels the id with the OS when the OS has it scheduled; tells whether it did.
  static bool CancelAndroidNotificationIfScheduled(int notificationId);
  // The OS has this id scheduled.
  static bool IsScheduledAndroidNotification(int notificationId);

  // Registers the channel and loads the queue, the first time only.
  static void InitializeIfNotInitialized();
  // The queue := the stored one, when the preference exists. A stored text that is not a queue counts as
  // an empty queue, and entries whose time or interval cannot be read are dropped (each logged once); the
  // next change stores a valid one.
  static void LoadPrefsNotificationData();
  // Stores the queue in the preference.
  static void SavePrefsNotificationData();

 private:
  static NotificationRequest BuildNotification(const std::string& title, const std::string& detail,
                                               NotificationTime fireTime,
                                               std::optional<std::chrono::seconds> repeatInterval);
  // The unreadable preference text last logged, so the same text is logged only once.
  static inline std::string rejectedPrefsText;
};
