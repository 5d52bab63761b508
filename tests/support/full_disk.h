#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testing_support {

// A disk that is full for this process while the object lives: a write that would make any file longer
// than `room` bytes fails with EFBIG, part-way as on a full disk (the file-size limit, whose signal is
// ignored meanwhile). Each test runs in a process of its own, so no other test feels it.
class FullDisk {
 public:
  explicit FullDisk(rlim_t room) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old_;
    tight.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace testing_support
