/*
 * Follows notifications from the call that queues them to the system that shows them. Sending
 * changes only an in-memory list and its JSON copy in the preferences; pausing drops what is due
 * and schedules the rest with the system, and resuming takes the system's copies back while the
 * queue stays. A fake clock decides what is due, and a recorder stands in for the system. The last
 * tests cover the text forms of times and spans that the stored queue depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "model/android_notification_controller.h"
#include "model/notification_controller.h"
#include "model/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/services/services.h"
#include "tests/support/fresh_state.h"
#include "tests/support/recording_notifications.h"

namespace {

using namespace std::chrono;
using Queue = AndroidNotificationController;

constexpr int kJapan = 9 * 3600;
constexpr std::string_view kPrefsKey = pref_keys::android_notification_prefs_key;

// 2026-12-26 at h:m, local time in Japan.
NotificationTime At(int h, int m = 0) {
  // Takes the offset off to get UTC: At(18) is 09:00 UTC on that day.
  return NotificationTime{sys_days{year{2026} / December / 26}} + hours{h} + minutes{m} - seconds{kJapan};
}

// Starts each test at local noon in Japan, with the fake clock and the recording system installed
// before anything is queued.
class NotificationQueueTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override {
    clock.SetUtcOffset(kJapan);
    SetLocalTime(12, 0);
    engine::Clock::Install(&clock);
    os.Install();
  }

  void SetLocalTime(int h, int m) { clock.Set(notification_time::ToClockTime(At(h, m))); }

  // Ids in queue order, not sorted, so the comparisons also check the order of entries.
  static std::vector<int> QueuedIds() {
    std::vector<int> ids;
    for (const auto& entry : Queue::androidNotificationStackList)
      ids.push_back(entry.NotificationId());
    return ids;
  }

  engine::FakeClock clock;
  test_support::RecordingNotifications os;
};

TEST_F(NotificationQueueTest, SameIdReplacesAndOnlyThePreferenceSeesIt) {
  NotificationController::SendNotification("t", "d", At(18), NotificationController::NOTIFICATION_1);
  NotificationController::SendNotification("おなか", "すいた", At(19),
                                           NotificationController::NOTIFICATION_1);

  ASSERT_EQ(QueuedIds(), std::vector<int>{1});
  // The entry left is the later one, at 19:00 instead of 18:00.
  EXPECT_EQ(Queue::androidNotificationStackList[0].FireTime(), At(19));
  EXPECT_EQ(engine::Preferences::GetString(kPrefsKey),
            R"({"Items":[{"title":"おなか","text":"すいた","fireTime":"2026-12-26T19:00:00+09:00",)"
            R"("repeatInterval":"","notificationChannelId":"channel_id","notificationid":1}]})");
  // Nothing reaches the system while the game runs; only the channel is registered.
  EXPECT_TRUE(os.scheduled.empty());
  ASSERT_EQ(os.channels.size(), 1u);
  EXPECT_EQ(os.channels[0].id, "channel_id");
  EXPECT_EQ(os.channels[0].name, "channel_name");
  EXPECT_EQ(os.channels[0].description, "channel_desc");
  EXPECT_EQ(os.channels[0].importance, 4);
  EXPECT_FALSE(os.channels[0].showBadge || os.channels[0].enableLights || os.channels[0].enableVibration);
  EXPECT_EQ(os.channels[0].lockScreenVisibility, 0);
}

TEST_F(NotificationQueueTest, HandOverDropsDueEntriesAndSchedulesTheRest) {
  // Queued from an hour earlier, because the 11:30 entry has to lie ahead when it is sent and be
  // due when the clock returns to 12:00.
  SetLocalTime(11, 0);
  NotificationController::SendNotification("a", "1", At(11, 30), 1);
  NotificationController::SendNotification("b", "2", At(14), 2);
  // Far beyond what a system clock counting nanoseconds in 64 bits can hold, as that ends in 2262.
  // The hand-over must not wrap such a time into the past.
  NotificationController::SendNotification("c", "3", NotificationTime{sys_days{year{4000} / 1 / 1}}, 3);
  SetLocalTime(12, 0);

  Queue::PauseAndroidNotificationAction();

  EXPECT_EQ(QueuedIds(), (std::vector<int>{2, 3}));
  ASSERT_EQ(os.scheduled.size(), 2u);
  const services::ScheduledNotification& mood = os.scheduled.at(2);
  EXPECT_EQ(mood.title, "b");
  EXPECT_EQ(mood.text, "2");
  EXPECT_EQ(mood.channelId, "channel_id");
  EXPECT_EQ(mood.smallIcon, "icon_0");
  EXPECT_EQ(mood.largeIcon, "icon_1");
  EXPECT_EQ(mood.fireTime, notification_time::ToClockTime(At(14)));
  EXPECT_FALSE(mood.repeatInterval);
  // Only a lower bound, about 150 years ahead, since the exact latest time depends on the
  // platform's clock.
  EXPECT_GT(os.scheduled.at(3).fireTime, notification_time::ToClockTime(At(14)) + days{365 * 150});

  // The stored queue lost the due entry too: a new process reads two entries.
  Queue::androidNotificationStackList.clear();
  Queue::LoadPrefsNotificationData();
  EXPECT_EQ(QueuedIds(), (std::vector<int>{2, 3}));
}

TEST_F(NotificationQueueTest, QueueingDropsEveryDueOneShotWhateverItsId) {
  SetLocalTime(10, 0);
  NotificationController::SendNotification("a", "", At(10, 30), 1);
  NotificationController::SendNotification("b", "", At(13), 2);
  SetLocalTime(11, 0);
  // Sending id 3 at 11:00 also clears id 1, which was due at 10:30, though the ids differ.
  NotificationController::SendNotification("c", "", At(15), 3);
  EXPECT_EQ(QueuedIds(), (std::vector<int>{2, 3}));
}

TEST_F(NotificationQueueTest, ResumeCancelsTheSystemCopyAndKeepsTheQueue) {
  NotificationController::SendNotification("a", "", At(13), 1);
  NotificationController::SendNotification("b", "", At(14), 2);
  Queue::PauseAndroidNotificationAction();
  SetLocalTime(13, 30);
  // Moves the 13:00 entry from scheduled to shown, so that resuming has one of each kind to clear.
  os.ShowDue(clock.UtcNow());
  ASSERT_EQ(os.shown.size(), 1u);
  std::string stored = engine::Preferences::GetString(kPrefsKey);

  Queue::ResumeAndroidNotificationAction();

  EXPECT_TRUE(os.scheduled.empty());
  EXPECT_TRUE(os.shown.empty());
  EXPECT_EQ(engine::Preferences::GetString(kPrefsKey), stored);
  // Entry 1 is past its time but still queued: resuming does not sort out what is due. The next
  // pause does.
  EXPECT_EQ(QueuedIds(), (std::vector<int>{1, 2}));
  // The next pause hands the entry still ahead over again.
  Queue::PauseAndroidNotificationAction();
  EXPECT_EQ(os.scheduled.count(2), 1u);
  EXPECT_EQ(os.scheduled.count(1), 0u);
}

TEST_F(NotificationQueueTest, StoredQueueIsReadAtFirstUseAndAnEmptyFireTimeIsDue) {
  engine::Preferences::SetString(
      kPrefsKey,
      R"({"Items":[{"title":"x","text":"","fireTime":"","repeatInterval":"","notificationChannelId":"channel_id","notificationid":3},)"
      R"({"title":"y","text":"","fireTime":"2026-12-26T20:00:00+09:00","repeatInterval":"","notificationChannelId":"channel_id","notificationid":2}]})");
  // The first send loads the stored queue before it adds its own entry. Id 3 has no fire time and
  // does not repeat, so it is dropped as due; id 2 keeps its place and the new entry goes last.
  NotificationController::SendNotification("z", "", At(18), 1);
  EXPECT_EQ(QueuedIds(), (std::vector<int>{2, 1}));
}

// A one-shot with an empty time would be dropped here. The interval keeps this one, and its time
// falls back to the clock's epoch.
TEST_F(NotificationQueueTest, ARepeatingEntryWithoutReadableTimeIsHandedOverFromTheEarliestTime) {
  engine::Preferences::SetString(
      kPrefsKey,
      R"({"Items":[{"title":"r","text":"","fireTime":"","repeatInterval":"00:01:00","notificationChannelId":"channel_id","notificationid":3}]})");
  Queue::PauseAndroidNotificationAction();
  ASSERT_EQ(os.scheduled.count(3), 1u);
  EXPECT_EQ(os.scheduled.at(3).fireTime, std::chrono::system_clock::time_point{});
  EXPECT_EQ(os.scheduled.at(3).repeatInterval, std::optional<seconds>(minutes{1}));
}

TEST_F(NotificationQueueTest, RepeatingEntriesOutliveTheirTimeAndOneShotsOfTheirId) {
  NotificationController::SendNotification("r", "", At(12, 1), 1, true, minutes{1});
  // Marked as repeating but without an interval, which makes it a one-shot once its time has
  // passed.
  NotificationController::SendNotification("no interval", "", At(12, 5), 2, true);
  ASSERT_EQ(QueuedIds(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Queue::androidNotificationStackList[0].RepeatInterval(), minutes{1});
  EXPECT_FALSE(Queue::androidNotificationStackList[0].IsRepeatIntervalTimeSpanZero());
  EXPECT_TRUE(Queue::androidNotificationStackList[1].IsRepeatIntervalTimeSpanZero());
  EXPECT_NE(engine::Preferences::GetString(kPrefsKey).find(R"("repeatInterval":"00:01:00")"),
            std::string::npos);

  SetLocalTime(13, 0);
  NotificationController::SendNotification("o", "", At(14), 1);
  // At 13:00 the 12:05 entry without an interval is gone. The repeating one stays, though its
  // 12:01 has passed, and the new one-shot is added beside it instead of replacing it, despite the
  // same id.
  ASSERT_EQ(QueuedIds(), (std::vector<int>{1, 1}));

  Queue::PauseAndroidNotificationAction();
  ASSERT_EQ(os.scheduled.count(1), 1u);
  // Both carry id 1: the later one replaces the earlier with the OS.
  EXPECT_EQ(os.scheduled.at(1).title, "o");
  EXPECT_EQ(QueuedIds(), (std::vector<int>{1, 1}));
  // Both entries were handed over in queue order; the recorder's map keeps just the last for an
  // id.
  EXPECT_EQ(std::count(os.calls.begin(), os.calls.end(), "schedule 1"), 2);
}

TEST_F(NotificationQueueTest, RepeatingEntryIsHandedOverWithItsInterval) {
  NotificationController::SendNotification("r", "", At(12, 1), 3, true, minutes{1});
  SetLocalTime(12, 30);
  // The first time, 12:01, is already 29 minutes past, yet the entry is scheduled because it
  // repeats.
  Queue::PauseAndroidNotificationAction();
  ASSERT_EQ(os.scheduled.count(3), 1u);
  EXPECT_EQ(os.scheduled.at(3).repeatInterval, std::optional<seconds>(minutes{1}));
}

TEST_F(NotificationQueueTest, SendBySpanCountsFromNow) {
  NotificationController::SendNotification("s", "", seconds{10}, NotificationController::NOTIFICATION_2);
  ASSERT_EQ(QueuedIds(), std::vector<int>{2});
  // The clock stands still at noon, so the span can be checked to the second.
  EXPECT_EQ(Queue::androidNotificationStackList[0].FireTime(), At(12) + seconds{10});
}

TEST_F(NotificationQueueTest, UnreadableStoredQueueCountsAsEmptyAndIsMendedAtTheNextChange) {
  engine::Preferences::SetString(kPrefsKey, "not a queue");
  int warnings = 0;
  // The listener writes to a local by reference, so it has to be removed before the test ends.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning && line.find("notification queue") != std::string::npos)
      ++warnings;
  });

  NotificationController::CancelAllNotification();
  // The second call must not read and report the same bad text again.
  NotificationController::CancelAllNotification();
  EXPECT_TRUE(Queue::androidNotificationStackList.empty());
  EXPECT_EQ(warnings, 1);

  NotificationController::SendNotification("a", "", At(18), 1);
  engine::Log::RemoveListener(listener);
  // Emptying the list and loading again shows that the send replaced the unreadable text with a
  // queue that can be read.
  Queue::androidNotificationStackList.clear();
  Queue::LoadPrefsNotificationData();
  EXPECT_EQ(QueuedIds(), std::vector<int>{1});
  Queue::PauseAndroidNotificationAction();
  EXPECT_EQ(os.scheduled.count(1), 1u);
}

TEST_F(NotificationQueueTest, StoredEntriesWithUnreadableTimesAreDroppedWithOneLogLine) {
  // Builds one stored entry by hand, so that times and intervals can be written which the queue
  // itself would not produce.
  auto entry = [](int id, const char* fireTime, const char* interval) {
    return std::string(R"({"title":"t","text":"","fireTime":")") + fireTime + R"(","repeatInterval":")" +
           interval + R"(","notificationChannelId":"channel_id","notificationid":)" + std::to_string(id) +
           "}";
  };
  // Entries 1 and 2 have years of more than four digits and entry 3 has an interval with two
  // signs. Only entry 4 can be read, and the bad ones do not take it with them.
  engine::Preferences::SetString(
      kPrefsKey, R"({"Items":[)" + entry(1, "000002026-12-26T20:00:00+09:00", "") + "," +
                     entry(2, "12026-12-26T20:00:00+09:00", "") + "," +
                     entry(3, "2026-12-26T20:00:00+09:00", "--9223372036854775807.00:00:00") + "," +
                     entry(4, "2026-12-26T20:00:00+09:00", "") + "]}");
  int warnings = 0;
  int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning && line.find("notification queue") != std::string::npos)
      ++warnings;
  });
  Queue::PauseAndroidNotificationAction();
  Queue::ResumeAndroidNotificationAction();
  Queue::PauseAndroidNotificationAction();
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(QueuedIds(), std::vector<int>{4});
  // One line for three bad entries, and none from the later resume and pause.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(os.scheduled.size(), 1u);
}

TEST_F(NotificationQueueTest, CancelAndStatusAskTheSystem) {
  NotificationController::SendNotification("a", "", At(13), 1);
  NotificationController::SendNotification("b", "", At(14), 2);
  // Queued but not yet handed over: the status is the system's, not the queue's.
  EXPECT_FALSE(NotificationController::IsScheduledNotification(1));
  Queue::PauseAndroidNotificationAction();
  EXPECT_TRUE(NotificationController::IsScheduledNotification(NotificationController::NOTIFICATION_1));
  // Id 3 was never scheduled, so the call returns false and, as the last check shows, sends no
  // cancel to the system.
  EXPECT_FALSE(Queue::CancelAndroidNotificationIfScheduled(3));
  NotificationController::CancelNotification(NotificationController::NOTIFICATION_1);
  EXPECT_FALSE(NotificationController::IsScheduledNotification(1));
  EXPECT_TRUE(NotificationController::IsScheduledNotification(2));
  EXPECT_EQ(std::count(os.calls.begin(), os.calls.end(), "cancel 3"), 0);
}

TEST(NotificationIdTest, KindsMapToIdsOneToThree) {
  // Kinds count from 0 and ids from 1; a kind outside 0 to 2 gives 0, which is no notification's
  // id.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  for (auto [kind, id] : cases)
    EXPECT_EQ(NotificationController::ToIdNotifications(kind), id) << kind;
}

class NotificationTextTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override { engine::Clock::Install(&clock); }
  engine::FakeClock clock;
};

TEST_F(NotificationTextTest, LocalDateTimeRoundTripsAtAnyOffsetAndFarAhead) {
  // 03:00 UTC, which is noon in Japan. At -05:30 the same instant falls on the day before, at
  // 21:30.
  NotificationTime noon = NotificationTime{sys_days{year{2026} / December / 26}} + hours{3};
  const std::pair<int, const char*> cases[] = {{kJapan, "2026-12-26T12:00:00+09:00"},
                                               {-(5 * 3600 + 1800), "2026-12-25T21:30:00-05:30"},
                                               {0, "2026-12-26T03:00:00+00:00"}};
  for (auto [offset, text] : cases) {
    clock.SetUtcOffset(offset);
    EXPECT_EQ(notification_time::FormatLocalDateTime(noon), text);
    EXPECT_EQ(notification_time::ParseLocalDateTime(text), noon) << text;
  }
  // About 2,700 years on, beyond a 64-bit nanosecond clock but still a four-digit year, so the
  // text form must carry it unchanged.
  NotificationTime parked = noon + days{1'000'000};
  EXPECT_EQ(notification_time::ParseLocalDateTime(notification_time::FormatLocalDateTime(parked)), parked);
  EXPECT_EQ(notification_time::ParseLocalDateTime("2026-12-26T03:00:00Z"), noon);
}

TEST_F(NotificationTextTest, MalformedTextsDoNotParse) {
  // A time needs its offset, a date that exists, an hour below 24, two-digit offset hours and
  // nothing after the end.
  for (const char* text :
       {"", "2026-12-26", "2026-12-26T03:00:00", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
        "2026-12-26T24:00:00Z", "2026-12-26T03:00:00+9:00", "2026-12-26T03:00:00Zjunk"}) {
    EXPECT_FALSE(notification_time::ParseLocalDateTime(text)) << text;
  }
  // The year is exactly four digits, with no sign and no extra zeros in front.
  for (const char* text : {"000002026-12-26T03:00:00Z", "12026-12-26T03:00:00Z", "026-12-26T03:00:00Z",
                           "-026-12-26T03:00:00Z"}) {
    EXPECT_FALSE(notification_time::ParseLocalDateTime(text)) << text;
  }
  // A lone minus in front is the one sign allowed. Minutes stay below 60, a day count needs digits
  // before its dot, and 10000001 days is already too long.
  for (const char* text :
       {"", "1:00:00", "00:60:00", "x.00:00:00", "00:00:00 ", "--1.00:00:00",
        "--9223372036854775807.00:00:00", "-+1.00:00:00", "+1.00:00:00", ".00:00:00", "10000001.00:00:00"}) {
    EXPECT_FALSE(notification_time::ParseTimeSpan(text)) << text;
  }
}

TEST(NotificationTimeSpanTest, SpansRoundTrip) {
  // Days appear only when there are any, before a dot: 1 day and 2 hours starts "1.02". A negative
  // span is its positive text behind one minus.
  const std::pair<seconds, const char*> cases[] = {
      {seconds{0}, "00:00:00"},
      {minutes{1}, "00:01:00"},
      {days{1} + hours{2} + minutes{3} + seconds{4}, "1.02:03:04"},
      {seconds{-30}, "-00:00:30"}};
  for (auto [span, text] : cases) {
    EXPECT_EQ(notification_time::FormatTimeSpan(span), text);
    EXPECT_EQ(notification_time::ParseTimeSpan(text), span) << text;
  }
}

}  // namespace
