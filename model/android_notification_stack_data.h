#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "model/notification_time.h"
#include "model/record_json.h"

// One entry of the notification queue, stored in the platform preferences with its six fields in order.
class AndroidNotificationStackData {
 public:
  const std::string& Title() const { return title; }
  void Title(std::string value) { title = std::move(value); }
  const std::string& Text() const { return text; }
  void Text(std::string value) { text = std::move(value); }
  const std::string& NotificationChannelId() const { return notificationChannelId; }
  void NotificationChannelId(std::string value) { notificationChannelId = std::move(value); }
  int NotificationId() const { return notificationid; }
  void NotificationId(int value) { notificationid = value; }

  // The fire time; a stored text that does not parse reads as the minimum date.
  NotificationTime FireTime() const;
  void FireTime(NotificationTime value);
  // The repeat interval; "" (one-shot) or a text that does not parse reads as zero.
  std::chrono::seconds RepeatInterval() const;
  void RepeatInterval(std::optional<std::chrono::seconds> value);

  // Its fire time and repeat interval texts are empty or parse.
  bool Readable() const;
  // The entry is due or past.
  bool IsNowTimeExceededFireTime() const;
  // A one-shot entry: its interval is not greater than zero.
  bool IsRepeatIntervalTimeSpanZero() const;

  BH_RECORD_FIELDS(title, text, fireTime, repeatInterval, notificationChannelId, notificationid)

 private:
  std::string title;
  std::string text;
  std::string fireTime;
  std::string repeatInterval;
  std::string notificationChannelId;
  int notificationid = 0;
};
