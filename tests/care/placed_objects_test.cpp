#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "care/attach_editor.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "platform/engine/all.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::GameDriver;

engine::SpritePtr Square(float worldSide, const std::string& path) {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = 100;
  auto s = std::make_shared<engine::Sprite>(*engine::Sprite::FromTexture(t, 100 / worldSide));
  s->path = path;
  return s;
}

// The editor as both editors use it: the gesture step every frame.
struct TestEditor : AttachEditor {
  bool dressUp = true;
  bool ranToEnd = false;
  void Start() override { TakeScreenSize(); }
  void Update() override { ranToEnd = GestureStep(); }

 protected:
  bool HangsOnBodyParts() const override { return dressUp; }
  bool LockedTakesNoGestures() const override { return !dressUp; }
  bool Reorder(Step) override { return false; }
};

// "kyara" (order -50) at the origin with three parts of 2 x 2 units: "body" (order 0) at (0, -0.5), "head"
// (order 10) at (0, 0.5), "tail" (order -60, below the fairy) at (1.5, -0.5) and "cape" (order 10 like the
// head, made after it) at (0, 1.5); one accessory "i_items (22)" on kyara; the bubble under "Canvas3".
void BuildScene(engine::Scene& s) {
  GameObject* kyara = s.CreateGameObject("kyara");
  kyara->AddComponent<engine::SpriteRenderer>()->sprite = Square(4, "kyara/hit");
  kyara->GetComponent<engine::SpriteRenderer>()->sortingOrder = -50;
  struct Part {
    const char* name;
    int order;
    Vector3 at;
  };
  for (Part p : {Part{"body", 0, {0, -0.5f, 0}}, Part{"head", 10, {0, 0.5f, 0}},
                 Part{"tail", -60, {1.5f, -0.5f, 0}}, Part{"cape", 10, {0, 1.5f, 0}}}) {
    GameObject* part = s.CreateGameObject(p.name, &kyara->transform());
    part->transform().SetLocalPosition(p.at);
    auto* sr = part->AddComponent<engine::SpriteRenderer>();
    sr->sprite = Square(2, std::string("kyara/") + p.name);
    sr->sortingOrder = p.order;
    part->AddComponent<engine::PolygonCollider2D>()->enabled = false;
  }
  GameObject* acce = s.CreateGameObject("i_items (22)", &kyara->transform());
  acce->tag = "acce";
  acce->transform().SetLocalPosition({-2, -3, 0});
  acce->AddComponent<engine::SpriteRenderer>()->sprite = Square(0.5f, "accessories/ribon_aka");
  acce->GetComponent<engine::SpriteRenderer>()->sortingOrder = 22;
  acce->AddComponent<ItemData>()->id = 3;
  acce->AddComponent<MouseDragAttach>();
  acce->AddComponent<AttachSentaku>();
  acce->AddComponent<engine::PolygonCollider2D>();

  s.CreateGameObject("attach_parts")->AddComponent<engine::SpriteRenderer>();
  GameObject* canvas = s.CreateGameObject("Canvas3");
  canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  GameObject* bubble = s.CreateGameObject("o_fukidasi", &canvas->transform());
  s.CreateGameObject("fukidasi", &bubble->transform());
  GameObject* label = s.CreateGameObject("hanten", &bubble->transform());
  label = s.CreateGameObject("kotei", &label->transform());
  s.CreateGameObject("Text", &label->transform())->AddComponent<engine::Text>();
  bubble->SetActive(false);
  GameObject* script = s.CreateGameObject("startscript");
  script->AddComponent<TestEditor>()->fukidasi = bubble;
}

class PlacedObjects : public testing_support::FreshStateTest {
 protected:
  void SetUp() override { d.LoadScene("KisekaeScene", BuildScene); }
  TestEditor& editor() { return *GameObject::FindOrThrow("startscript").GetComponent<TestEditor>(); }
  GameObject& acce() { return GameObject::FindOrThrow("i_items (22)"); }
  GameObject& bubble() {
    return *GameObject::FindOrThrow("Canvas3").transform().Find("o_fukidasi")->gameObject();
  }
  // Press and release on the accessory where it stands, without moving.
  void PressAndRelease(Vector2 at) {
    acce().transform().SetPosition(Vector3(at));
    d.PressWorld(at);
    d.ReleaseWorld(at);
  }
  GameDriver d;
};

