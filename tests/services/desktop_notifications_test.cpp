/*
 * Checks how reminders become systemd timer units that start notify-send, and what happens where
 * there is no user bus. A reminder goes through Schedule and comes out as argument vectors, which
 * the fixture records in place of running them, answering with an exit status the test picks. A
 * fake clock holds the present still, so expected times can be written out in full. The last test
 * leaves the fixture aside and starts real programs through RunCommand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/services/desktop_notifications.h"
#include "tests/support/fresh_state.h"

namespace {

using namespace std::chrono;
using Argv = std::vector<std::string>;

// 2026-12-26 18:19:00 UTC.
constexpr sys_seconds kEvening = sys_days{year{2026} / December / 26} + hours{18} + minutes{19};

class DesktopNotificationsTest : public testing_support::FreshStateTest {
 protected:
  void SetUp() override {
    // The present is 10:00:00 UTC in these tests; the times worked out from clock.UtcNow() below
    // count from it.
    clock.Set(sys_days{year{2026} / December / 26} + hours{10});
    engine::Clock::Install(&clock);
    listener =
        engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
  }
  // The listener writes into this fixture's log, so it has to go before the fixture does.
  void TearDown() override { engine::Log::RemoveListener(listener); }

  std::unique_ptr<services::LocalNotifications> Make(bool userBus) {
    services::DesktopNotificationOptions options;
    options.userBus = userBus;
    // Reads exitStatus when a command is run, so a test can change it after Make. It applies to
    // each command alike, the stop before a new schedule included.
    options.run = [this](const Argv& argv) {
      commands.push_back(argv);
      return exitStatus;
    };
    options.iconPath = [](const std::string& icon) { return "/icons/" + icon + ".png"; };
    return services::MakeDesktopNotifications(std::move(options));
  }

  // The two icons differ so that a test can tell which one is used: icon_1, the large one, ends up
  // in --icon.
  static services::ScheduledNotification Reminder(int id, std::string title, std::string text) {
    services::ScheduledNotification n;
    n.id = id;
    n.channelId = "channel_id";
    n.title = std::move(title);
    n.text = std::move(text);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.fireTime = kEvening;
    return n;
  }

  engine::FakeClock clock;
  int listener = 0;
  std::vector<std::string> log;
  std::vector<Argv> commands;
  int exitStatus = 0;
};

TEST_F(DesktopNotificationsTest, ScheduleIsOneTimerUnitPerIdWithTextsAsLiteralArguments) {
  auto os = Make(true);
  os->Schedule(Reminder(1, "-v $HOME %h", "ぴよ; rm -rf ~ `x` 100%%u"));

  ASSERT_EQ(commands.size(), 2u);
  // The old timer and service of the same id are stopped first, which frees the unit name, so
  // scheduling an id again replaces the earlier reminder.
  EXPECT_EQ(commands[0], (Argv{"systemctl", "--user", "--quiet", "stop", "bloomhollow-notification-1.timer",
                               "bloomhollow-notification-1.service"}));
  // The title starts with "-v" and would be read as an option without the second "--". Systemd
  // expands "$" and "%" in a command line, so both are doubled: "$HOME %h" becomes "$$HOME %%h".
  // The semicolon and backticks stay as they are, since no shell sees them.
  EXPECT_EQ(commands[1],
            (Argv{"systemd-run", "--user", "--quiet", "--collect", "--unit=bloomhollow-notification-1",
                  "--description=BloomHollow notification 1", "--timer-property=AccuracySec=1s",
                  "--timer-property=RemainAfterElapse=no", "--on-calendar=2026-12-26 18:19:00 UTC", "--",
                  "notify-send", "--app-name=BloomHollow", "--icon=/icons/icon_1.png", "--", "-v $$HOME %%h",
                  "ぴよ; rm -rf ~ `x` 100%%%%u"}));
  EXPECT_TRUE(log.empty());
}

TEST_F(DesktopNotificationsTest, TimesOutsideTheCalendarAndRepeatsAreMapped) {
  auto os = Make(true);
  services::ScheduledNotification parked = Reminder(2, "t", "d");
  parked.fireTime = system_clock::time_point::max();
  os->Schedule(parked);
  // The largest time point does not fit a calendar expression and is capped at the end of 2199.
  // Index 8 is where the vector holds the time.
  EXPECT_EQ(commands.back()[8], "--on-calendar=2199-12-31 23:59:59 UTC");

  services::ScheduledNotification due = Reminder(3, "t", "d");
  due.fireTime = clock.UtcNow() - minutes{5};
  os->Schedule(due);
  // A calendar time five minutes ago would never come round, so an overdue reminder gets a
  // one-second delay instead.
  EXPECT_EQ(commands.back()[8], "--on-active=1s");

  // Started at 09:59:30 with a one-minute interval: next at 10:00:30, then every 60 s.
  services::ScheduledNotification repeating = Reminder(1, "t", "d");
  repeating.fireTime = clock.UtcNow() - seconds{30};
  repeating.repeatInterval = minutes{1};
  os->Schedule(repeating);
  EXPECT_EQ(commands.back()[8], "--on-calendar=2026-12-26 10:00:30 UTC");
  EXPECT_EQ(commands.back()[9], "--on-unit-active=60s");

  // From the earliest time the game hands over, counted on to the next minute.
  repeating.fireTime = system_clock::time_point{};
  os->Schedule(repeating);
  // Whole minutes counted from the epoch land exactly on 10:00:00, which is the present; the next
  // firing must lie after it, hence 10:01:00.
  EXPECT_EQ(commands.back()[8], "--on-calendar=2026-12-26 10:01:00 UTC");
}

TEST_F(DesktopNotificationsTest, StatusAndCancelGoToTheServiceManager) {
  auto os = Make(true);
  exitStatus = 0;
  // Exit status 0 of is-active means scheduled, and 3 means not.
  EXPECT_TRUE(os->IsScheduled(2));
  exitStatus = 3;
  EXPECT_FALSE(os->IsScheduled(2));
  EXPECT_EQ(commands[0],
            (Argv{"systemctl", "--user", "--quiet", "is-active", "bloomhollow-notification-2.timer"}));

  os->Cancel(3);
  EXPECT_EQ(commands.back(),
            (Argv{"systemctl", "--user", "--quiet", "stop", "bloomhollow-notification-3.timer",
                  "bloomhollow-notification-3.service"}));
  os->CancelAllAndRemoveShown();
  // The pattern names only timers, unlike Cancel, which also stops the service.
  EXPECT_EQ(commands.back(),
            (Argv{"systemctl", "--user", "--quiet", "stop", "bloomhollow-notification-*.timer"}));
}

TEST_F(DesktopNotificationsTest, FailedSchedulingIsLogged) {
  auto os = Make(true);
  // The preceding stop fails as well, yet one line is expected: a failed stop stays silent, as it
  // does not prevent scheduling.
  exitStatus = 1;
  os->Schedule(Reminder(1, "おなかすいたよー", "d"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("not scheduled"), std::string::npos);
}

TEST_F(DesktopNotificationsTest, WithoutUserBusEachNotificationIsALogLineAndNothingIsScheduled) {
  auto os = Make(false);
  os->RegisterChannel({"channel_id", "channel_name", "channel_desc"});
  os->Schedule(Reminder(1, "おなかすいたよー", "ぴよがごはんを欲しがっています"));
  os->Schedule(Reminder(2, "あそんでー", "d"));
  EXPECT_FALSE(os->IsScheduled(1));
  os->Cancel(1);
  os->CancelAllAndRemoveShown();

  EXPECT_TRUE(commands.empty());
  // One line for each Schedule; the channel, the query and the cancels add none.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("おなかすいたよー"), std::string::npos);
  EXPECT_NE(log[0].find("2026-12-26 18:19:00"), std::string::npos);
}

TEST(RunCommandTest, ReportsExitStatusAndPrograms) {
  EXPECT_EQ(services::RunCommand({"true"}), 0);
  EXPECT_EQ(services::RunCommand({"sh", "-c", "exit 7"}), 7);
  // A program that cannot be found and an empty vector both give -1, which no real exit status can
  // be.
  EXPECT_EQ(services::RunCommand({"bloomhollow-no-such-program"}), -1);
  EXPECT_EQ(services::RunCommand({}), -1);
}

}  // namespace
