#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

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
  // A text nested 100 000 levels deep is refused as it is read: copying it overflowed the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text :
       {R"({"parameters":)" + deep + "}", R"({"clips":{"c":{"tracks":)" + deep + "}}}"})
    EXPECT_THROW(AnimatorController::Parse(text, "deep"), std::runtime_error);
}

// Parameters are found by name whatever their order; of a repeated name the first counts, and a name that
// falls between two others is unknown. A state without a clip reports no length.
TEST(Animator, ParametersAreFoundByNameAmongRepeatedAndUnorderedOnes) {
  GameDriver d;
  Animator* anim = nullptr;
  d.LoadScene("names", [&](Scene& s) {
    anim = s.CreateGameObject("kyara")->AddComponent<Animator>();
    anim->SetController(AnimatorController::Parse(R"({
      "parameters": [{"name": "zz", "type": "bool"}, {"name": "a", "type": "trigger"},
                     {"name": "m", "type": "bool"}, {"name": "a", "type": "bool"}],
      "layers": [{"states": [{"name": "bare"}, {"name": "on", "clip": "on"}],
                  "transitions": [{"to": "on", "conditions": [{"param": "a"}, {"param": "m", "is": true}]}]}],
      "clips": {"on": {"length": 2.0, "tracks": []}}})",
                                                  "names"));
  });
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 0);
  anim->SetBool("a", true);  // the first "a" is a trigger
  anim->SetBool("b", true);
  EXPECT_FALSE(anim->GetBool("a"));
  EXPECT_FALSE(anim->GetBool("b"));
  anim->SetTrigger("a");
  anim->SetBool("m", true);
  EXPECT_TRUE(anim->GetBool("a"));
  EXPECT_TRUE(anim->GetBool("m"));
  EXPECT_FALSE(anim->GetBool("zz"));
  int warnings = 0;
  for (auto& l : d.LogLines())
    warnings += l.find("animator has no bool") != std::string::npos;
  EXPECT_EQ(warnings, 2);
  d.Step();
  const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("on"));
  EXPECT_EQ(info.length, 2);
  EXPECT_FALSE(anim->GetBool("a"));  // the transition used the trigger up

  // Names already asked for are found again in a new controller, where they stand elsewhere.
  anim->SetController(AnimatorController::Parse(R"({
      "parameters": [{"name": "m", "type": "bool"}, {"name": "q", "type": "bool"}, {"name": "zz", "type": "bool"}],
      "layers": [{"states": [{"name": "s"}]}]})",
                                                "moved"));
  EXPECT_TRUE(anim->GetBool("m"));
  EXPECT_FALSE(anim->GetBool("zz"));
  anim->SetBool("zz", true);
  EXPECT_TRUE(anim->GetBool("zz"));
  EXPECT_FALSE(anim->GetBool("q"));
}

// Rigs that play one controller share what it says, and nothing of their own: each moves its own parts,
// and a parameter set on one moves only that one.
TEST(Animator, RigsOfOneControllerMoveOnlyTheirOwnParts) {
  GameDriver d;
  d.SetFrameTime(0.125f);
  std::shared_ptr<const AnimatorController> controller = AnimatorController::Parse(kController, "kyara");
  Animator* rigs[2] = {};
  SpriteRenderer* bodies[2] = {};
  d.LoadScene("rigs", [&](Scene& s) {
    for (int i = 0; i < 2; ++i) {
      GameObject* kyara = s.CreateGameObject("kyara");
      bodies[i] = s.CreateGameObject("body", &kyara->transform())->AddComponent<SpriteRenderer>();
      rigs[i] = kyara->AddComponent<Animator>();
      rigs[i]->SetController(controller);
    }
  });
  rigs[1]->SetBool("tamagopi", true);
  d.Step(8);  // 1 s
  EXPECT_TRUE(rigs[0]->GetCurrentAnimatorStateInfo(0).IsName("tamago"));
  EXPECT_TRUE(rigs[1]->GetCurrentAnimatorStateInfo(0).IsName("egg_pi"));
  EXPECT_EQ(bodies[0]->transform().localScale().y, 1);
  EXPECT_NEAR(bodies[1]->transform().localScale().y, 2, 0.2f);
  EXPECT_NE(bodies[0]->sortingOrder, 0);
  EXPECT_FALSE(rigs[0]->GetBool("tamagopi"));

  // A copy of a controller that rigs play is a controller of its own: it plays what it says.
  auto copy = std::make_shared<AnimatorController>(*controller);
  AnimatorController::Key nine;
  nine.number = 9;
  copy->clips.at("idle").tracks.at(1).keys = {nine};
  rigs[0]->SetController(copy);
  d.Step();
  EXPECT_EQ(bodies[0]->sortingOrder, 9);
  EXPECT_NE(bodies[1]->sortingOrder, 9);
}

