#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "model/android_notification_controller.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/services/services.h"
#include "tests/support/fresh_state.h"
#include "tests/support/full_disk.h"
#include "tests/support/recording_notifications.h"

namespace {

using namespace std::chrono;
using Queue = AndroidNotificationController;

constexpr int kJapan = 9 * 3600;
constexpr days kParked{1'000'000};

// 2026-12-26 at h:m local time in Japan (h may pass 24 for the next day).
NotificationTime At(int h, int m = 0) {
  return NotificationTime{sys_days{year{2026} / December / 26}} + hours{h} + minutes{m} - seconds{kJapan};
}

class SetCRemindersTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override {
    for (const char* key : {save_keys::gohan_push, save_keys::gokigen_push, save_keys::tanken_push})
      SaveData::SetFloat(key, 1);
    clock.SetUtcOffset(kJapan);
    SetLocalTime(10, 0);
    engine::Clock::Install(&clock);
    os.Install();
    fairy.name = "ぴよ";
    fairy.onaka = 1.0f;
    fairy.gokigen = 0.5f;
  }

  void SetLocalTime(int h, int m) { clock.Set(notification_time::ToClockTime(At(h, m))); }

  // The queued entry of an id; fails the test when there is none or more than one.
  static const AndroidNotificationStackData& Entry(int id) {
    const AndroidNotificationStackData* found = nullptr;
    for (const auto& entry : Queue::androidNotificationStackList) {
      if (entry.NotificationId() != id) continue;
      EXPECT_EQ(found, nullptr) << "two entries of id " << id;
      found = &entry;
    }
    if (found == nullptr) throw std::runtime_error("no entry of id " + std::to_string(id));
    return *found;
  }
  static bool Queued(int id) {
    for (const auto& entry : Queue::androidNotificationStackList)
      if (entry.NotificationId() == id) return true;
    return false;
  }
  bool Parked(int id) const { return Entry(id).FireTime() >= At(10) + kParked; }

  engine::FakeClock clock;
  test_support::RecordingNotifications os;
  Set_c display;
  Character fairy;
};

TEST_F(SetCRemindersTest, FullMeterAndHalfMoodAtTenAreDueAt1819And1409) {
  display.Reset_Push(fairy);

  EXPECT_EQ(Entry(1).FireTime(), At(18, 19));
  EXPECT_EQ(Entry(1).Title(), "おなかすいたよー");
  EXPECT_EQ(Entry(1).Text(), "ぴよがごはんを欲しがっています");
  EXPECT_EQ(Entry(2).FireTime(), At(14, 9));
  EXPECT_EQ(Entry(2).Title(), "あそんでー");
  EXPECT_EQ(Entry(2).Text(), "ぴよがごきげんななめです");
  EXPECT_TRUE(Parked(3));
  EXPECT_EQ(Entry(3).Title(), "ただいまー");
  EXPECT_EQ(Entry(3).Text(), "ぴよが探検から帰ってきました！");
  EXPECT_EQ(Queue::androidNotificationStackList.size(), 3u);
  // Planning cancels what the OS holds and hands it nothing.
  EXPECT_EQ(os.calls, (std::vector<std::string>{"cancel all", "register channel_id"}));
}

// The desktop hands a reminder's text to its scheduler as one argument, which Linux holds to 128 KiB: the
// name goes in as the name plate shows it, whatever length the save gives it.
TEST_F(SetCRemindersTest, AReminderCarriesTheNameAsTheNamePlateShowsIt) {
  std::string huge;
  for (int i = 0; i < 60000; ++i)
    huge += "ぷ";
  const struct {
    std::string name, shown;
  } cases[] = {
      {"ぷにぷにちゃん", "ぷにぷにちゃん"},
      {huge, "ぷぷぷぷぷぷぷぷ…"},
      {"ぷに\nちゃん", "ぷに ちゃん"},
  };
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  for (const auto& c : cases) {
    fairy.name = c.name;
    display.Reset_Push(fairy);
    EXPECT_EQ(Entry(1).Text(), c.shown + "がごはんを欲しがっています");
    EXPECT_EQ(Entry(2).Text(), c.shown + "がごきげんななめです");
    EXPECT_EQ(Entry(3).Text(), c.shown + "が探検から帰ってきました！");
  }
}

TEST_F(SetCRemindersTest, MeterMinutesAreDividedInSinglePrecision) {
  const std::pair<float, int> cases[] = {{1.0f, 499}, {0.5f, 249}, {0.25f, 124}, {0.1f, 50}, {0.0019f, 0}};
  for (auto [meter, minutesLeft] : cases) {
    fairy.onaka = meter;
    display.SetPush_Gohan(fairy);
    EXPECT_EQ(Entry(1).FireTime(), At(10) + minutes{minutesLeft}) << meter;
  }
}

