/*
 * Keeps a queue of reminders and hands it to the platform when the app is paused. A send call just
 * adds an entry to the queue and stores the queue in the preferences; nothing is scheduled at that
 * point. On pause, due one-shot entries are dropped and the rest are scheduled; on resume, the
 * stored queue is read again and the platform's notifications are cancelled, so reminders do not
 * show while the app is in use. The list in memory and its stored text are the shared state, and
 * the first use must load the list before anything is added.
 */
#include "model/android_notification_controller.h"

#include <algorithm>
#include <exception>
#include <string>

#include "model/json_helper.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/services/services.h"

namespace {

constexpr const char* kSmallIcon = "icon_0";
constexpr const char* kLargeIcon = "icon_1";

// Removes the one-shot entries that are due (and, for a new entry, those of its id).
void DropOneShots(std::vector<AndroidNotificationStackData>& queue, std::optional<int> id) {
  std::erase_if(queue, [id](const AndroidNotificationStackData& entry) {
    // Repeating entries stay even when their first fire time has passed, since they still have
    // later times to fire.
    if (!entry.IsRepeatIntervalTimeSpanZero()) return false;
    // With an id, a one-shot entry of that id goes even if it is still in the future, so a new
    // reminder replaces the older one. Without an id, just the due ones go.
    return (id && entry.NotificationId() == *id) || entry.IsNowTimeExceededFireTime();
  });
}

}  // namespace

void AndroidNotificationController::SendAndroidNotification(const std::string& title,
                                                            const std::string& detail,
                                                            NotificationTime notificationTime,
                                                            int notificationId) {
  // This loads the stored queue on first use. Without it, the save after adding would overwrite
  // the stored entries with the new one alone.
  InitializeIfNotInitialized();
  StackAndroidNotificationData(BuildNotification(title, detail, notificationTime, std::nullopt),
                               ANDROID_NOTIFICATION_CHANNEL_ID, notificationId);
}

void AndroidNotificationController::SendRepeatAndroidNotification(const std::string& title,
                                                                  const std::string& detail,
                                                                  NotificationTime notificationTime,
                                                                  int notificationId,
                                                                  std::chrono::seconds repeatInterval) {
  InitializeIfNotInitialized();
  StackAndroidNotificationData(BuildNotification(title, detail, notificationTime, repeatInterval),
                               ANDROID_NOTIFICATION_CHANNEL_ID, notificationId);
}

void AndroidNotificationController::StackAndroidNotificationData(const NotificationRequest& notification,
                                                                 std::string_view channelId,
                                                                 int notificationId) {
  DropOneShots(androidNotificationStackList, notificationId);
  AndroidNotificationStackData entry;
  entry.Title(notification.title);
  entry.Text(notification.text);
  entry.FireTime(notification.fireTime);
  entry.RepeatInterval(notification.repeatInterval);
  entry.NotificationChannelId(std::string(channelId));
  entry.NotificationId(notificationId);
  androidNotificationStackList.push_back(std::move(entry));
  // Stored at once, so the reminder is not lost if the app ends before it is paused.
  SavePrefsNotificationData();
}

void AndroidNotificationController::PauseAndroidNotificationAction() {
  SendStackAndroidNotification();
}

void AndroidNotificationController::SendStackAndroidNotification() {
  InitializeIfNotInitialized();
  // A one-shot reminder for 10:00 is dropped here when the app is paused at 10:05, instead of
  // being scheduled for a time already past.
  DropOneShots(androidNotificationStackList, std::nullopt);
  // Saved ahead of the scheduling, so the stored queue is up to date even if a call to the
  // platform fails.
  SavePrefsNotificationData();
  services::LocalNotifications& os = *services::Current().notifications;
  for (const AndroidNotificationStackData& entry : androidNotificationStackList) {
    bool repeats = !entry.IsRepeatIntervalTimeSpanZero();
    // Queue entries carry no icons; building the request again adds them. A zero interval means a
    // one-shot and is passed as no interval, not as a repeat of zero seconds.
    NotificationRequest n = BuildNotification(entry.Title(), entry.Text(), entry.FireTime(),
                                              repeats ? std::optional(entry.RepeatInterval()) : std::nullopt);
    services::ScheduledNotification scheduled;
    scheduled.id = entry.NotificationId();
    scheduled.channelId = entry.NotificationChannelId();
    scheduled.title = n.title;
    scheduled.text = n.text;
    scheduled.smallIcon = n.smallIcon;
    scheduled.largeIcon = n.largeIcon;
    scheduled.fireTime = notification_time::ToClockTime(n.fireTime);
    scheduled.repeatInterval = n.repeatInterval;
    os.Schedule(scheduled);
  }
}

