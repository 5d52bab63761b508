#pragma once

#include <functional>
#include <string>

namespace services {

// What a review-flow request gives back: an error code (0 = none) and the handle the launch needs.
struct ReviewFlowInfo {
  int errorCode = 0;
  std::string handle;
};

// The app store's in-app review flow: request a handle, then launch the flow with it. Both answer through
// the callback on the main thread, at once or frames later.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void RequestReviewFlow(std::function<void(const ReviewFlowInfo&)> done) = 0;
  // Shows the review flow; done gets its error code (0 = none).
  virtual void LaunchReviewFlow(const ReviewFlowInfo& info, std::function<void(int errorCode)> done) = 0;
};

}  // namespace services