TEST_F(PlacedObjects, AReleasedAccessoryHangsOnTheHighestBodyPartUnderIt) {
  struct Case {
    Vector2 at;
    const char* parent;
  } cases[] = {
      {{0.5f, 0}, "head"},      // head over body: the higher order wins
      {{0.2f, -1.2f}, "body"},  // the body alone
      {{2.2f, -1}, "kyara"},    // the tail lies below the fairy's own order
      {{0, 1}, "head"},         // head and cape tie at 10: the earlier hit stays
      {{-2, 4}, "kyara"},       // no part: the fairy
  };
  for (const Case& c : cases) {
    PressAndRelease(c.at);
    GameObject& a = acce();
    EXPECT_EQ(a.transform().parent()->gameObject()->name, c.parent) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(a.transform().position().x, c.at.x, 1e-4);
    EXPECT_NEAR(a.transform().position().y, c.at.y, 1e-4);
    engine::SpritePtr shown =
        GameObject::FindOrThrow("attach_parts").GetComponent<engine::SpriteRenderer>()->sprite;
    EXPECT_EQ(shown ? shown->path : "",
              std::string("kyara/") + (c.parent == std::string("kyara") ? "hit" : c.parent));
    for (const char* part : {"body", "head", "tail"})
      EXPECT_FALSE(
          GameObject::FindOrThrow(std::string("kyara/") + part).GetComponent<engine::Collider2D>()->enabled);
  }
  // Another accessory under it is never chosen, even one drawn above the part.
  GameObject* other = GameObject::Create("i_items (23)", &GameObject::FindOrThrow("kyara").transform());
  other->tag = "acce";
  other->AddComponent<engine::SpriteRenderer>()->sprite = Square(1, "accessories/other");
  other->GetComponent<engine::SpriteRenderer>()->sortingOrder = 5;
  other->AddComponent<engine::PolygonCollider2D>();
  other->transform().SetPosition({0.2f, -1.2f, 0});
  PressAndRelease({0.2f, -1.2f});
  EXPECT_EQ(acce().transform().parent()->gameObject()->name, "body");
  // With no hit at all (an accessory without its hit shape yet) the parent stays.
  Destroy(other);
  acce().GetComponent<engine::Collider2D>()->enabled = false;
  acce().transform().SetPosition({-2, 4, 0});
  editor().ReleaseAttach(*acce().GetComponent<MouseDragAttach>());
  EXPECT_EQ(acce().transform().parent()->gameObject()->name, "body");
}

TEST_F(PlacedObjects, TheBodyPartsTakeHitsOnlyWhileAnAccessoryIsHeld) {
  d.PressWorld({-2, -3});
  EXPECT_EQ(editor().Moving_o, &acce());
  EXPECT_TRUE(GameObject::FindOrThrow("kyara/head").GetComponent<engine::Collider2D>()->enabled);
  EXPECT_TRUE(editor().moving);
  EXPECT_FALSE(editor().can_scroll);
  d.ReleaseWorld({-2, -3});
  EXPECT_FALSE(GameObject::FindOrThrow("kyara/head").GetComponent<engine::Collider2D>()->enabled);
  EXPECT_FALSE(editor().moving);
  EXPECT_TRUE(editor().can_scroll);
}

TEST_F(PlacedObjects, ATapWithinATenthOpensTheBubbleBelowUpperObjectsAndAboveLowerOnes) {
  acce().GetComponent<MouseDragAttach>()->cannot_drag = true;  // the finger does not move it
  struct Case {
    Vector2 at;
    float moveBy;
    bool opens;
  } cases[] = {{{0, 0}, 0.1f, true}, {{0, 0}, 0.11f, false}, {{0.0f, -2}, 0, true}};
  for (const Case& c : cases) {
    bubble().SetActive(false);
    acce().transform().SetPosition(Vector3(c.at));
    d.PressWorld(c.at);
    acce().transform().SetPosition({c.at.x + c.moveBy, c.at.y, 0});
    d.ReleaseWorld(c.at);
    ASSERT_EQ(bubble().activeSelf(), c.opens) << c.moveBy;
    if (!c.opens) continue;
    EXPECT_EQ(editor().Move_o, &acce());
    Vector3 p = acce().transform().position();
    bool upper = p.y >= 0;
    EXPECT_NEAR(bubble().transform().position().y, upper ? p.y - 1.5f : p.y + 1.5f, 1e-4);
    EXPECT_EQ(bubble().transform().Find("fukidasi")->localScale().y, upper ? -1 : 1);
    EXPECT_EQ(
        bubble().transform().Find("hanten/kotei/Text")->gameObject()->GetComponent<engine::Text>()->text,
        "位置固定解除");
  }
  // A second tap closes it and keeps the object of its buttons.
  editor().Move_o = nullptr;
  d.TapWorld({0, -2});
  EXPECT_FALSE(bubble().activeSelf());
  EXPECT_EQ(editor().Move_o, nullptr);
}

