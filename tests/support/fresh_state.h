#pragma once

#include <gtest/gtest.h>

namespace testing_support {

// Puts the process-wide game state back as a new run of the game finds it: no save store loaded and an
// empty data folder (the log aside), empty preferences, the null services, the system clock, an empty
// notification queue that is not yet initialised, no touch manager or touched object, and every scroll
// view's drag flag down. Within a test these keep their static meaning (a flag left up by a scene that
// ended mid-drag stays up); between tests they do not carry over.
void ResetGlobalState();

// Resets on construction and again on destruction.
struct FreshState {
  FreshState() { ResetGlobalState(); }
  ~FreshState() { ResetGlobalState(); }
  FreshState(const FreshState&) = delete;
  FreshState& operator=(const FreshState&) = delete;
};

// The base of every fixture that touches game state: the state is fresh before the fixture's members (its
// GameDriver) are built, and reset again after they are gone, so a scene's OnDestroy still sees the
// services and store of its test.
class FreshStateTest : public ::testing::Test {
 private:
  FreshState fresh_;
};

}  // namespace testing_support
