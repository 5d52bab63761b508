#pragma once

#include <chrono>
#include <memory>

#include "platform/services/web_browser.h"

namespace services {

// Opens addresses (web pages, and file:// folders for the share) with the desktop's handler, xdg-open, and
// tells from its exit status whether anything took them: an xdg-open that finds no browser or file manager
// exits with an error, and the address counts as not opened, with a log line. An xdg-open still running after
// `wait` has handed the address to a program that stays in the foreground: that counts as opened.
std::unique_ptr<WebBrowser> MakeDesktopWebBrowser(std::chrono::milliseconds wait = std::chrono::seconds(3));

}  // namespace services
