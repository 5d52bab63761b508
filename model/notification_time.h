#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Fire times of local notifications: instants in whole seconds, wide enough for a reminder parked a million
// days ahead. They are shown and stored as local date-times.
using NotificationTime = std::chrono::sys_seconds;

namespace notification_time {

// Now on the game's clock.
NotificationTime Now();

// The date-time that stands for a text that does not parse: 0001-01-01 00:00:00.
NotificationTime Minimum();

// The local hour (0 to 23) of t on the game's clock.
int LocalHour(NotificationTime t);

// "2026-12-26T18:19:00+09:00": t as a local date-time with its UTC offset.
std::string FormatLocalDateTime(NotificationTime t);

// Reads what FormatLocalDateTime writes (a "Z" offset too; years of four digits); nullopt for any other
// text.
std::optional<NotificationTime> ParseLocalDateTime(std::string_view text);

// "00:01:00", "1.02:03:04", "-00:00:30": a time span as hours, minutes and seconds, with days when
// there are any.
std::string FormatTimeSpan(std::chrono::seconds span);

// Reads what FormatTimeSpan writes; nullopt for any other text.
std::optional<std::chrono::seconds> ParseTimeSpan(std::string_view text);

// The instant as the engine's clock type, clamped to the range it can hold.
std::chrono::system_clock::time_point ToClockTime(NotificationTime t);

}  // namespace notification_time
