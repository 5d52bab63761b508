#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

TEST(SceneTree, FindsByNameAndPathAmongActiveObjects) {
  GameDriver d;
  d.LoadScene("tree", [](Scene& s) {
    GameObject* w = s.CreateGameObject("setumei_w");
    s.CreateGameObject("setumei", &w->transform());
    GameObject* hidden = s.CreateGameObject("hidden");
    hidden->SetActive(false);
  });
  EXPECT_NE(GameObject::Find("setumei_w/setumei"), nullptr);
  EXPECT_NE(GameObject::Find("setumei"), nullptr);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("setumei_w/nothing"), nullptr);
  try {
    GameObject::FindOrThrow("setumei_w/nothing");
    FAIL();
  } catch (const MissingObjectError& e) {
    EXPECT_NE(std::string(e.what()).find("\"nothing\" under \"setumei_w\""), std::string::npos) << e.what();
  }
}

}  // namespace
