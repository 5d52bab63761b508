/*
 * Supplies the time through one replaceable clock and converts instants to calendar fields or ISO
 * 8601 text and back. Current looks up the installed pointer on each call, so a swap takes effect
 * at the next one. The conversions are stateless and meet in a day number counted from 1970-01-01:
 * Breakdown splits an instant into days and time of day, and ParseIso8601 rebuilds seconds from
 * the fields.
 */
#include "platform/engine/clock.h"
#include "platform/engine/frame_code.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
const Clock* installed = nullptr;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
  // Years start in March here, so a leap day falls at the end of its year and the month lengths
  // follow one formula. 1970-01-01 counts as year 1969 with doy 306, and comes out as day 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Rounds down for negative z too, which keeps doe within 0..146096 and lets the unsigned
  // arithmetic below hold.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Exactly len decimal digits at pos: no sign, no blanks.
bool ReadInt(std::string_view s, size_t pos, size_t len, int& out) {
  if (pos + len > s.size()) return false;
  // from_chars alone would accept a minus sign or stop early at a non-digit.
  for (size_t i = pos; i < pos + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
  return r.ec == std::errc{} && r.ptr == s.data() + pos + len;
}
}  // namespace

ENGINE_EVERY_FRAME const Clock& Clock::Current() {
  // Built on the first call and kept as the fallback while nothing is installed.
  static SystemClock system;
  return installed ? *installed : system;
}

void Clock::Install(const Clock* clock) {
  installed = clock;
}

DateTime Clock::Breakdown(TimePoint t, int utcOffsetSeconds) {
  using namespace std::chrono;
  long long ms = duration_cast<milliseconds>(t.time_since_epoch()).count() + utcOffsetSeconds * 1000ll;
  // Rounds toward the earlier day so that rest is never negative: ms = -1 gives day -1 and rest
  // 86399999, the last millisecond of 1969-12-31.
  long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  long long rest = ms - days * 86400000;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / 3600000);
  dt.minute = static_cast<int>(rest / 60000 % 60);
  dt.second = static_cast<int>(rest / 1000 % 60);
  dt.millisecond = static_cast<int>(rest % 1000);
  // Adding 11 keeps the sum positive, as days % 7 can be as low as -6; day 0 gives 4 and day -1
  // gives 3.
  dt.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return dt;
}

std::string Clock::FormatIso8601(TimePoint t) {
  DateTime d = Breakdown(t, 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return buf;
}

std::optional<TimePoint> Clock::ParseIso8601(std::string_view s) {
  int y, mo, d, h, mi, se;
  // The length test must come first, since the fixed positions are indexed unchecked.
  if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
      s[16] != ':')
    return std::nullopt;
  if (!ReadInt(s, 0, 4, y) || !ReadInt(s, 5, 2, mo) || !ReadInt(s, 8, 2, d) || !ReadInt(s, 11, 2, h) ||
      !ReadInt(s, 14, 2, mi) || !ReadInt(s, 17, 2, se))
    return std::nullopt;
  // Second 60, a leap second, is accepted and runs into the next minute when the seconds are
  // summed.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  size_t pos = 19;
  long long frac_ms = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      // Digits past the third are checked but dropped: ".1239" gives 123 ms.
      if (digits < 3) frac_ms = frac_ms * 10 + (s[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Short fractions are scaled up to milliseconds, so ".5" becomes 500.
    for (int i = digits; i < 3; ++i)
      frac_ms *= 10;
  }
  int offset = 0;
  // Text that ends here has no zone and is read as UTC.
  if (pos < s.size()) {
    if (s[pos] == 'Z' && pos + 1 == s.size()) {
      pos++;
    } else if ((s[pos] == '+' || s[pos] == '-') && s.size() == pos + 6 && s[pos + 3] == ':') {
      int oh, om;
      if (!ReadInt(s, pos + 1, 2, oh) || !ReadInt(s, pos + 4, 2, om)) return std::nullopt;
      offset = (oh * 3600 + om * 60) * (s[pos] == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
  }
  // Four digits keep the seconds far inside long long; the instant must also fit the clock's own type.
  using std::chrono::system_clock;
  // The second kept free at each end leaves room for the fraction added below without overflow.
  constexpr long long kLatest =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::duration::max()).count() - 1;
  constexpr long long kEarliest =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::duration::min()).count() + 1;
  // The offset is subtracted to reach UTC: 12:00:00+09:00 becomes 03:00:00Z.
  long long secs = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offset;
  if (secs < kEarliest || secs > kLatest) return std::nullopt;
  return TimePoint(std::chrono::duration_cast<system_clock::duration>(std::chrono::seconds(secs) +
                                                                      std::chrono::milliseconds(frac_ms)));
}

ENGINE_EVERY_FRAME TimePoint SystemClock::UtcNow() const {
  return std::chrono::system_clock::now();
}

int SystemClock::UtcOffsetSeconds(TimePoint t) const {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  // Looks up the zone rules at t itself, so daylight saving follows that date and not today's.
  localtime_r(&tt, &local);
  return static_cast<int>(local.tm_gmtoff);
}

// The optional is dereferenced unchecked, so the literal must stay parseable.
FakeClock::FakeClock() : now_(*Clock::ParseIso8601("2026-12-26T03:00:00Z")) {}

void FakeClock::AdvanceSeconds(double seconds) {
  now_ +=
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace engine
