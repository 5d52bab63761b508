#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/local_notifications.h"

namespace services {

// Runs a program with its arguments, argv[0] looked up in PATH, never through a shell; returns its exit
// status, or -1 when it could not be started.
using CommandRunner = std::function<int(const std::vector<std::string>& argv)>;

// The real runner: no input, output discarded, waits for the program to end.
int RunCommand(const std::vector<std::string>& argv);

// True when the user's session bus (and so the user's service manager) is reachable.
bool HasUserBus();

struct DesktopNotificationOptions {
  CommandRunner run = RunCommand;
  bool userBus = false;
  // Shown as the sender of the notification.
  std::string appName = "BloomHollow";
  // Notification id n lives in the timer unit unitPrefix + n + ".timer".
  std::string unitPrefix = "bloomhollow-notification-";
  // Icon name ("icon_1") to an image file path; "" or an empty function for no icon. The default backend
  // looks in the packaged "icons/" folder.
  std::function<std::string(const std::string& icon)> iconPath;
};

// Desktop notifications: with a user bus, every notification is a transient timer of the user's service
// manager that runs notify-send at the fire time (one unit per id, so scheduling again replaces it and
// cancelling stops it). Without one, each scheduled notification is a log line and nothing counts as
// scheduled. Notifications already shown stay with the desktop's notification server.
std::unique_ptr<LocalNotifications> MakeDesktopNotifications(DesktopNotificationOptions options);

// The desktop backend with the real runner and the bus check of this session.
std::unique_ptr<LocalNotifications> MakeDesktopNotifications();

}  // namespace services