TEST_F(PlacedObjects, AnObjectPressedOffItsMiddleKeepsItsPlaceUnderTheFinger) {
  acce().transform().SetPosition({-2, 3, 0});
  d.PressWorld({-1.9f, 3.1f});  // a corner of the half-unit accessory
  d.MoveWorld({-0.9f, 2.1f});
  EXPECT_NEAR(acce().transform().position().x, -1, 1e-3);
  EXPECT_NEAR(acce().transform().position().y, 2, 1e-3);
  d.ReleaseWorld({-0.9f, 2.1f});
  // A tap off the middle opens the bubble: the object does not jump to the finger.
  d.TapWorld({-1.1f, 2.1f});
  EXPECT_TRUE(bubble().activeSelf());
}

TEST_F(PlacedObjects, OneFingerTurnsBySideOfTheCentre) {
  // The turn reads the touch mirrored vertically: a touch low on the screen counts as high in the world.
  struct Case {
    Vector2 screen;
    bool dressUp;
    bool locked;
    float turn;
  } cases[] = {
      {{900, 100}, true, false, 5},    // right of and above the centre
      {{100, 1800}, true, false, -5},  // left of and below
      {{100, 100}, true, false, 5},    // left and above: DX - DY
      {{900, 1800}, true, true, -5},   // right and below: DY - DX; a locked accessory still turns
      {{900, 100}, false, true, 0},    // a locked room object does not
  };
  for (const Case& c : cases) {
    editor().dressUp = c.dressUp;
    editor().moving = false;
    editor().Moving_o = &acce();
    acce().GetComponent<MouseDragAttach>()->cannot_drag = c.locked;
    acce().transform().SetLocalEulerAngles({});
    d.PressAt(c.screen);
    d.MoveTo(c.screen + Vector2{10, 0});
    d.ReleaseAt(c.screen + Vector2{10, 0});
    float z = acce().transform().localEulerAngles().z;
    EXPECT_NEAR(std::remainder(z, 360.f), c.turn, 1e-3) << c.screen.x << "," << c.screen.y;
  }
  // While a drag is under way a touch turns nothing.
  editor().dressUp = true;
  editor().moving = true;
  acce().transform().SetLocalEulerAngles({});
  d.PressAt({900, 100});
  d.MoveTo({910, 100});
  EXPECT_FALSE(editor().ranToEnd);
  EXPECT_EQ(acce().transform().localEulerAngles().z, 0);
}

TEST_F(PlacedObjects, APinchScalesWithinItsBoundsAndUnmirrors) {
  editor().Moving_o = &acce();
  acce().transform().SetLocalScale({-1, 1, 1});  // mirrored
  const float diag = std::sqrt(1080.f * 1080 + 1920.f * 1920);
  auto& e = d.engine();
  // Fingers 200 px apart, then moved apart by two screen diagonals in steps of a tenth.
  Vector2 a{540, 960}, b{740, 960};
  e.Push(engine::InputEvent::PointerDown(0, a));
  e.Push(engine::InputEvent::PointerDown(1, b));
  d.Step();
  for (int i = 1; i <= 20; ++i) {
    e.Push(engine::InputEvent::PointerMove(1, b + Vector2{diag * 0.1f * i, 0}));
    d.Step();
  }
  EXPECT_NEAR(editor().v, 3, 1e-3);
  EXPECT_NEAR(acce().transform().localScale().x, 3, 1e-3);  // unmirrored: (v, v, v)
  e.Push(engine::InputEvent::PointerMove(1, b + Vector2{diag * 3, 0}));
  d.Step();
  EXPECT_EQ(editor().v, 3);
  // Back together: never below 0.3.
  e.Push(engine::InputEvent::PointerMove(1, a + Vector2{1, 0}));
  d.Step();
  EXPECT_NEAR(editor().v, 0.3f, 1e-5);
  EXPECT_NEAR(acce().transform().localScale().y, 0.3f, 1e-5);
}

TEST_F(PlacedObjects, AnObjectDestroyedWhileSelectedIsForgotten) {
  editor().Moving_o = editor().Move_o = &acce();
  Destroy(&acce());
  d.Step(2);
  EXPECT_EQ(editor().Moving_o, nullptr);
  EXPECT_EQ(editor().Move_o, nullptr);
}

}  // namespace