// Parameters are kept by name: set before a controller, across a change of controller, and back again with
// one that has them; a name the controller lacks reads false while it plays.
TEST(Animator, ParametersAreKeptByNameAcrossControllers) {
  AnimFixture f;
  const auto other = AnimatorController::Parse(R"({
    "parameters": [{"name": "walk", "type": "bool"}, {"name": "tamagopi", "type": "bool"}],
    "layers": [{"states": [{"name": "a"}]}]})",
                                               "other");
  Animator* fresh = f.anim->gameObject()->AddComponent<Animator>();
  fresh->SetBool("walk", true);  // no controller yet: any name is kept
  fresh->SetTrigger("gohan");
  fresh->SetController(other);
  EXPECT_TRUE(fresh->GetBool("walk"));
  EXPECT_TRUE(fresh->GetBool("gohan"));  // kept, though this controller lacks it
  fresh->ResetTrigger("gohan");
  EXPECT_FALSE(fresh->GetBool("gohan"));

  f.anim->SetBool("tamagopi", true);
  f.anim->SetController(other);
  f.anim->SetBool("walk", true);
  EXPECT_TRUE(f.anim->GetBool("tamagopi"));
  f.anim->SetController(AnimatorController::Parse(kController, "kyara"));
  EXPECT_TRUE(f.anim->GetBool("walk"));
  f.d.Step();
  EXPECT_TRUE(f.anim->GetCurrentAnimatorStateInfo(0).IsName("egg_pi"));
}

