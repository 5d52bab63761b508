#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A folder of stand-in helper programs (xdg-open, ...) that is the whole PATH while this lives: what is not
// added there is missing. Scripts run under /bin/sh; call other programs by their full path.
class FakePrograms {
 public:
  FakePrograms();
  ~FakePrograms();
  FakePrograms(const FakePrograms&) = delete;
  FakePrograms& operator=(const FakePrograms&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // An executable shell script of that name.
  void Add(const std::string& name, const std::string& script);
  void Remove(const std::string& name);

 private:
  std::filesystem::path folder_;
  std::string oldPath_;
  bool hadPath_ = false;
};

}  // namespace testing_support
