#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// Calendar date and time of day, broken down.
struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  bool operator==(const DateTime&) const = default;
};

// Wall clock of the device. The engine's clock is the system clock unless a test installs a fake one.
class Clock {
 public:
  virtual ~Clock() = default;
  // Now, as an instant.
  virtual TimePoint UtcNow() const = 0;
  // Offset of local time from UTC at instant t, in seconds.
  virtual int UtcOffsetSeconds(TimePoint t) const = 0;

  // Now in UTC, broken down.
  DateTime UtcDateTime() const { return Breakdown(UtcNow(), 0); }
  // Now in local time, broken down.
  DateTime LocalDateTime() const {
    TimePoint t = UtcNow();
    return Breakdown(t, UtcOffsetSeconds(t));
  }

  // The clock the game uses (the system clock unless Install replaced it).
  static const Clock& Current();
  // Replaces the clock the game uses (nullptr restores the system clock). The caller keeps ownership.
  static void Install(const Clock* clock);

  // Breaks an instant down at a UTC offset.
  static DateTime Breakdown(TimePoint t, int utcOffsetSeconds);
  // ISO 8601 UTC text with whole seconds: "2026-12-26T02:49:46Z".
  static std::string FormatIso8601(TimePoint t);
  // Reads ISO 8601 text ("2026-12-26T02:49:46Z", optional fraction, "Z" or "+09:00"); nullopt if malformed
  // or outside the years a TimePoint holds (about 1678 to 2262).
  static std::optional<TimePoint> ParseIso8601(std::string_view text);
};

// The device clock: UTC from the system, local offset from the process time zone.
class SystemClock : public Clock {
 public:
  TimePoint UtcNow() const override;
  int UtcOffsetSeconds(TimePoint t) const override;
};

// A clock for tests: stands still until advanced. Starts at 2026-12-26T03:00:00Z, UTC offset 0.
class FakeClock : public Clock {
 public:
  FakeClock();
  explicit FakeClock(TimePoint start, int utcOffsetSeconds = 0) : now_(start), offset_(utcOffsetSeconds) {}
  TimePoint UtcNow() const override { return now_; }
  int UtcOffsetSeconds(TimePoint) const override { return offset_; }
  // Moves the clock forward (or back, for negative values).
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  // Moves the clock by seconds.
  void AdvanceSeconds(double seconds);
  // Sets the instant.
  void Set(TimePoint t) { now_ = t; }
  // Sets the local offset from UTC in seconds (9 * 3600 for Japan).
  void SetUtcOffset(int seconds) { offset_ = seconds; }

 private:
  TimePoint now_;
  int offset_ = 0;
};

}  // namespace engine
