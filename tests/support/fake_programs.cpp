/*
 * Swaps PATH for a private folder of shell scripts and puts it back on destruction, so a test
 * decides which helper programs can be found.
 */
#include "tests/support/fake_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace testing_support {

FakePrograms::FakePrograms() {
  folder_ = std::filesystem::temp_directory_path() / ("bh-programs-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  if (const char* path = std::getenv("PATH")) {
    hadPath_ = true;
    oldPath_ = path;
  }
  setenv("PATH", folder_.c_str(), 1);
}

FakePrograms::~FakePrograms() {
  if (hadPath_) {
    setenv("PATH", oldPath_.c_str(), 1);
  } else {
    // A PATH that was not set is removed again, since an empty one would not be the same.
    unsetenv("PATH");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void FakePrograms::Add(const std::string& name, const std::string& script) {
  const std::filesystem::path file = folder_ / name;
  const std::filesystem::path part = folder_ / ("." + name + ".part");
  // The unnamed stream closes at the end of this statement, so the script is complete before it is
  // made executable and renamed.
  std::ofstream(part) << "#!/bin/sh\n" << script;
  chmod(part.c_str(), 0755);
  std::filesystem::rename(part, file);  // never run half written
}

void FakePrograms::Remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(folder_ / name, ec);
}

}  // namespace testing_support
