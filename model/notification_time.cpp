/*
 * Converts notification times between instants, local date-time text and span text, using the
 * engine's clock. Instants are UTC in whole seconds: formatting adds the offset the clock gives
 * for that instant, and parsing subtracts the offset written in the text, so a stored time keeps
 * its instant when the device's zone changes. Both parsers use the same small readers, which move
 * a position through the text, and give up at the first mismatch.
 */
#include "model/notification_time.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/clock.h"

namespace notification_time {
namespace {

using namespace std::chrono;

// The engine's clock type counts nanoseconds: keep to a range where the difference of any two instants still
// fits (a stored time that does not parse reads as year 1, a parked reminder lies in the 48th century).
constexpr NotificationTime kEarliestClockTime = sys_days{year{1970} / January / 1};
constexpr NotificationTime kLatestClockTime = sys_days{year{2199} / December / 31};

// ToClockTime clamps first, so a time outside 1970 to 2199 gets the offset in force at the nearer
// end of that range.
int OffsetAt(NotificationTime t) {
  return engine::Clock::Current().UtcOffsetSeconds(ToClockTime(t));
}

// Reads exactly `width` digits (or at least `width` and at most 9 when `atLeast`) at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, size_t width, int& out, bool atLeast = false) {
  size_t end = pos;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9')
    ++end;
  size_t n = end - pos;
  // Nine digits fit in an int, so from_chars below cannot overflow. With width 2, both "7" and
  // "123" are refused, and pos stays where it was.
  if (n < width || (!atLeast && n != width) || n > 9) return false;
  std::from_chars(text.data() + pos, text.data() + end, out);
  pos = end;
  return true;
}

// Moves pos only on a match, which lets ParseTimeSpan use it to test for an optional sign.
bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

NotificationTime Now() {
  return floor<seconds>(engine::Clock::Current().UtcNow());
}

NotificationTime Minimum() {
  return sys_days{year{1} / January / 1};
}

int LocalHour(NotificationTime t) {
  NotificationTime local = t + seconds{OffsetAt(t)};
  // floor goes to the earlier day even before 1970, where a cast would round toward zero and could
  // leave a negative hour.
  return static_cast<int>(duration_cast<hours>(local - floor<days>(local)).count());
}

std::string FormatLocalDateTime(NotificationTime t) {
  int offset = OffsetAt(t);
  NotificationTime local = t + seconds{offset};
  sys_days day = floor<days>(local);
  year_month_day ymd{day};
  hh_mm_ss<seconds> time{local - day};
  // The sign is printed separately, so the parts come from the absolute value: -12600 s is 210
  // minutes, written -03:30.
  int offsetMinutes = std::abs(offset) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), offset < 0 ? '-' : '+', offsetMinutes / 60,
                offsetMinutes % 60);
  return text;
}

std::optional<NotificationTime> ParseLocalDateTime(std::string_view text) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, d) || !Expect(text, pos, 'T') ||
      !ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi) ||
      !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s)) {
    return std::nullopt;
  }
  int offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = 0, om = 0;
    if (!ReadNumber(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, om) ||
        oh > 23 || om > 59) {
      return std::nullopt;
    }
    // The sign covers both parts: "-03:30" gives -(10800 + 1800) = -12600.
    offset = sign * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  if (pos != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Refuses dates the calendar lacks, such as month 13 or 30 February.
  if (!ymd.ok()) return std::nullopt;
  // Local time minus its offset is UTC: 18:19:00+09:00 becomes 09:19:00.
  return NotificationTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s} - seconds{offset};
}

std::string FormatTimeSpan(std::chrono::seconds span) {
  bool negative = span < seconds::zero();
  long long total = negative ? -span.count() : span.count();
  // 93784 s splits into 1 day and 02:03:04, written "1.02:03:04".
  long long d = total / 86400;
  int h = static_cast<int>(total / 3600 % 24), m = static_cast<int>(total / 60 % 60),
      s = static_cast<int>(total % 60);
  char text[48];
  if (d > 0) {
    std::snprintf(text, sizeof text, "%s%lld.%02d:%02d:%02d", negative ? "-" : "", d, h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", negative ? "-" : "", h, m, s);
  }
  return text;
}

std::optional<std::chrono::seconds> ParseTimeSpan(std::string_view text) {
  size_t pos = 0;
  bool negative = Expect(text, pos, '-');
  int d = 0;
  // A dot anywhere after the sign means that a day part must come first; without one, d stays 0.
  if (text.find('.', pos) != std::string_view::npos) {
    // Days: up to eight digits, no second sign.
    if (!ReadNumber(text, pos, 1, d, true) || d > 10'000'000 || !Expect(text, pos, '.')) return std::nullopt;
  }
  int h = 0, m = 0, s = 0;
  if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, m) ||
      !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s) || pos != text.size() || h > 23 || m > 59 ||
      s > 59) {
    return std::nullopt;
  }
  seconds span = days{d} + hours{h} + minutes{m} + seconds{s};
  // The sign applies to the whole span, days included, as FormatTimeSpan writes it.
  return negative ? -span : span;
}

std::chrono::system_clock::time_point ToClockTime(NotificationTime t) {
  // The clamp must come before the cast: the finer ticks multiply the count, and year 1 in
  // nanoseconds would overflow 64 bits.
  NotificationTime clamped = std::clamp(t, kEarliestClockTime, kLatestClockTime);
  return time_point_cast<system_clock::duration>(clamped);
}

}  // namespace notification_time