TEST_F(SetCRemindersTest, QuietHoursDropTheReminderAndLeaveItParked) {
  struct Case {
    int start, end, h, m;
    bool queued;
  };
  const Case cases[] = {
      {22, 7, 22, 30, false},
      {22, 7, 27, 10, false},
      {22, 7, 30, 59, false},
      {22, 7, 31, 0, true},
      {22, 7, 21, 59, true},
      {9, 17, 9, 0, false},
      {9, 17, 16, 59, false},
      {9, 17, 17, 0, true},
      {5, 5, 5, 0, true},
      {5, 5, 12, 0, true},
      // Hours an edited save holds outside the day count as the nearest hour, the one the settings show.
      {INT_MAX, INT_MIN, 23, 30, false},
      {30, 2, 23, 10, false},
      {5, 99, 23, 30, true},
  };
  SetLocalTime(0, 0);
  for (const Case& c : cases) {
    Queue::androidNotificationStackList.clear();
    SaveData::SetInt(save_keys::no_pushtime_start, c.start);
    SaveData::SetInt(save_keys::no_pushtime_end, c.end);
    display.SetPush_Tanken(fairy, c.h * 60 + c.m);
    EXPECT_EQ(Queued(3), c.queued) << c.start << "-" << c.end << " at " << c.h << ":" << c.m;
  }

  // Through the whole plan: the hunger reminder at 18:19 falls in quiet hours 18 to 19 and stays parked.
  SetLocalTime(10, 0);
  SaveData::SetInt(save_keys::no_pushtime_start, 18);
  SaveData::SetInt(save_keys::no_pushtime_end, 19);
  display.Reset_Push(fairy);
  EXPECT_TRUE(Parked(1));
  EXPECT_EQ(Entry(2).FireTime(), At(14, 9));
}

TEST_F(SetCRemindersTest, SwitchBelowOneLeavesItsReminderParked) {
  SaveData::SetFloat(save_keys::gokigen_push, 0.99f);
  SaveData::SetFloat(save_keys::gohan_push, 0);
  display.Reset_Push(fairy);
  EXPECT_TRUE(Parked(1));
  EXPECT_TRUE(Parked(2));
}

TEST_F(SetCRemindersTest, AnEmptyMeterIsDueNowAndNeverReachesTheSystem) {
  fairy.onaka = 0.001f;
  display.SetPush_Gohan(fairy);
  EXPECT_EQ(Entry(1).FireTime(), At(10));

  // Due at once, so the next queueing (the mood reminder) already drops it.
  display.Reset_Push(fairy);
  EXPECT_FALSE(Queued(1));
  Queue::PauseAndroidNotificationAction();
  EXPECT_EQ(os.scheduled.count(1), 0u);
  EXPECT_EQ(os.scheduled.count(2), 1u);
  EXPECT_EQ(os.scheduled.count(3), 1u);
}

TEST_F(SetCRemindersTest, ExploringWithoutStampStartsTheTripNow) {
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 15);
  display.Reset_Push(fairy);

  std::string stamp = SaveData::GetString(save_keys::tanken_time, "");
  EXPECT_EQ(engine::Clock::ParseIso8601(stamp), clock.UtcNow());
  EXPECT_EQ(Entry(3).FireTime(), At(10, 15));
  // The stamp reached the save file.
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetString(save_keys::tanken_time, ""), stamp);
}

TEST_F(SetCRemindersTest, ATripThatEndedHalfAnHourAgoIsQueuedInThePastAndDropped) {
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(clock.UtcNow() - minutes{90}));
  display.Reset_Push(fairy);
  EXPECT_EQ(Entry(3).FireTime(), At(9, 30));
  Queue::PauseAndroidNotificationAction();
  EXPECT_FALSE(Queued(3));
}

// The departure writes 15 or 60 minutes; a length an edited save holds plans no return beyond the longest
// trip, and none before the departure.
TEST_F(SetCRemindersTest, AStoredTripLengthIsHeldToTheTripsTheGameOffers) {
  const std::pair<int, NotificationTime> cases[] = {
      {15, At(10, 15)},     {60, At(11)}, {30, At(10, 30)},      {61, At(11)},
      {2147483647, At(11)}, {-1, At(10)}, {-2147483648, At(10)},
  };
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(clock.UtcNow()));
  for (const auto& [stored, due] : cases) {
    SaveData::SetInt(save_keys::tanken_time_v, stored);
    display.Reset_Push(fairy);
    EXPECT_EQ(Entry(3).FireTime(), due) << stored;
  }

  // A departure after now (the clock set back since) counts from now, as the home scene counts the trip.
  SaveData::SetInt(save_keys::tanken_time_v, 15);
  SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(clock.UtcNow() + hours{48}));
  display.Reset_Push(fairy);
  EXPECT_EQ(Entry(3).FireTime(), At(10, 15));
}

// The queue is mirrored in the preferences after every change: a full disk is one log line, however
// often the reminders are planned, and the plan itself still stands.
TEST_F(SetCRemindersTest, PlanningOnAFullDiskLogsOneLine) {
  std::vector<std::string> errors;
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  {
    testing_support::FullDisk full(0);
    for (int i = 0; i < 3; ++i)
      display.Reset_Push(fairy);
  }
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Entry(1).FireTime(), At(18, 19));
}

TEST_F(SetCRemindersTest, RemainingMinutesAreTruncatedTowardZero) {
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(clock.UtcNow() - seconds{90}));
  display.Reset_Push(fairy);
  EXPECT_EQ(Entry(3).FireTime(), At(10, 58));
}

TEST_F(SetCRemindersTest, UnreadableTripStampFailsAfterTheMeters) {
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetString(save_keys::tanken_time, "yesterday");
  EXPECT_THROW(display.Reset_Push(fairy), std::invalid_argument);
  EXPECT_EQ(Entry(1).FireTime(), At(18, 19));
  EXPECT_TRUE(Parked(3));
}

}  // namespace
