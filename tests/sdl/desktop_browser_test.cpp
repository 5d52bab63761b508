// Opening web addresses on the desktop: handed to xdg-open, or one log line when there is none.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/sdl/desktop_services.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopWebBrowser, AddressesGoToXdgOpenAndItsAbsenceIsLoggedOnce) {
  // Sits beside the data folder and becomes the whole PATH, so that no real opener can be found.
  const fs::path bin = engine::Application::DataFolder().string() + "-bin";
  fs::remove_all(bin);
  fs::create_directories(bin);
  // Copied into a string, because setenv may invalidate the pointer getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::vector<std::string> lines;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  auto browser = sdl::MakeDesktopWebBrowser();

  setenv("PATH", bin.c_str(), 1);  // a desktop without xdg-utils
  EXPECT_FALSE(browser->OpenUrl("https://example.com/form?a=1&b=2"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("xdg-open"), std::string::npos);

  // A stand-in opener that writes down what it was given.
  const fs::path got = bin / "opened.txt";
  // The script writes to a .part file and renames it, so opened.txt only ever appears complete and
  // the wait below can't read half an address. mv is given by its full path because PATH holds
  // only this folder.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > " << got.string() << ".part\n/bin/mv "
                                  << got.string() << ".part " << got.string() << "\n";
  chmod((bin / "xdg-open").c_str(), 0755);
  lines.clear();
  EXPECT_TRUE(browser->OpenUrl("https://example.com/form?a=1&b=2"));
  // PATH goes back only after the opener was started with the short one.
  setenv("PATH", path.c_str(), 1);
  // The opener may still be running when OpenUrl returns; wait for it at most 500 times 10 ms, 5
  // seconds.
  for (int i = 0; i < 500 && !fs::exists(got); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(got);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "https://example.com/form?a=1&b=2");
  EXPECT_TRUE(lines.empty());
  engine::Log::RemoveListener(listener);
  fs::remove_all(bin);
}

}  // namespace
