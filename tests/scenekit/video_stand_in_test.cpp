#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenekit/video_stand_in.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

// Records the events of the stand-in video, in order.
struct Recorder {
  std::vector<std::string> events;
  // The lambdas hold this recorder's address, so it must neither move nor die while the video can
  // still call them.
  services::RewardedVideo::Handlers Handlers() {
    services::RewardedVideo::Handlers h;
    h.loaded = [this] { events.push_back("loaded"); };
    h.failedToLoad = [this](const std::string&) { events.push_back("failed"); };
    h.started = [this] { events.push_back("started"); };
    h.closed = [this] { events.push_back("closed"); };
    h.rewarded = [this](const services::Reward& r) {
      events.push_back("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    h.leftApplication = [this] { events.push_back("left"); };
    return h;
  }
};

class VideoStandInTest : public testing_support::FreshStateTest {
 protected:
  VideoStandInTest() : video(stand_ins::VideoStandIn::Options{2}) {
    video.SetHandlers(recorder.Handlers());
    driver.LoadScene("room", [](engine::Scene&) {});
    video.Load("unit");
    video.Show();
    driver.Step();
  }

  // Declared before the video, so it is destroyed after it.
  Recorder recorder;
  stand_ins::VideoStandIn video;
  testing_support::GameDriver driver;
};

TEST_F(VideoStandInTest, PlaysACountdownThenRewardsAndCloses) {
  EXPECT_TRUE(driver.Drew("あと 2 秒"));
  EXPECT_FALSE(video.IsLoaded());
  // After 1.2 of 2 seconds 0.8 remain, shown rounded up as 1; the next second passes the end.
  driver.StepSeconds(1.2f);
  EXPECT_TRUE(driver.Drew("あと 1 秒"));
  driver.StepSeconds(1.0f);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"loaded", "started", "rewarded seisyouseki 1", "closed"}));
  driver.Step();
  EXPECT_EQ(engine::GameObject::Find("rewarded_video"), nullptr);
}

TEST_F(VideoStandInTest, ClosingEarlyOrLeavingTheSceneGrantsNothing) {
  // Three seconds outlast the countdown, so a late reward would show up in the events.
  driver.ClickButton("rewarded_video/tojiru");
  driver.StepSeconds(3);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "started", "closed"}));

  recorder.events.clear();
  video.Load("unit");
  video.Show();
  driver.LoadScene("other", [](engine::Scene&) {});
  driver.StepSeconds(3);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "started", "closed"}));
}

}  // namespace
