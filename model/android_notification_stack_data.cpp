/*
 * Converts a queue entry's stored time and interval texts to typed values and back, and tests
 * them. The texts are the only state, so each typed read parses again, and the due and one-shot
 * tests inherit the readers' fallbacks.
 */
#include "model/android_notification_stack_data.h"

NotificationTime AndroidNotificationStackData::FireTime() const {
  return notification_time::ParseLocalDateTime(fireTime).value_or(notification_time::Minimum());
}

void AndroidNotificationStackData::FireTime(NotificationTime value) {
  fireTime = notification_time::FormatLocalDateTime(value);
}

std::chrono::seconds AndroidNotificationStackData::RepeatInterval() const {
  return notification_time::ParseTimeSpan(repeatInterval).value_or(std::chrono::seconds::zero());
}

void AndroidNotificationStackData::RepeatInterval(std::optional<std::chrono::seconds> value) {
  repeatInterval = value ? notification_time::FormatTimeSpan(*value) : std::string();
}

// An empty or unparsable time reads as the minimum date, so such an entry counts as due.
bool AndroidNotificationStackData::IsNowTimeExceededFireTime() const {
  return FireTime() <= notification_time::Now();
}

bool AndroidNotificationStackData::IsRepeatIntervalTimeSpanZero() const {
  return RepeatInterval() <= std::chrono::seconds::zero();
}

// Parses the texts directly, because the typed readers would hide a bad one behind their fallback.
bool AndroidNotificationStackData::Readable() const {
  return (fireTime.empty() || notification_time::ParseLocalDateTime(fireTime)) &&
         (repeatInterval.empty() || notification_time::ParseTimeSpan(repeatInterval));
}
