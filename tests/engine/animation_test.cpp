#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

const char* kController = R"({
  "parameters": [{"name": "tamagopi", "type": "bool"}, {"name": "gohan", "type": "trigger"}],
  "layers": [{
    "name": "look", "default": "tamago",
    "states": [{"name": "tamago", "clip": "idle"}, {"name": "egg_pi", "clip": "pi"}, {"name": "eat", "clip": "eat"}],
    "transitions": [
      {"from": "any", "to": "egg_pi", "conditions": [{"param": "tamagopi", "is": true}]},
      {"from": "any", "to": "eat", "conditions": [{"param": "gohan"}]},
      {"from": "eat", "to": "@previous", "exitTime": 1.0}
    ]
  }],
  "clips": {
    "idle": {"length": 1.0, "loop": true, "tracks": [
      {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 10], [1.0, 0]]},
      {"path": "body", "property": "sortingOrder", "keys": [[0, 3], [0.5, 4]]},
      {"path": "no/such/part", "property": "localPosition.x", "keys": [[0, 1]]}
    ]},
    "pi": {"length": 2.0, "loop": false, "tracks": [
      {"path": "body", "property": "localScale.y", "keys": [[0, 1], [2, 3]]}
    ]},
    "eat": {"length": 0.5, "loop": false, "tracks": [{"path": "body", "property": "active", "keys": [[0, 1]]}]}
  }
})";

struct AnimFixture {
  GameDriver d;
  Animator* anim = nullptr;
  GameObject* body = nullptr;
  AnimFixture() {
    d.SetFrameTime(0.125f);
    d.LoadScene("anim", [this](Scene& s) {
      GameObject* kyara = s.CreateGameObject("kyara");
      body = s.CreateGameObject("body", &kyara->transform());
      body->AddComponent<SpriteRenderer>();
      anim = kyara->AddComponent<Animator>();
      anim->SetController(AnimatorController::Parse(kController, "kyara"));
    });
  }
};

TEST(Animator, ClipsSetTrackedValuesAndTheNormalisedTimeCountsLoops) {
  AnimFixture f;  // one frame of 0.125 s ran
  f.d.Step(3);    // 0.5 s
  EXPECT_NEAR(f.anim->transform().localEulerAngles().z, 10, 1e-4f);
  EXPECT_EQ(f.body->GetComponent<SpriteRenderer>()->sortingOrder, 4);
  f.d.Step(8);  // 1.5 s: wrapped into the second loop
  AnimatorStateInfo info = f.anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("tamago"));
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
  EXPECT_NEAR(f.anim->transform().localEulerAngles().z, 10, 1e-4f);
  EXPECT_EQ(f.body->GetComponent<SpriteRenderer>()->sortingOrder, 4);
}

TEST(Animator, TriggersAreConsumedAndExitTimeReturnsToThePreviousState) {
  AnimFixture f;
  f.anim->SetTrigger("gohan");
  f.d.Step();
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("eat"));
  f.d.Step(4);  // 0.5 s of "eat": back to where it came from
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("tamago"));
  f.d.Step(2);  // the trigger was used up
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("tamago"));
}

TEST(Animator, ANonLoopingClipHoldsItsLastKeyAndSwitchingOffAndOnStartsOver) {
  AnimFixture f;
  f.anim->SetBool("tamagopi", true);
  f.d.Step(40);  // 5 s into a 2 s clip
  AnimatorStateInfo info = f.anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("egg_pi"));
  EXPECT_NEAR(info.normalizedTime, 2.5f, 0.07f);
  EXPECT_NEAR(f.body->transform().localScale().y, 3, 1e-4f);

  f.anim->gameObject()->SetActive(false);
  f.anim->gameObject()->SetActive(true);
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("tamago"));
  EXPECT_TRUE(f.anim->GetBool("tamagopi"));  // parameters persist
  f.d.Step();
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("egg_pi"));
  EXPECT_LT(f.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST(Animator, UnknownParametersAndBadControllersAreReported) {
  AnimFixture f;
  f.anim->SetBool("nothing", true);
  f.anim->SetBool("nothing", true);
  f.anim->SetTrigger("tamagopi");  // a bool, not a trigger
  EXPECT_FALSE(f.anim->GetBool("nothing"));
  int warnings = 0;
  for (auto& l : f.d.LogLines())
    warnings += l.find("animator has no") != std::string::npos;
  EXPECT_EQ(warnings, 2);  // once per name
  for (const char* bad : {"{", R"({"layers":[{"states":[]}]})",
                          R"({"clips":{"c":{"tracks":[{"property":"colour","keys":[[0,1]]}]}}})",
                          R"({"layers":[{"states":[{"name":"a"}],"transitions":[{"to":"b"}]}]})"})
    EXPECT_THROW(AnimatorController::Parse(bad, "bad"), std::runtime_error) << bad;
}

// The punch is only seen: the drawn scale swings, the object's own scale never moves, and an edit made
// while it runs stands when it ends.
TEST(Tween, PunchScaleSwingsTheDrawnScaleAndNeverTheObjectsScale) {
  GameDriver d;
  d.LoadScene("punch", [](Scene& s) { s.CreateGameObject("egg")->transform().SetLocalScale({2, 2, 1}); });
  Transform& egg = GameObject::FindOrThrow("egg").transform();
  Tween::PunchScale(egg, {0.05f, 0.05f}, 0.5f);
  d.Step(2);
  EXPECT_NE(egg.localToWorld().a, 2);
  EXPECT_EQ(egg.localScale(), (Vector3{2, 2, 1}));
  Tween::PunchScale(egg, {0.05f, 0.05f}, 0.5f);  // tapped again mid-swing
  d.Step(2);
  egg.SetLocalScale({-3, 3, 1});  // mirrored and pinched mid-swing
  d.Step();
  EXPECT_EQ(egg.localScale(), (Vector3{-3, 3, 1}));
  EXPECT_LT(egg.localToWorld().a, 0) << "the punch follows the scale";
  d.StepSeconds(0.6f);
  EXPECT_EQ(egg.localScale(), (Vector3{-3, 3, 1}));
  EXPECT_EQ(egg.localToWorld().a, -3);
  EXPECT_EQ(egg.localToWorld().d, 3);
  EXPECT_FALSE(Tween::IsTweening(egg));
}

TEST(Particles, TheObjectHearsWhenTheEffectEnds) {
  GameDriver d;
  struct Busy : Behaviour {
    bool busy = true;
    void OnParticleSystemStopped() override { busy = false; }
  };
  Busy* busy = nullptr;
  ParticleSystem* ps = nullptr;
  d.LoadScene("sparkle", [&](Scene& s) {
    GameObject* kyara = s.CreateGameObject("kyara");
    ps = kyara->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    busy = kyara->AddComponent<Busy>();
  });
  ps->Play();
  d.StepSeconds(0.3f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->particles().empty());
  EXPECT_TRUE(busy->busy);
  d.StepSeconds(0.8f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(busy->busy);
}

}  // namespace