// The animator looks its parts up once and keeps them while the tree stands still. Every change under a
// running animator must send the values to the part a fresh lookup of the track's path finds now.
TEST(Animator, TracksFollowTheTreeWhenPartsOrRenderersAreDestroyedRenamedMovedOrAdded) {
  auto part = [](AnimFixture& f, const char* name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent ? parent : &f.anim->transform());
    g->AddComponent<SpriteRenderer>();
    return g;
  };
  struct Case {
    const char* what;
    // Changes the tree once the animator has found "body"; returns what "body" names now (or nullptr).
    std::function<GameObject*(AnimFixture&)> change;
  };
  const Case cases[] = {
      {"destroyed: its twin behind it takes over",
       [&](AnimFixture& f) {
         GameObject* twin = part(f, "body", nullptr);
         f.d.Step();
         Destroy(f.body);
         f.body = nullptr;  // freed at the end of the frame
         return twin;
       }},
      {"renamed",
       [&](AnimFixture& f) -> GameObject* {
         f.body->name = "karada";
         return nullptr;
       }},
      {"a sibling in front of it renamed to its name",
       [&](AnimFixture& f) {
         GameObject* other = part(f, "hand", nullptr);
         other->transform().SetAsFirstSibling();
         f.d.Step();
         other->name = "body";
         return other;
       }},
      {"a twin moved in front of it",
       [&](AnimFixture& f) {
         GameObject* twin = part(f, "body", nullptr);
         f.d.Step();
         twin->transform().SetAsFirstSibling();
         return twin;
       }},
      {"moved out, and one from elsewhere moved in",
       [&](AnimFixture& f) {
         GameObject* stray = part(f, "body", &f.d.scene().Find("Main Camera")->transform());
         f.d.Step();
         f.body->transform().SetParent(nullptr);
         stray->transform().SetParent(&f.anim->transform());
         return stray;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimFixture f;
    f.d.Step();
    GameObject* now = c.change(f);
    std::vector<SpriteRenderer*> all;
    for (auto& g : f.d.scene().objects())
      if (!g->destroyed())
        if (auto* sr = g->GetComponent<SpriteRenderer>()) all.push_back(sr);
    for (SpriteRenderer* sr : all)
      sr->sortingOrder = 0;
    f.d.Step();  // the idle clip sets the order of "body" to 3 or 4
    for (SpriteRenderer* sr : all)
      EXPECT_EQ(sr->sortingOrder != 0, now && sr->gameObject() == now) << sr->name();
    f.d.Step(4);
  }

  AnimFixture f;  // a part the controller names, made after it was set
  GameObject* no = GameObject::Create("no", &f.anim->transform());
  GameObject* such = GameObject::Create("such", &no->transform());
  GameObject* made = GameObject::Create("part", &such->transform());
  f.d.Step();
  EXPECT_EQ(made->transform().localPosition().x, 1);

  Destroy(f.body->GetComponent<SpriteRenderer>());  // a part's renderer taken off, and another put on
  f.d.Step(2);
  auto* fresh = f.body->AddComponent<SpriteRenderer>();
  f.d.Step();
  EXPECT_NE(fresh->sortingOrder, 0);
}

// What a clip holds still (a finished clip, a single key) is set again after something else changed it.
TEST(Animator, HeldValuesAreSetAgainWhenOthersChangeThem) {
  AnimFixture f;
  f.anim->SetBool("tamagopi", true);
  f.d.Step(40);  // the 2 s clip has ended at scale y 3
  f.body->transform().SetLocalScale({1, 1, 1});
  f.d.Step();
  EXPECT_EQ(f.body->transform().localScale().y, 3);

  f.anim->SetBool("tamagopi", false);
  f.anim->SetTrigger("gohan");  // "eat" keeps the body switched on with one key
  f.d.Step();
  f.body->SetActive(false);
  f.d.Step();
  EXPECT_TRUE(f.body->activeSelf());
}

// A rig whose clip sets the same values at every time rests once they are in place, and still puts back
// whatever game code or another component wrote over a part it moves, however it was written, also while
// the fairy walks (its root moving and another layer moving other parts every frame); a state change, a key
// that comes later and a UI part's position are never taken for rest.
TEST(Animator, ARigAtRestPutsBackWhatOthersWrite) {
  struct Writer : Behaviour {
    std::function<void()> once;
    Transform* walking = nullptr;
    void Update() override {
      if (once) std::exchange(once, nullptr)();
      if (walking) walking->SetLocalPosition(walking->localPosition() + Vector3{0.01f, 0, 0});
    }
  };
  // Switched on and off by the walk: once armed, writes over the resting body when switched on.
  struct Shoe : Behaviour {
    std::function<void()> armed;
    void OnEnable() override {
      if (armed) std::exchange(armed, nullptr)();
    }
  };
  struct Rig {
    GameDriver d;
    Animator* anim = nullptr;
    GameObject* body = nullptr;
    SpriteRenderer* late = nullptr;
    RectTransform* label = nullptr;
    Writer* writer = nullptr;
    Shoe* shoe = nullptr;
    explicit Rig(bool walking) {
      d.SetFrameTime(0.125f);
      d.LoadScene("rest", [this, walking](Scene& s) {
        GameObject* kyara = s.CreateGameObject("kyara");
        body = s.CreateGameObject("body", &kyara->transform());
        body->AddComponent<SpriteRenderer>();
        late = s.CreateGameObject("late", &kyara->transform())->AddComponent<SpriteRenderer>();
        GameObject* legs = s.CreateGameObject("legs", &kyara->transform());
        legs->AddComponent<SpriteRenderer>();
        shoe = s.CreateGameObject("shoe", &legs->transform())->AddComponent<Shoe>();
        GameObject* canvas = s.CreateGameObject("canvas", &kyara->transform(), true);
        label = s.CreateGameObject("label", &canvas->transform(), true)->rectTransform();
        writer = s.CreateGameObject("writer")->AddComponent<Writer>();
        if (walking) writer->walking = &kyara->transform();
        anim = kyara->AddComponent<Animator>();
        const std::string walk = walking ? R"(, {"states": [{"name": "walk", "clip": "walk"}]})" : "";
        anim->SetController(AnimatorController::Parse(R"({
          "parameters": [{"name": "ui", "type": "trigger"}, {"name": "late", "type": "trigger"}],
          "layers": [{"states": [{"name": "still", "clip": "still"}, {"name": "ui", "clip": "ui"},
                                 {"name": "late", "clip": "late"}],
                      "transitions": [{"to": "ui", "conditions": [{"param": "ui"}]},
                                      {"to": "late", "conditions": [{"param": "late"}]}]})" +
                                                          walk + R"(],
          "clips": {
            "still": {"tracks": [
              {"path": "body", "property": "localPosition.x", "keys": [[0, 0.5], [1, 0.5]]},
              {"path": "body", "property": "localEulerAngles.z", "keys": [[0, 10]]},
              {"path": "body", "property": "localScale.y", "keys": [[0, 2]]},
              {"path": "body", "property": "sprite", "keys": [[0, "gohan/dango"]]},
              {"path": "body", "property": "sortingOrder", "keys": [[0, 7]]},
              {"path": "body", "property": "active", "keys": [[0, 1]]}]},
            "walk": {"length": 1, "tracks": [
              {"path": "legs", "property": "localPosition.y", "keys": [[0, 0], [1, 1]]},
              {"path": "legs/shoe", "property": "active", "keys": [[0, 1], [0.5, 0]]}]},
            "ui": {"tracks": [{"path": "canvas/label", "property": "localPosition.x", "keys": [[0, 40]]}]},
            "late": {"tracks": [{"path": "late", "property": "sprite", "keys": [[0.5, "gohan/dango"]]}]}}})",
                                                      "rest"));
      });
      d.Step(4);  // in place, then at rest
    }
  };
  struct Case {
    const char* what;
    std::function<void(Rig&)> write;
    int frames = 1;  // until the rig has put it back
  };
  const Case cases[] = {
      {"position",
       [](Rig& r) {
         r.body->transform().SetLocalPosition({0, 0, 0});
       }},
      {"rotation",
       [](Rig& r) {
         r.body->transform().Rotate({0, 0, 5});
       }},
      {"scale, by a component",
       [](Rig& r) { r.writer->once = [&r] {
                      r.body->transform().SetLocalScale({1, 1, 1});
                    }; }},
      {"sprite", [](Rig& r) { r.body->GetComponent<SpriteRenderer>()->sprite = nullptr; }},
      {"sorting order", [](Rig& r) { r.body->GetComponent<SpriteRenderer>()->sortingOrder += 3; }},
      {"switched off", [](Rig& r) { r.body->SetActive(false); }},
      {"moved out and back",
       [](Rig& r) {
         Transform& kyara = r.anim->transform();
         r.body->transform().SetParent(nullptr, false);
         r.body->transform().SetLocalScale({3, 3, 1});
         r.body->transform().SetParent(&kyara, false);
       }},
      {"by a part the rig switches on",
       [](Rig& r) {
         r.shoe->armed = [&r] {
           r.body->GetComponent<SpriteRenderer>()->sprite = nullptr;
           r.body->transform().SetLocalScale({1, 1, 1});
         };
       },
       9},
      {"by an animator above the rig",
       [](Rig& r) {
         GameObject* stage = GameObject::Create("stage");
         r.anim->transform().SetParent(&stage->transform(), false);
         stage->AddComponent<Animator>()->SetController(AnimatorController::Parse(R"({
           "layers": [{"default": "push", "states": [{"name": "push", "clip": "push"}, {"name": "done"}],
                       "transitions": [{"from": "push", "to": "done", "exitTime": 1}]}],
           "clips": {"push": {"length": 0.25, "loop": false, "tracks": [
             {"path": "kyara/body", "property": "localPosition.x", "keys": [[0, 0]]},
             {"path": "kyara/body", "property": "sprite", "keys": [[0, null]]}]}}})",
                                                                                  "stage"));
       },
       4},
  };
  const SpritePtr dango = Resources::LoadSprite("gohan/dango");
  for (const bool walking : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (walking ? ", walking" : ""));
      Rig r(walking);
      c.write(r);
      r.d.Step(c.frames);
      const Transform& body = r.body->transform();
      EXPECT_EQ(body.localPosition().x, 0.5f);
      EXPECT_EQ(body.localEulerAngles().z, 10);
      EXPECT_EQ(body.localScale().y, 2);
      EXPECT_EQ(r.body->GetComponent<SpriteRenderer>()->sprite, dango);
      EXPECT_EQ(r.body->GetComponent<SpriteRenderer>()->sortingOrder, 7);
      EXPECT_TRUE(r.body->activeSelf());
      EXPECT_FALSE(walking && r.shoe->armed) << "the shoe was never switched on";
    }
  }

  Rig r(false);  // a UI part's anchored position is written without counting: such a clip never rests
  r.anim->SetTrigger("ui");
  r.d.Step(3);
  r.label->anchoredPosition = {0, 0};
  r.d.Step();
  EXPECT_EQ(r.label->localPosition().x, 40);
  r.anim->SetTrigger("late");  // a sprite keyed from 0.5 s shows from then on
  r.d.Step(3);
  EXPECT_EQ(r.late->sprite, nullptr);
  r.d.Step(2);
  EXPECT_EQ(r.late->sprite, dango);
}

