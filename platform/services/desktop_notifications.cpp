/*
 * Turns notifications into transient systemd user timers: Schedule runs systemd-run to create a
 * timer whose service calls notify-send, and the other calls query or stop that timer through
 * systemctl. No list of pending notifications is kept here; the unit name built from the prefix
 * and the id is the only link between the calls, so timers are found again only under the same
 * prefix. Every command goes through options_.run, and none is run without a user bus.
 */
#include "platform/services/desktop_notifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

extern char** environ;

namespace services {
namespace {

using namespace std::chrono;

// The user's service manager reads calendar times up to the end of 2199.
constexpr sys_seconds kLatestCalendarTime =
    sys_days{year{2199} / December / 31} + hours{23} + minutes{59} + seconds{59};

// "2026-12-26 18:19:00 UTC", clamped to what the service manager accepts.
std::string CalendarText(system_clock::time_point t) {
  // Rounding goes down to the whole second, so 18:19:00.9 becomes 18:19:00; a time in 2250 becomes
  // 2199-12-31 23:59:59.
  sys_seconds s = std::min(floor<seconds>(t), kLatestCalendarTime);
  sys_days day = floor<days>(s);
  year_month_day ymd{day};
  hh_mm_ss<seconds> time{s - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// The service manager expands "$NAME" and specifiers such as "%h" in command arguments; "$$" and "%%"
// stand for one "$" and one "%".
std::string Literal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    // "50% of $8" leaves as "50%% of $$8", which the service manager turns back into the first
    // form.
    if (c == '$' || c == '%') out += c;
  }
  return out;
}

class DesktopNotifications final : public LocalNotifications {
 public:
  explicit DesktopNotifications(DesktopNotificationOptions options) : options_(std::move(options)) {
    if (!options_.run) options_.run = RunCommand;
  }

  void RegisterChannel(const NotificationChannel&) override {}

  void Schedule(const ScheduledNotification& n) override {
    if (!options_.userBus) {
      engine::Log::Info("notification " + std::to_string(n.id) + " (not scheduled, no user bus) at " +
                        CalendarText(n.fireTime) + ": " + n.title + " / " + n.text);
      return;
    }
    // The old units must go first, because systemd-run refuses a unit name that is still loaded.
    // An earlier notification with this id is gone even when the new one cannot be scheduled.
    Stop(n.id);
    std::string unit = Unit(n.id);
    system_clock::time_point fire = n.fireTime;
    system_clock::time_point now = engine::Clock::Current().UtcNow();
    // An interval of zero or less counts as no repeat, which also keeps the division below from
    // dividing by zero.
    bool repeats = n.repeatInterval && *n.repeatInterval > seconds::zero();
    // A repeating notification whose first time has passed starts at its next time.
    if (repeats && fire <= now) {
      // Adds whole intervals until the time lies after now: first time 10:00, interval 3600 s, now
      // 12:30 gives 9000 / 3600 = 2, plus 1 is 3, so 13:00. At exactly 12:00 the result is 13:00
      // too.
      fire += (floor<seconds>(now - fire) / *n.repeatInterval + 1) * *n.repeatInterval;
    }
    std::vector<std::string> argv = {
        "systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
        "--description=" + options_.appName + " notification " + std::to_string(n.id),
        "--timer-property=AccuracySec=1s",
        // An elapsed timer goes away, so it no longer counts as scheduled and its name is free again.
        "--timer-property=RemainAfterElapse=no"};
    // A calendar time in the past never elapses: what is already due fires at once.
    argv.push_back(fire <= now ? "--on-active=1s" : "--on-calendar=" + CalendarText(fire));
    // This counts from the last start of the service, so later repeats follow the previous showing
    // and not the calendar.
    if (repeats) argv.push_back("--on-unit-active=" + std::to_string(n.repeatInterval->count()) + "s");
    // This "--" ends the options of systemd-run and the later one those of notify-send, so a title
    // such as "-5 HP" is not read as an option.
    argv.insert(argv.end(), {"--", "notify-send", "--app-name=" + Literal(options_.appName)});
    std::string icon = options_.iconPath ? options_.iconPath(n.largeIcon) : std::string();
    if (!icon.empty()) argv.push_back("--icon=" + Literal(icon));
    argv.insert(argv.end(), {"--", Literal(n.title), Literal(n.text)});
    int status = options_.run(argv);
    if (status != 0) {
      engine::Log::Warning("notification " + std::to_string(n.id) + " not scheduled (systemd-run gave " +
                           std::to_string(status) + "): " + n.title);
    }
  }

  bool IsScheduled(int id) override {
    if (!options_.userBus) return false;
    // is-active exits with 0 only for an active unit, so an unknown unit and a command that could
    // not run both read as not scheduled.
    return options_.run({"systemctl", "--user", "--quiet", "is-active", Unit(id) + ".timer"}) == 0;
  }

  void Cancel(int id) override {
    if (options_.userBus) Stop(id);
  }

  void CancelAllAndRemoveShown() override {
    if (!options_.userBus) return;
    // systemctl matches the pattern against the loaded units itself.
    options_.run({"systemctl", "--user", "--quiet", "stop", options_.unitPrefix + "*.timer"});
  }

 private:
  std::string Unit(int id) const { return options_.unitPrefix + std::to_string(id); }

  // Stops the service as well as the timer, so that a notify-send still running does not hold the
  // unit name. The status is ignored because stopping a unit that is not loaded fails, as happens
  // with a new id.
  void Stop(int id) {
    std::string unit = Unit(id);
    options_.run({"systemctl", "--user", "--quiet", "stop", unit + ".timer", unit + ".service"});
  }

  DesktopNotificationOptions options_;
};

}  // namespace

int RunCommand(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;

  int status = 0;
  // A signal can interrupt the wait; without the retry the child's exit status would be lost and
  // the ended child left unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

bool HasUserBus() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat info {};
  std::string bus = std::string(runtime) + "/bus";
  return stat(bus.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::unique_ptr<LocalNotifications> MakeDesktopNotifications(DesktopNotificationOptions options) {
  return std::make_unique<DesktopNotifications>(std::move(options));
}

std::unique_ptr<LocalNotifications> MakeDesktopNotifications() {
  DesktopNotificationOptions options;
  options.userBus = HasUserBus();
  // The app's icons are packaged images under "icons/".
  options.iconPath = [](const std::string& icon) -> std::string {
    // The .png wins over the .svg when both exist. The path is made absolute because the service
    // manager starts notify-send and may have another working directory.
    for (const char* extension : {".png", ".svg"}) {
      std::filesystem::path file = engine::Resources::Root() / "icons" / (icon + extension);
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) return std::filesystem::absolute(file, ec).string();
    }
    return {};
  };
  return MakeDesktopNotifications(std::move(options));
}

}  // namespace services
