/*
 * Checks the order in which environment variables decide the data folder: the override as it
 * stands, then the XDG folder, then the home folder, the last two with the studio and game names
 * added.
 */
#include "model/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied at once, since changing the variable may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// An empty override counts as unset, and a relative XDG path is ignored.
TEST(DataFolder, OverrideThenXdgThenHome) {
  struct Case {
    const char* override;
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/tmp/bh-data", "/xdg", "/tmp/bh-data"},
      {nullptr, "/xdg", "/xdg/nelvaStudio/BloomHollow"},
      {"", "/xdg", "/xdg/nelvaStudio/BloomHollow"},
      {nullptr, nullptr, "/home/aoi/.local/share/nelvaStudio/BloomHollow"},
      {nullptr, "relative/dir", "/home/aoi/.local/share/nelvaStudio/BloomHollow"},
  };
  ScopedEnvironment home("HOME", "/home/aoi");
  for (const Case& c : cases) {
    ScopedEnvironment overridden("BLOOMHOLLOW_DATA_DIR", c.override);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PersistentDataFolder().string(), c.expected);
  }
}

}  // namespace
