/*
 * Keeps scheduled and shown notifications in memory and logs the calls that change them. Install
 * puts a forwarder into the service registry, so calls made through the service land in the same
 * containers a test reads directly. No timer runs here: a notification reaches the tray only when
 * ShowDue is given a time.
 */
#include "tests/support/recording_notifications.h"

#include <memory>
#include <utility>

#include "platform/services/services.h"

namespace test_support {
namespace {

// Forwards to the test's recorder, which outlives the calls the test makes.
class Forwarding final : public services::LocalNotifications {
 public:
  explicit Forwarding(RecordingNotifications& target) : target_(target) {}
  void RegisterChannel(const services::NotificationChannel& channel) override {
    target_.RegisterChannel(channel);
  }
  void Schedule(const services::ScheduledNotification& notification) override {
    target_.Schedule(notification);
  }
  bool IsScheduled(int id) override { return target_.IsScheduled(id); }
  void Cancel(int id) override { target_.Cancel(id); }
  void CancelAllAndRemoveShown() override { target_.CancelAllAndRemoveShown(); }

 private:
  // Not owned, so the recorder must stay alive and in place while this forwarder is installed.
  RecordingNotifications& target_;
};

}  // namespace

void RecordingNotifications::Install() {
  services::Services& current = services::Current();
  current.notifications = std::make_unique<Forwarding>(*this);
}

void RecordingNotifications::ShowDue(std::chrono::system_clock::time_point now) {
  for (auto it = scheduled.begin(); it != scheduled.end();) {
    services::ScheduledNotification& n = it->second;
    if (n.fireTime > now) {
      ++it;
      continue;
    }
    // Copied before fireTime moves on, so the tray entry keeps the time it was due.
    shown.push_back(n);
    // A zero or negative interval would never carry fireTime past now, so such a notification
    // counts as one-shot.
    if (n.repeatInterval && *n.repeatInterval > std::chrono::seconds::zero()) {
      // Missed repeats give one tray entry: due at 10:00, hourly, with now at 12:00, it is shown
      // once and next due at 13:00.
      while (n.fireTime <= now)
        n.fireTime += *n.repeatInterval;
      ++it;
    } else {
      it = scheduled.erase(it);
    }
  }
}

void RecordingNotifications::RegisterChannel(const services::NotificationChannel& channel) {
  calls.push_back("register " + channel.id);
  channels.push_back(channel);
}

void RecordingNotifications::Schedule(const services::ScheduledNotification& notification) {
  calls.push_back("schedule " + std::to_string(notification.id));
  // Scheduling an id again replaces its earlier entry.
  scheduled[notification.id] = notification;
}

bool RecordingNotifications::IsScheduled(int id) const {
  return scheduled.count(id) != 0;
}

void RecordingNotifications::Cancel(int id) {
  calls.push_back("cancel " + std::to_string(id));
  // An unknown id is still logged but erases nothing, and tray entries stay.
  scheduled.erase(id);
}

void RecordingNotifications::CancelAllAndRemoveShown() {
  calls.push_back("cancel all");
  scheduled.clear();
  shown.clear();
}

}  // namespace test_support