void AndroidNotificationController::ResumeAndroidNotificationAction() {
  CancelAllAndroidNotification();
}

void AndroidNotificationController::CancelAllAndroidNotification() {
  // The list in memory is replaced by the stored one, which every change to the queue has written
  // before. With nothing stored, the list stays as it is.
  LoadPrefsNotificationData();
  // This clears the platform's side alone. The queue is kept, and the next pause schedules it
  // again.
  services::Current().notifications->CancelAllAndRemoveShown();
}

bool AndroidNotificationController::CancelAndroidNotificationIfScheduled(int notificationId) {
  services::LocalNotifications& os = *services::Current().notifications;
  // False tells the caller that nothing was scheduled under this id. While the app is in use that
  // is the usual answer, as resuming has cancelled everything.
  if (!os.IsScheduled(notificationId)) return false;
  os.Cancel(notificationId);
  return true;
}

bool AndroidNotificationController::IsScheduledAndroidNotification(int notificationId) {
  return services::Current().notifications->IsScheduled(notificationId);
}

void AndroidNotificationController::InitializeIfNotInitialized() {
  if (isInitialized) return;
  services::NotificationChannel channel;
  channel.id = ANDROID_NOTIFICATION_CHANNEL_ID;
  channel.name = ANDROID_NOTIFICATION_CHANNEL_NAME;
  channel.description = ANDROID_NOTIFICATION_CHANNEL_DESC;
  channel.importance = 4;
  channel.showBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.lockScreenVisibility = 0;
  // The channel is registered before any notification is scheduled, because Android 8 and later
  // shows none without an existing channel.
  services::Current().notifications->RegisterChannel(channel);
  LoadPrefsNotificationData();
  // Set last, so that a registration that throws is tried again at the next call.
  isInitialized = true;
}

void AndroidNotificationController::LoadPrefsNotificationData() {
  if (!engine::Preferences::HasKey(ANDROID_NOTIFICATION_PREFS_KEY)) return;
  std::string text = engine::Preferences::GetString(ANDROID_NOTIFICATION_PREFS_KEY);
  try {
    // The parsed list replaces the one in memory, so entries not yet saved would be lost;
    // StackAndroidNotificationData therefore saves after each addition.
    androidNotificationStackList = JsonHelper::FromJson<AndroidNotificationStackData>(text);
    // An entry with a time or interval text that cannot be read is dropped (an empty text keeps its meaning:
    // the earliest time, no repeat).
    const auto dropped =
        std::erase_if(androidNotificationStackList,
                      [](const AndroidNotificationStackData& entry) { return !entry.Readable(); });
    // The queue is read again at each resume, and the bad text stays stored until the next save.
    // Remembering it limits the warning to once for the same text.
    if (dropped > 0 && text != rejectedPrefsText) {
      rejectedPrefsText = text;
      engine::Log::Warning("notification queue: dropped " + std::to_string(dropped) +
                           " stored entries whose time cannot be read");
    }
  } catch (const std::exception& e) {
    // An unreadable queue must not switch the reminders off: start from an empty one.
    androidNotificationStackList.clear();
    if (text != rejectedPrefsText) {
      rejectedPrefsText = text;
      engine::Log::Warning(std::string("notification queue: stored queue unreadable, starting empty (") +
                           e.what() + ")");
    }
  }
}

void AndroidNotificationController::SavePrefsNotificationData() {
  // Replaces the stored queue in one write (a delete and a store would write the file twice).
  engine::Preferences::SetString(ANDROID_NOTIFICATION_PREFS_KEY,
                                 JsonHelper::ToJson(androidNotificationStackList));
}

NotificationRequest AndroidNotificationController::BuildNotification(
    const std::string& title, const std::string& detail, NotificationTime fireTime,
    std::optional<std::chrono::seconds> repeatInterval) {
  NotificationRequest n;
  n.title = title;
  n.text = detail;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  n.fireTime = fireTime;
  n.repeatInterval = repeatInterval;
  return n;
}
