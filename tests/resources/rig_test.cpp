// The fairy rig played by the engine's own animator: every egg and species look, and the motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// Builds an eleven-part rig under one scaled parent, drives its Animator with triggers and bools,
// and reads back sprites, angles and state names. Each test makes its own Rig, sets parameters and
// then steps the driver, since the new state is looked for only after a frame has run. Looks and
// motions are read from separate layers, so a test can change one and check that the other holds.
// This list fixes the creation order of the parts, and Part finds a renderer by its index here.
const std::vector<std::string> kParts = {"wing_r", "wing_l", "tail",  "ear_r", "ear_l", "foot_r",
                                         "foot_l", "body",   "arm_r", "arm_l", "head"};

// Layer 0 paces the home scene's phases, so the motion comes first.
constexpr int kMotion = 0, kLook = 1;

struct Rig {
  GameDriver d;
  GameObject* kyara = nullptr;
  Animator* anim = nullptr;
  std::vector<SpriteRenderer*> parts;
  Rig() {
    // Twenty frames of 0.05 add up to 1.0, about one loop of the egg.
    d.SetFrameTime(0.05f);
    d.LoadScene("rig", [this](Scene& s) {
      kyara = s.CreateGameObject("kyara");
      kyara->transform().SetLocalScale({128, 128, 1});
      // Creation follows kParts, so parts[i] belongs to kParts[i].
      for (const auto& name : kParts)
        parts.push_back(s.CreateGameObject(name, &kyara->transform())->AddComponent<SpriteRenderer>());
      anim = kyara->AddComponent<Animator>();
      anim->SetController(Resources::LoadAnimatorController("kyara"));
    });
  }
  // The name must be in kParts; its index there is used on parts as it is.
  SpriteRenderer* Part(const std::string& name) {
    return parts[std::find(kParts.begin(), kParts.end(), name) - kParts.begin()];
  }
  std::string SpriteOf(const std::string& name) {
    auto* sr = Part(name);
    return sr->sprite ? sr->sprite->path : "";
  }
  std::string State(int layer) { return anim->GetCurrentAnimatorStateInfo(layer).name; }
};

// Column 2 of the species table, in species order.
std::vector<std::string> Triggers() {
  std::ifstream in(std::filesystem::path(BLOOMHOLLOW_TEST_RESOURCES) / "database" / "zukan_db.csv");
  std::vector<std::string> out;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream cells(line);
    std::string cell;
    // The loop does its work in the condition: after three reads cell holds the trigger, and a
    // blank line leaves it empty, to be skipped below.
    for (int i = 0; i < 3 && std::getline(cells, cell, ','); ++i) {
    }
    if (!cell.empty()) out.push_back(cell);
  }
  return out;
}

}  // namespace

TEST(Rig, EverySpeciesTriggerDressesTheRigInItsLook) {
  Rig r;
  auto triggers = Triggers();
  ASSERT_EQ(triggers.size(), 82u);
  for (size_t i = 0; i < triggers.size(); ++i) {
    // The same rig wears all 82 looks in turn, so each trigger must also replace whatever the look
    // before it set.
    r.anim->SetTrigger(triggers[i]);
    r.d.Step(1);
    ASSERT_EQ(r.State(kLook), triggers[i]);
    // Folders are numbered from 1 with two digits: i = 0 gives kyara/01/ and i = 24 gives
    // kyara/25/.
    const std::string folder = std::string("kyara/") + (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "/";
    EXPECT_EQ(r.SpriteOf("head"), folder + "head") << triggers[i];
    EXPECT_EQ(r.SpriteOf("body"), folder + "body") << triggers[i];
    for (auto* sr : r.parts) {
      EXPECT_GE(sr->sortingOrder, -48) << triggers[i];
      EXPECT_LE(sr->sortingOrder, 21) << triggers[i];
    }
    // parts are drawn at 1/128 of their image under the rig's scale of 128: a head is a fraction of a unit
    auto* head = r.Part("head");
    ASSERT_TRUE(head->sprite) << triggers[i];
    const float headHeight = head->sprite->worldSize().y * 128;
    EXPECT_GT(headHeight, 0.3f) << triggers[i];
    EXPECT_LT(headHeight, 2.0f) << triggers[i];
    // the head sits above the body, both within a few units of the rig
    float hy = r.Part("head")->transform().position().y, by = r.Part("body")->transform().position().y;
    EXPECT_GT(hy, by) << triggers[i];
    EXPECT_LT(std::abs(hy), 4.f) << triggers[i];
  }
}

TEST(Rig, AnEggWobblesAndItsHatchShowsTheFirstStage) {
  Rig r;
  r.anim->SetBool("tamagopi", true);
  r.anim->SetBool("tamago", true);
  r.d.Step(1);
  EXPECT_EQ(r.SpriteOf("body"), "kyara/egg_piyo");
  EXPECT_EQ(r.SpriteOf("head"), "");
  EXPECT_EQ(r.State(kMotion), "egg") << "the egg's loops pace its hatch";
  EXPECT_NEAR(r.anim->GetCurrentAnimatorStateInfo(kMotion).length, 1.0f, 0.3f);
  float angles = 0;
  // The largest angle over twenty frames is kept, as a single frame may catch the egg upright.
  for (int i = 0; i < 20; ++i) {
    r.d.Step(1);
    angles = std::max(angles, std::abs(r.Part("body")->transform().localEulerAngles().z));
  }
  EXPECT_GT(angles, 3.f) << "the egg wobbles";
  // the hatch: bools cleared, the trigger set, the fairy switched off and on
  r.anim->SetBool("tamagopi", false);
  r.anim->SetBool("tamago", false);
  r.anim->SetTrigger("pi1");
  // The trigger is set before the switch-off and must still be there to be taken in the next
  // frame.
  r.kyara->SetActive(false);
  r.kyara->SetActive(true);
  r.d.Step(1);
  EXPECT_EQ(r.State(kLook), "pi1");
  EXPECT_EQ(r.SpriteOf("head"), "kyara/25/head");
  // The wobble's last angle must not stay on the body once the egg is gone.
  EXPECT_NEAR(r.Part("body")->transform().localEulerAngles().z, 0, 1e-3f);
}

TEST(Rig, MotionsFollowWalkingTurningEatingAndStandingStill) {
  Rig r;
  r.anim->SetTrigger("doran1");
  r.d.Step(1);
  EXPECT_EQ(r.State(kMotion), "idle");
  r.anim->SetBool("move", true);
  r.d.Step(1);
  EXPECT_EQ(r.State(kMotion), "walk");
  r.anim->SetBool("turn", true);
  r.d.Step(1);
  EXPECT_EQ(r.State(kMotion), "turn_r");
  r.d.Step(8);
  EXPECT_EQ(r.State(kMotion), "walk_r");
  // turn is still true and stays so to the end, which is why the idle states below carry _r.
  r.anim->SetBool("move", false);
  r.d.Step(1);
  EXPECT_EQ(r.State(kMotion), "idle_r");
  r.anim->SetTrigger("gohan");
  r.d.Step(1);
  EXPECT_EQ(r.State(kMotion), "eat");
  r.d.Step(50);
  EXPECT_EQ(r.State(kMotion), "idle_r") << "eating ends facing the same way";
  r.anim->SetBool("non_animation", true);
  r.d.Step(2);
  EXPECT_EQ(r.State(kMotion), "still");
  for (auto* sr : r.parts)
    EXPECT_NEAR(sr->transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(r.State(kLook), "doran1") << "motions never change the look";
  EXPECT_FLOAT_EQ(r.kyara->transform().localScale().x, 128) << "the game owns the facing";
}
