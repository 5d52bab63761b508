#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SceneTree, FindsByNameAndPathAmongActiveObjects) {
  GameDriver d;
  d.LoadScene("tree", [](Scene& s) {
    GameObject* w = s.CreateGameObject("setumei_w");
    s.CreateGameObject("setumei", &w->transform());
    GameObject* hidden = s.CreateGameObject("hidden");
    s.CreateGameObject("inside", &hidden->transform());
    hidden->SetActive(false);
  });
  EXPECT_NE(GameObject::Find("setumei_w/setumei"), nullptr);
  EXPECT_NE(GameObject::Find("setumei"), nullptr);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("inside"), nullptr);  // active only in itself, not in the hierarchy
  EXPECT_EQ(GameObject::Find("setumei_w/nothing"), nullptr);
  // Transform::Find sees switched-off children too.
  GameObject* root = d.scene().GetRootGameObjects()[2];
  EXPECT_NE(root->transform().Find("inside"), nullptr);

  try {
    GameObject::FindOrThrow("setumei_w/nothing/deeper");
    FAIL();
  } catch (const MissingObjectError& e) {
    EXPECT_NE(std::string(e.what()).find("\"nothing\" under \"setumei_w\""), std::string::npos) << e.what();
  }
  try {
    GameObject::FindOrThrow("kyara");
    FAIL();
  } catch (const MissingObjectError& e) {
    EXPECT_NE(std::string(e.what()).find("no active object \"kyara\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(GameObject::FindOrThrow("setumei_w").transform().FindOrThrow("x/y"), MissingObjectError);
}

TEST(SceneTree, WorldAndLocalValuesFollowTheParents) {
  GameDriver d;
  d.LoadScene("math", [](Scene&) {});
  GameObject* parent = GameObject::Create("rig");
  parent->transform().SetPosition({1, 2, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("part", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  child->transform().SetLocalEulerAngles({0, 0, 10});

  // Rotated a quarter turn and doubled: local (1, 0) lands 2 units above the parent.
  ExpectNear(child->transform().position(), {1, 4, 0});
  EXPECT_NEAR(child->transform().eulerAngles().z, 100, 1e-4f);
  ExpectNear(child->transform().lossyScale(), {2, 2, 1});

  child->transform().SetPosition({-1, 2, 0});
  ExpectNear(child->transform().localPosition(), {0, 1, 0});
  child->transform().SetEulerAngles({0, 0, 45});
  EXPECT_NEAR(child->transform().localEulerAngles().z, 315, 1e-4f);  // 45 - 90, wrapped
}

TEST(SceneTree, ReparentingKeepsWorldValuesOrLocalValues) {
  GameDriver d;
  d.LoadScene("reparent", [](Scene&) {});
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({3, 0, 0});
  a->transform().SetLocalScale({-128, 128, 1});  // a mirrored rig
  GameObject* item = GameObject::Create("item");
  item->transform().SetPosition({1, 1, 0});

  item->transform().SetParent(&a->transform(), true);
  ExpectNear(item->transform().position(), {1, 1, 0});
  ExpectNear(item->transform().lossyScale(), {1, 1, 1});
  ExpectNear(item->transform().localScale(), {-1.f / 128, 1.f / 128, 1});
  ExpectNear(item->transform().localPosition(), {2.f / 128, 1.f / 128, 0});

  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({0, -5, 0});
  item->transform().SetParent(&b->transform(), false);
  ExpectNear(item->transform().localPosition(), {2.f / 128, 1.f / 128, 0});
  ExpectNear(item->transform().position(), {2.f / 128, -5 + 1.f / 128, 0});
  EXPECT_EQ(a->transform().childCount(), 0);
  EXPECT_EQ(&b->transform().GetChild(0), &item->transform());

  // A parent cannot move under its own child.
  b->transform().SetParent(&item->transform());
  EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(SceneTree, SiblingOrderCanBeReadAndChanged) {
  GameDriver d;
  d.LoadScene("siblings", [](Scene&) {});
  GameObject* p = GameObject::Create("p");
  std::vector<GameObject*> c;
  for (const char* n : {"a", "b", "c", "d"})
    c.push_back(GameObject::Create(n, &p->transform()));
  auto order = [&] {
    std::string s;
    for (Transform* t : p->transform().children())
      s += t->gameObject()->name;
    return s;
  };
  c[3]->transform().SetAsFirstSibling();
  EXPECT_EQ(order(), "dabc");
  c[3]->transform().SetAsLastSibling();
  EXPECT_EQ(order(), "abcd");
  c[0]->transform().SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  EXPECT_EQ(c[0]->transform().GetSiblingIndex(), 2);
  c[1]->transform().SetSiblingIndex(99);
  EXPECT_EQ(order(), "cadb");
  EXPECT_THROW(p->transform().GetChild(4), MissingObjectError);
}

TEST(SceneTree, RectTransformPlacesByAnchorsInItsParent) {
  GameDriver d;
  d.LoadScene("rects", [](Scene&) {});
  GameObject* panel = GameObject::CreateUI("panel");
  RectTransform* pr = panel->rectTransform();
  pr->sizeDelta = {400, 200};
  GameObject* corner = GameObject::CreateUI("corner", &panel->transform());
  RectTransform* cr = corner->rectTransform();
  cr->anchorMin = cr->anchorMax = {1, 1};  // top-right corner of the panel
  cr->sizeDelta = {20, 20};
  cr->anchoredPosition = {-10, -10};
  ExpectNear(corner->transform().position(), {190, 90, 0});
  corner->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(cr->anchoredPosition.x, -200, 1e-4f);
  EXPECT_NEAR(cr->anchoredPosition.y, -100, 1e-4f);

  GameObject* fill = GameObject::CreateUI("fill", &panel->transform());
  RectTransform* fr = fill->rectTransform();
  fr->anchorMin = {0, 0};
  fr->anchorMax = {1, 1};
  fr->sizeDelta = {-20, 0};
  EXPECT_EQ(fr->size(), (Vector2{380, 200}));
  EXPECT_TRUE(fr->ContainsWorldPoint({189, 99}));
  EXPECT_FALSE(fr->ContainsWorldPoint({195, 0}));
}

}  // namespace
