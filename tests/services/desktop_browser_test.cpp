// Opening web addresses and folders on the desktop: handed to xdg-open, whose exit status says whether
// anything opened them; a missing xdg-open is one log line.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/services/desktop_browser.h"
#include "tests/support/fake_programs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FakePrograms;

TEST(DesktopWebBrowser, XdgOpensExitStatusSaysWhetherTheAddressWasOpened) {
  FakePrograms bin;
  std::vector<std::string> lines;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  const std::string url = "https://example.com/form?a=1&b=2";
  const fs::path got = bin.folder() / "opened.txt";
  const struct {
    const char* name;
    std::string script;  // the fake xdg-open, or none
    bool opened;
    const char* logged;  // part of the one log line, or nothing logged
    int waitMs = 3000;
  } cases[] = {
      {"a desktop without xdg-utils", "", false, "no xdg-open"},
      {"a handler took it", "printf '%s' \"$1\" > " + got.string() + "\nexit 0\n", true, nullptr},
      {"no browser or file manager", "echo 'xdg-open: no method available' >&2\nexit 3\n", false,
       "exit code 3"},
      {"the opener failed", "exit 4\n", false, "exit code 4"},
      // A browser started in the foreground keeps xdg-open running: it has the address.
      {"a handler in the foreground", "exec >/dev/null 2>&1\n/bin/sleep 3\nexit 4\n", true, nullptr, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bin.Remove("xdg-open");
    if (!c.script.empty()) bin.Add("xdg-open", c.script);
    lines.clear();
    auto browser = services::MakeDesktopWebBrowser(std::chrono::milliseconds(c.waitMs));
    EXPECT_EQ(browser->OpenUrl(url), c.opened);
    if (c.logged) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
  std::ifstream in(got);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), url);
  engine::Log::RemoveListener(listener);
}

}  // namespace
