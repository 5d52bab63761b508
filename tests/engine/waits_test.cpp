/*
 * Checks when coroutines and delayed calls of a behaviour resume, and what ends them. The Seq
 * behaviour writes each point it reaches together with the frame number, and the Fixture fixes a
 * frame at 0.1 seconds, so waiting times turn into exact frame counts. Starting a sequence runs it
 * to its first suspension at once; after that it advances only while the driver steps. Errors
 * thrown inside are read back from the driver's log.
 */
#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// A behaviour whose sequences write what they reach, with the frame number.
struct Seq : Behaviour {
  // Entries look like "half@12", so a test can compare the order and the frame in one string.
  std::vector<std::string> log;
  bool flag = false;
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

  Coroutine Timed() {
    Mark("begin");
    co_await Wait(0.5f);
    Mark("half");
    co_await NextFrame();
    Mark("next");
    // The condition is tested again frame by frame, so the flag may be set from outside between
    // two steps.
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  Coroutine Child() {
    co_await Wait(0.1f);
    Mark("child");
  }
  // Awaiting another sequence suspends this one until the child has finished, and the parent then
  // goes on in the same frame.
  Coroutine Parent() {
    co_await Child();
    Mark("parent");
  }
  Coroutine Forever() {
    for (;;) {
      co_await NextFrame();
      Mark("tick");
    }
  }
  Coroutine StopsItself() {
    co_await NextFrame();
    // Stopping does not unwind the running body: it goes on to its next co_await and is not
    // resumed from there.
    StopAllCoroutines();
    Mark("after stop");  // still runs to its next suspension
    co_await NextFrame();
    Mark("never");
  }
  Coroutine Fails() {
    co_await NextFrame();
    throw std::runtime_error("sequence broke");
  }
  Coroutine AwaitsAFailure() {
    co_await Fails();
    Mark("never");
  }
};

// With 0.1 seconds per frame, Wait(0.5f) takes five steps.
struct Fixture {
  GameDriver d;
  Seq* seq = nullptr;
  Fixture() {
    d.SetFrameTime(0.1f);
    d.LoadScene("waits", [this](Scene& s) { seq = s.CreateGameObject("startscript")->AddComponent<Seq>(); });
  }
};

TEST(Waits, ResumeAfterTheirTimeTheNextFrameAndWhenTheConditionHolds) {
  Fixture f;
  long long start = Time::frameCount();
  f.seq->StartCoroutine(f.seq->Timed());
  // Eight steps pass the timed wait (frame 5) and the next-frame wait (frame 6) and leave the
  // sequence waiting for the flag, which is then seen in frame 9.
  f.d.Step(8);
  f.seq->flag = true;
  f.d.Step(2);
  auto at = [&](long long offset) { return std::to_string(start + offset); };
  EXPECT_EQ(f.seq->log,
            (std::vector<std::string>{"begin@" + at(0), "half@" + at(5), "next@" + at(6), "flag@" + at(9)}));
  EXPECT_EQ(f.seq->runningCoroutines(), 0);
}

TEST(Waits, ANestedSequenceRunsToItsEndFirst) {
  Fixture f;
  f.seq->StartCoroutine(f.seq->Parent());
  f.d.Step(3);
  ASSERT_EQ(f.seq->log.size(), 2u);
  EXPECT_EQ(f.seq->log[0].substr(0, 6), "child@");
  // "parent@" is seven characters and "child@" six, so both substrings are the bare frame number.
  EXPECT_EQ(f.seq->log[1].substr(7), f.seq->log[0].substr(6));  // same frame
}

TEST(Waits, EndOfFrameResumesAfterTheFrameWasDrawn) {
  Fixture f;
  struct Capture : Behaviour {
    GameDriver* d;
    int drawnAtResume = -1;
    explicit Capture(GameDriver* driver) : d(driver) {}
    Coroutine Shot() {
      co_await EndOfFrame();
      // Resuming before the drawing would find no command for this frame; the single sprite makes
      // the count 1.
      drawnAtResume = static_cast<int>(d->DrawCommands().size());
      RgbImage img = d->render().CaptureFrame();
      EXPECT_EQ(img.width * img.height * 3, static_cast<int>(img.pixels.size()));
    }
  };
  GameObject* shown = GameObject::Create("shown");
  auto pixels = std::make_shared<Texture>();
  pixels->width = pixels->height = 4;
  shown->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(pixels);
  Capture* c = GameObject::Create("cam")->AddComponent<Capture>(&f.d);
  c->StartCoroutine(c->Shot());
  // Still the initial value: the sequence has started but is suspended until the end of a frame.
  EXPECT_EQ(c->drawnAtResume, -1);
  f.d.Step();
  EXPECT_EQ(c->drawnAtResume, 1);
}

TEST(Waits, SequencesEndWithTheirBehaviourObjectOrScene) {
  Fixture f;
  f.seq->StartCoroutine(f.seq->Forever());
  f.d.Step(2);
  EXPECT_EQ(f.seq->log.size(), 2u);
  f.seq->gameObject()->SetActive(false);  // switched off: its sequences end
  // Switching the object on again does not revive a sequence that ended with it, so the log stays
  // at two entries.
  f.seq->gameObject()->SetActive(true);
  f.d.Step(2);
  EXPECT_EQ(f.seq->log.size(), 2u);

  CoroutineId id = f.seq->StartCoroutine(f.seq->Forever());
  f.seq->StopCoroutine(id);
  EXPECT_EQ(f.seq->runningCoroutines(), 0);

  f.seq->StartCoroutine(f.seq->StopsItself());
  f.d.Step(3);
  EXPECT_EQ(f.seq->log.back().substr(0, 11), "after stop@");

  f.seq->StartCoroutine(f.seq->Forever());
  Destroy(f.seq->gameObject());
  f.d.Step(3);  // the object and its sequence are gone without a trace

  f.d.LoadScene("other", [](Scene&) {});
  Seq* s2 = GameObject::Create("again")->AddComponent<Seq>();
  s2->StartCoroutine(s2->Forever());
  // The scene change removes the object while its sequence is suspended. There is nothing to
  // compare afterwards; the two steps must simply run through.
  f.d.LoadScene("third", [](Scene&) {});
  f.d.Step(2);
}

TEST(Waits, AFailingSequenceIsLoggedAndEnds) {
  Fixture f;
  f.seq->StartCoroutine(f.seq->Fails());
  f.d.Step(2);
  EXPECT_EQ(f.seq->runningCoroutines(), 0);
  ASSERT_EQ(f.d.Errors().size(), 1u);
  EXPECT_EQ(f.d.Errors()[0], "startscript: sequence broke");

  // A failing child ends its parent too, logged once.
  f.seq->StartCoroutine(f.seq->AwaitsAFailure());
  f.d.Step(2);
  EXPECT_EQ(f.seq->runningCoroutines(), 0);
  EXPECT_TRUE(f.seq->log.empty());
  EXPECT_EQ(f.d.Errors().size(), 2u);
}

TEST(Waits, DelayedCallsRunOnceAtTheirTimeUnlessCancelled) {
  Fixture f;
  int a = 0, b = 0;
  // Due after 0.25 seconds at 0.1 per frame: not yet at 0.2 after two steps, but at 0.3 after the
  // third.
  f.seq->Invoke([&] { ++a; }, 0.25f);
  f.seq->Invoke([&] { ++b; }, 0.25f, "Hide");
  f.seq->Invoke([] { throw std::runtime_error("late call broke"); }, 0.05f);
  EXPECT_TRUE(f.seq->IsInvoking("Hide"));
  f.d.Step(2);
  EXPECT_EQ(a, 0);
  // Cancels by name, so the unnamed call with the same delay still runs.
  f.seq->CancelInvoke("Hide");
  f.d.Step(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  f.d.Step(5);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(f.seq->IsInvoking());
  ASSERT_EQ(f.d.Errors().size(), 1u);
  EXPECT_EQ(f.d.Errors()[0], "startscript: late call broke");
}

TEST(Waits, ACallbackAnswerResumesInTheWaitStepAfterTheCallbackAndOutlivesItsSequence) {
  struct Asker : Behaviour {
    CallbackAnswer<std::string> pending, early;
    std::function<void(const std::string&)> later;  // the service holds it
    std::vector<std::string> seen;
    void Start() override {
      later = pending.Callback();
      early.Callback()("at once");  // a service that answers before the sequence waits
      StartCoroutine(Ask());
    }
    Coroutine Ask() {
      // This answer is already there, so the sequence passes it in the frame in which it started.
      co_await early;
      seen.push_back(early.value() + "@" + std::to_string(Time::frameCount()));
      co_await pending;
      seen.push_back(pending.value() + "@" + std::to_string(Time::frameCount()));
    }
  };
  std::function<void(const std::string&)> kept;
  {
    GameDriver d;
    Asker* a = nullptr;
    d.LoadScene("ask", [&](Scene& s) { a = s.CreateGameObject("asker")->AddComponent<Asker>(); });
    const long long first = Time::frameCount();
    d.Step(2);
    EXPECT_EQ(a->seen, (std::vector<std::string>{"at once@" + std::to_string(first)}));
    // The callback only stores the answer; the sequence picks it up during the next Step, which is
    // frame first + 3.
    a->later("picked");
    d.Step();
    EXPECT_EQ(a->seen.back(), "picked@" + std::to_string(first + 3));
    kept = a->pending.Callback();
  }
  kept("after the scene");  // the answer is shared: a late callback touches nothing that died
}

}  // namespace