// A still layer over a part that a layer before it moves is written every frame: the moving layer stays on
// the still one's value for a while, then leaves it.
TEST(Animator, AStillLayerOverAPartAnotherLayerMovesIsWrittenEveryFrame) {
  GameDriver d;
  d.SetFrameTime(0.125f);
  GameObject* body = nullptr;
  d.LoadScene("layers", [&](Scene& s) {
    GameObject* kyara = s.CreateGameObject("kyara");
    body = s.CreateGameObject("body", &kyara->transform());
    kyara->AddComponent<Animator>()->SetController(AnimatorController::Parse(R"({
      "layers": [{"states": [{"name": "walk", "clip": "walk"}]}, {"states": [{"name": "still", "clip": "still"}]}],
      "clips": {
        "walk": {"length": 2, "tracks": [
          {"path": "body", "property": "localPosition.x", "keys": [[0, 0.5], [1, 0.5], [2, 0]]}]},
        "still": {"tracks": [{"path": "body", "property": "localPosition.x", "keys": [[0, 0.5]]}]}}})",
                                                                             "layers"));
  });
  for (int frame = 0; frame < 16; ++frame) {
    d.Step();
    EXPECT_EQ(body->transform().localPosition().x, 0.5f) << "frame " << frame;
  }
}

// Sprite keys step: each shows from its time on, a loop starts over at the first, and a sprite that game code
// replaced is put back by the next frame.
TEST(Animator, SpriteKeysStepLoopAndAreSetAgain) {
  GameDriver d;
  d.SetFrameTime(0.125f);
  SpriteRenderer* body = nullptr;
  SpriteRenderer* late = nullptr;
  d.LoadScene("sprites", [&](Scene& s) {
    GameObject* kyara = s.CreateGameObject("kyara");
    body = s.CreateGameObject("body", &kyara->transform())->AddComponent<SpriteRenderer>();
    late = s.CreateGameObject("late", &kyara->transform())->AddComponent<SpriteRenderer>();
    kyara->AddComponent<Animator>()->SetController(AnimatorController::Parse(R"({
      "layers": [{"states": [{"name": "look", "clip": "look"}]}],
      "clips": {"look": {"length": 1.0, "tracks": [
        {"path": "body", "property": "sprite", "keys": [[0, "gohan/dango"], [0.5, "gohan/donguri"]]},
        {"path": "late", "property": "sprite", "keys": [[0.25, "gohan/dango"]]}]}}})",
                                                                             "sprites"));
  });
  const SpritePtr dango = Resources::LoadSprite("gohan/dango"),
                  donguri = Resources::LoadSprite("gohan/donguri");
  ASSERT_TRUE(dango && donguri);
  struct Seen {
    float at;
    const SpritePtr* body;
    const SpritePtr* late;  // nullptr: none yet
  };
  const Seen seen[] = {{0.125f, &dango, nullptr},
                       {0.375f, &dango, &dango},
                       {0.625f, &donguri, &dango},
                       {1.125f, &dango, &dango},
                       {1.625f, &donguri, &dango}};
  float now = 0.125f;  // the scene's first frame
  for (const Seen& e : seen) {
    d.Step(static_cast<int>(std::lround((e.at - now) / 0.125f)));
    now = e.at;
    EXPECT_EQ(body->sprite, *e.body) << e.at;
    EXPECT_EQ(late->sprite, e.late ? *e.late : nullptr) << e.at;
  }
  body->sprite = nullptr;
  late->sprite = donguri;
  d.Step();
  EXPECT_EQ(body->sprite, donguri);
  EXPECT_EQ(late->sprite, dango);
}

// A part switched on by a track may change the tree in its OnEnable; the tracks after it in the same frame
// already see the change.
TEST(Animator, ATreeChangedByATrackIsSeenByTheNextTrack) {
  struct Remover : Behaviour {
    void OnEnable() override { Destroy(GameObject::Find("kyara/body")); }
  };
  GameDriver d;
  GameObject* twin = nullptr;
  d.LoadScene("anim", [&](Scene& s) {
    GameObject* kyara = s.CreateGameObject("kyara");
    GameObject* sw = s.CreateGameObject("switch", &kyara->transform());
    sw->AddComponent<Remover>();
    sw->SetActive(false);
    s.CreateGameObject("body", &kyara->transform())->AddComponent<SpriteRenderer>();
    twin = s.CreateGameObject("body", &kyara->transform());
    twin->AddComponent<SpriteRenderer>();
    kyara->AddComponent<Animator>()->SetController(AnimatorController::Parse(R"({
      "layers": [{"states": [{"name": "on", "clip": "on"}]}],
      "clips": {"on": {"tracks": [
        {"path": "switch", "property": "active", "keys": [[0, 1]]},
        {"path": "body", "property": "sortingOrder", "keys": [[0, 5]]}]}}})",
                                                                             "switch"));
  });
  EXPECT_EQ(twin->GetComponent<SpriteRenderer>()->sortingOrder, 5);
  d.Step(3);
  EXPECT_EQ(twin->GetComponent<SpriteRenderer>()->sortingOrder, 5);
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
