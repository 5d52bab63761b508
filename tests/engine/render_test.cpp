/*
 * Builds small scenes through the game driver and checks the list of draw commands each frame
 * produces, along with how taps, typing and the back key reach the scene. Expected values are in
 * screen pixels with y pointing up. The default screen is 1080 x 1920 and shows ten world units
 * from bottom to top, so the world origin lies at (540, 960) and a unit is 192 pixels. Screen
 * canvases are laid out in canvas pixels, which equal screen pixels at that size and are scaled
 * for a smaller window.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/text_layout.h"
#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The texture has a size but no pixels, which is enough where only the commands are looked at. In
// world units the sprite is px / ppu wide.
SpritePtr Square(int px, float ppu = 100) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = px;
  return Sprite::FromTexture(t, ppu);
}

// Gives the first command of that name, or null. The pointer leads into the list passed in, so it
// must not be used after a later frame has rewritten that list.
const DrawCommand* Named(const std::vector<DrawCommand>& cmds, const std::string& name) {
  for (auto& c : cmds)
    if (c.objectName == name) return &c;
  return nullptr;
}

// The object names in drawing order, first drawn and so hindmost first.
std::vector<std::string> Order(const std::vector<DrawCommand>& cmds) {
  std::vector<std::string> out;
  for (auto& c : cmds)
    out.push_back(c.objectName);
  return out;
}

TEST(Render, WorldSpritesBySortingOrderThenCreationAndCanvasesOnTop) {
  GameDriver d;
  d.LoadScene("room", [](Scene& s) {
    // Returns the renderer so that a caller can still change it, as is done for the hidden one.
    auto sprite = [&](const char* name, int order, Vector3 pos = {}) {
      GameObject* g = s.CreateGameObject(name);
      g->transform().SetPosition(pos);
      auto* sr = g->AddComponent<SpriteRenderer>();
      sr->sprite = Square(100);
      sr->sortingOrder = order;
      return sr;
    };
    // Created before the sprites and yet expected last, so the order of creation does not decide
    // between a screen canvas and the world.
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    s.CreateGameObject("panel", &canvas->transform(), true)->AddComponent<Image>();
    // face and body share order 5, so face, created first, is drawn first.
    sprite("face", 5);
    sprite("haikei", -200);
    sprite("body", 5);
    sprite("interior", -150);
    sprite("hidden", 100)->enabled = false;
    sprite("behind", 7, {0, 0, -15000});  // behind the camera: not drawn
    GameObject* food = s.CreateGameObject("Gohan_o", nullptr, true);
    // A canvas in the world is sorted among the sprites: its order 0 puts it between interior at
    // -150 and face at 5.
    Canvas* wc = food->AddComponent<Canvas>();
    wc->renderMode = RenderMode::WorldSpace;
    wc->sortingOrder = 0;
    food->rectTransform()->sizeDelta = {0.5f, 0.5f};
    food->AddComponent<Image>()->type = Image::Type::Filled;
  });
  EXPECT_EQ(Order(d.DrawCommands()),
            (std::vector<std::string>{"haikei", "interior", "Gohan_o", "face", "body", "panel"}));
  // A world unit is 1920 / 10 pixels; a 100 px sprite at ppu 100 is one unit wide.
  const DrawCommand* body = Named(d.DrawCommands(), "body");
  EXPECT_EQ(body->position, (Vector2{540, 960}));
  EXPECT_NEAR(body->size.x, 192, 1e-3f);
  const DrawCommand* food = Named(d.DrawCommands(), "Gohan_o");
  // Half a world unit is 96 pixels.
  EXPECT_NEAR(food->size.x, 96, 1e-3f);
  EXPECT_TRUE(food->filled);
}

// The world's drawings are written over the last frame's list: every frame's list is in draw order, each
// drawing with its own fields only (the food's fill stays with the food), and the screen canvas kept on top,
// whether the world draws as many, fewer or more than before.
TEST(Render, EachFrameDrawsTheWorldInOrderWhetherItReordersShrinksOrGrows) {
  GameDriver d;
  GameObject* a = nullptr;
  SpriteRenderer* c = nullptr;
  Canvas* food = nullptr;
  d.LoadScene("order", [&](Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    s.CreateGameObject("panel", &canvas->transform(), true)->AddComponent<Image>();
    auto sprite = [&](const char* name, int order) {
      auto* sr = s.CreateGameObject(name)->AddComponent<SpriteRenderer>();
      sr->sprite = Square(100);
      sr->sortingOrder = order;
      return sr;
    };
    a = sprite("a", 1)->gameObject();
    sprite("b", 2);
    GameObject* w = s.CreateGameObject("W", nullptr, true);
    food = w->AddComponent<Canvas>();
    food->renderMode = RenderMode::WorldSpace;
    // The same order as b, but created later, so W follows b.
    food->sortingOrder = 2;
    w->rectTransform()->sizeDelta = {0.5f, 0.5f};
    w->AddComponent<Image>()->type = Image::Type::Filled;
    c = sprite("c", 3);
  });
  using Names = std::vector<std::string>;
  EXPECT_EQ(Order(d.DrawCommands()), (Names{"a", "b", "W", "c", "panel"}));
  // Taken after the first frame, so that only reuse during the steps below is counted.
  const std::uint64_t kept = d.engine().canvasesReused();
  // The steps build on one another: c keeps order 0 after the first, and a, hidden by the second,
  // comes back in the third. Each list is what the scene shows after all the changes so far.
  const struct {
    const char* change;
    std::function<void()> apply;
    Names drawn;
  } steps[] = {
      {"reordered", [&] { c->sortingOrder = 0; }, {"c", "a", "b", "W", "panel"}},
      {"one fewer", [&] { a->SetActive(false); }, {"c", "b", "W", "panel"}},
      {"two more",
       [&] {
         a->SetActive(true);
         auto* late = d.scene().CreateGameObject("d")->AddComponent<SpriteRenderer>();
         late->sprite = Square(100);
         late->sortingOrder = 5;
       },
       {"c", "a", "b", "W", "d", "panel"}},
      {"world canvas moved up", [&] { food->sortingOrder = 10; }, {"c", "a", "b", "d", "W", "panel"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    // Changes show up in the command list only once a new frame has been run.
    d.Step();
    EXPECT_EQ(Order(d.DrawCommands()), step.drawn);
    // W's index in the list goes 2, 3, 2, 3, 4 over the frames, so a fill flag left in an old slot
    // would turn up on another drawing.
    for (const DrawCommand& command : d.DrawCommands())
      EXPECT_EQ(command.filled, command.objectName == "W") << command.objectName;
  }
  // Four steps, and the screen canvas is reused in each of them, although its commands shift when
  // the number of world drawings changes.
  EXPECT_EQ(d.engine().canvasesReused(), kept + std::size(steps));  // the panel's commands moved along
}

TEST(Render, MirroringRotationTintAndMaterialReachTheBackend) {
  GameDriver d;
  d.LoadScene("rig", [](Scene& s) {
    GameObject* rig = s.CreateGameObject("kyara");
    // The negative x scale mirrors everything below the rig; the 128 makes up for the ear's high
    // pixels per unit.
    rig->transform().SetLocalScale({-128, 128, 1});
    GameObject* ear = s.CreateGameObject("ear_l", &rig->transform());
    // 1/128 times the parent's -128 is one world unit to the left.
    ear->transform().SetLocalPosition({1.f / 128, 0, 0});
    ear->transform().SetLocalEulerAngles({0, 0, 30});
    auto* sr = ear->AddComponent<SpriteRenderer>();
    // Copied into a sprite of its own, whose pivot can then be set.
    auto sprite = std::make_shared<Sprite>(*Square(128, 16384));
    sprite->pivot = {0.25f, 0};
    sr->sprite = sprite;
    sr->color = {1, 0.5f, 0.5f, 1};
    sr->material().SetFloat("_Hue", 120);
    sr->material().SetFloat("_Sat", 0.5f);
  });
  const DrawCommand* ear = Named(d.DrawCommands(), "ear_l");
  ASSERT_TRUE(ear);
  EXPECT_TRUE(ear->flipX);
  // Mirroring turns the pivot round as well: 1 - 0.25 = 0.75. The rotation changes its sign for
  // the same reason.
  EXPECT_EQ(ear->pivot.x, 0.75f);
  EXPECT_NEAR(ear->position.x, 540 - 192, 1e-3f);  // mirrored: one unit to the left
  EXPECT_NEAR(ear->size.x, 192, 1e-2f);            // 128 px / 16384 ppu * 128 = one unit
  EXPECT_NEAR(ear->rotation, -30, 1e-3f);
  EXPECT_EQ(ear->hue, 120);
  EXPECT_EQ(ear->saturation, 0.5f);
  EXPECT_EQ(ear->color, (Color{1, 0.5f, 0.5f, 1}));
}

TEST(Render, TextsWrapByTheMeasuredWidthAndSitByAlignment) {
  GameDriver d;
  d.LoadScene("texts", [](Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* label = s.CreateGameObject("setumei", &canvas->transform(), true);
    // Centred on the screen, the box runs from x 440 to 640 and has its top at 960 + 150 = 1110.
    label->rectTransform()->sizeDelta = {200, 300};
    Text* t = label->AddComponent<Text>();
    t->text = "あいうえおかき\nく";
    t->fontSize = 40;
    t->alignment = TextAnchor::UpperCenter;
    GameObject* bubble = s.CreateGameObject("fukidasi");
    bubble->transform().SetPosition({0, 1.5f, 0});
    TextMesh* tm = bubble->AddComponent<TextMesh>();
    tm->text = "こんにちは";
    tm->fontSize = 64;
    tm->characterSize = 0.2f;
  });
  const DrawCommand* label = Named(d.DrawCommands(), "setumei");
  ASSERT_TRUE(label);
  ASSERT_EQ(label->lines.size(), 3u);  // five per line at 40 px in 200 px, then the line break
  EXPECT_EQ(label->lines[0].text, "あいうえお");
  EXPECT_EQ(label->lines[1].text, "かき");
  EXPECT_EQ(label->lines[2].text, "く");
  // Five characters of 40 fill the 200 exactly, so the line starts at the box's left edge.
  EXPECT_EQ(label->lines[0].topLeft, (Vector2{440, 1110}));
  // Two characters take 80, which leaves 120 and so 60 on either side: 440 + 60 = 500. The next
  // line lies 50 lower.
  EXPECT_EQ(label->lines[1].topLeft, (Vector2{500, 1060}));
  const DrawCommand* mesh = Named(d.DrawCommands(), "fukidasi");
  ASSERT_TRUE(mesh);
  EXPECT_NEAR(mesh->fontSize, 0.2f * 192, 1e-3f);  // 64 x 0.2 / 64 world units
  EXPECT_TRUE(d.Drew("こんにちは"));
}

TEST(Render, LineBreaksKeepNumbersBracketsAndSmallKanaWithTheirNeighbours) {
  GameDriver d;  // the null backend measures one font size per character: five to a line below
  // A plain cut after five characters would split the second text into あいう-5 and 0以下, so the break
  // moves back to before the sign. Where such a rule would leave no place to break, as in 1234567,
  // the line is cut at the width after all.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"あいうえおかき", {"あいうえお", "かき"}},
      // Numbers stay whole with their sign, decimal point and counter.
      {"あいう-50以下", {"あいう", "-50以下"}},
      {"あいうえ2本指で", {"あいうえ", "2本指で"}},
      {"あいう1.5倍", {"あいう", "1.5倍"}},
      {"あいうえ×12", {"あいうえ", "×12"}},
      {"あいう1,000", {"あいう", "1,000"}},
      // An opening bracket goes down with what it opens; a closing one and small kana never start a line.
      {"あいうえ「かき」", {"あいうえ", "「かき」"}},
      {"あいうえお」か", {"あいうえ", "お」か"}},
      {"あいうえおっと", {"あいうえ", "おっと"}},
      {"あいうえおっ！か", {"あいうえ", "おっ！か"}},
      // A comma or full stop hangs past the width instead.
      {"あいうえお、かき", {"あいうえお、", "かき"}},
      {"あいうえお。", {"あいうえお。"}},
      // Latin words stay whole and break at spaces, which the break drops.
      {"ab cdefg hi", {"ab", "cdefg", "hi"}},
      {"あいうBloom", {"あいう", "Bloom"}},
      // Where a line has no other place to break, it breaks anyway.
      {"1234567", {"12345", "67"}},
      {"「「「「「「「", {"「「「「「", "「「"}},
      {"abcdefgh", {"abcde", "fgh"}},
      {"あ\n\nい", {"あ", "", "い"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapText(c.text, 40, 200), c.lines) << c.text;
}

TEST(Render, RowsOutsideAScrollViewAreClippedAndNotHit) {
  GameDriver d;
  d.LoadScene("clip", [](Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* view = s.CreateGameObject("scroll", &canvas->transform(), true);
    // Around the screen's centre (540, 960) this gives a clip rectangle from 340 to 740 across and
    // from 760 to 1160 upwards.
    view->rectTransform()->sizeDelta = {400, 400};
    ScrollRect* sr = view->AddComponent<ScrollRect>();
    GameObject* content = s.CreateGameObject("Contentinn", &view->transform(), true);
    sr->content = content->rectTransform();
    GameObject* row = s.CreateGameObject("items (9)", &content->transform(), true);
    // The row's centre comes to lie at 960 - 600 = 360, below the view's lower edge at 760.
    row->rectTransform()->anchoredPosition = {0, -600};
    row->AddComponent<Image>();
  });
  const DrawCommand* row = Named(d.DrawCommands(), "items (9)");
  ASSERT_TRUE(row);
  // The row stays in the list and carries the rectangle with it, so the cutting off is left to
  // whatever draws the command.
  EXPECT_TRUE(row->clip);
  EXPECT_EQ(row->clipRect, (Rect{340, 760, 400, 400}));
  // Aims at the row's own centre: a hit test that ignored the clipping would find it.
  EXPECT_EQ(EventSystem::RaycastTop({540, 360}), nullptr);
}

TEST(Render, SpritesHangingInAWorldCanvasScrollViewAreClippedToIt) {
  GameDriver d;
  d.LoadScene("clip", [](Scene& s) {
    // A world canvas of 1080 x 1920 canvas pixels laid over the screen.
    GameObject* canvas = s.CreateGameObject("Canvas_w", nullptr, true);
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    canvas->rectTransform()->sizeDelta = {1080, 1920};
    // 1920 canvas pixels become ten world units, so a canvas pixel covers one screen pixel and the
    // numbers of the screen canvas case above hold here too.
    canvas->transform().SetLocalScale({10.f / 1920, 10.f / 1920, 1});
    GameObject* view = s.CreateGameObject("scroll", &canvas->transform(), true);
    view->rectTransform()->sizeDelta = {400, 400};
    ScrollRect* sr = view->AddComponent<ScrollRect>();
    GameObject* content = s.CreateGameObject("Contentinn", &view->transform(), true);
    sr->content = content->rectTransform();
    GameObject* row = s.CreateGameObject("items (0)", &content->transform(), true);
    row->rectTransform()->anchoredPosition = {0, -600};
    row->AddComponent<Image>();
    // Hangs under the row with an ordinary transform, so the sprite has to find the scroll view
    // through its parents.
    GameObject* rig = s.CreateGameObject("kyara", &row->transform());
    GameObject* part = s.CreateGameObject("body", &rig->transform());
    part->AddComponent<SpriteRenderer>()->sprite = Square(100);
    // Has no scroll view above it and must stay unclipped.
    GameObject* loose = s.CreateGameObject("loose");
    loose->AddComponent<SpriteRenderer>()->sprite = Square(100);
  });
  const DrawCommand* row = Named(d.DrawCommands(), "items (0)");
  const DrawCommand* body = Named(d.DrawCommands(), "body");
  ASSERT_TRUE(row && body);
  EXPECT_TRUE(body->clip);
  EXPECT_EQ(body->clipRect, row->clipRect);
  EXPECT_NEAR(body->clipRect.x, 340, 1e-2f);
  EXPECT_NEAR(body->clipRect.width, 400, 1e-2f);
  EXPECT_FALSE(Named(d.DrawCommands(), "loose")->clip);
}

TEST(Driver, RunsASampleSceneThroughTapsTypingBackKeyAndPause) {
  // Notes down what the engine tells it, so the checks can compare counts and order afterwards.
  struct Home : Behaviour {
    int taps = 0;
    int backs = 0;
    std::vector<bool> pauses;
    std::string name;
    void Update() override {
      if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
    }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
  };
  // Points into MainScene, so it is read only before the click that leaves that scene.
  Home* home = nullptr;
  testing_support::GameDriver d;
  // Has to be registered before the click below, whose listener loads the scene by this name.
  d.RegisterScene("TamagoScene", [](Scene& s) { s.CreateGameObject("tamagowaku"); });
  d.LoadScene("MainScene", [&](Scene& s) {
    GameObject* script = s.CreateGameObject("startscript");
    home = script->AddComponent<Home>();
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* button = s.CreateGameObject("tamago_b", &canvas->transform(), true);
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.AddListener([] { SceneManager::LoadScene("TamagoScene"); });
    GameObject* field = s.CreateGameObject("name", &canvas->transform(), true);
    // Moved up from the centre, where the button is, so that the two do not lie on top of each
    // other.
    field->rectTransform()->anchoredPosition = {0, 300};
    field->AddComponent<Image>();
    field->AddComponent<InputField>()->onEndEdit.AddListener([&](const std::string& t) { home->name = t; });
  });
  d.TypeInto("name", "ぽぽ");
  // The name is set by onEndEdit alone, so typing through the driver must also finish the edit.
  EXPECT_EQ(home->name, "ぽぽ");
  d.PressBack();
  EXPECT_EQ(home->backs, 1);
  d.Pause(true);
  d.Pause(false);
  EXPECT_EQ(home->pauses, (std::vector<bool>{true, false}));
  // A raw count of clock ticks, used only to compare earlier with later.
  double before = Clock::Current().UtcNow().time_since_epoch().count();
  d.AdvanceClock(60);
  EXPECT_GT(Clock::Current().UtcNow().time_since_epoch().count(), before);
  d.ClickButton("tamago_b");
  EXPECT_EQ(d.sceneName(), "TamagoScene");
  EXPECT_NE(GameObject::Find("tamagowaku"), nullptr);
  EXPECT_TRUE(d.Errors().empty());
}

}  // namespace

namespace {

TEST(Render, TheCanvasScalesToASmallerWindowAndTapsStillLand) {
  // Half the default size in both directions, so a canvas pixel becomes half a window pixel and a
  // world unit 960 / 10 = 96 pixels.
  testing_support::GameDriver d({540, 960});
  int clicks = 0;
  d.LoadScene("small", [&](Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    GameObject* b = s.CreateGameObject("gohan", &canvas->transform(), true);
    // Measured from the canvas centre: 960 - 576 = 384 canvas pixels above the bottom.
    b->rectTransform()->anchoredPosition = {0, -576};
    b->rectTransform()->sizeDelta = {200, 100};
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Text* t = s.CreateGameObject("label", &b->transform(), true)->AddComponent<Text>();
    t->text = "ごはん";
    t->fontSize = 40;
    GameObject* kyara = s.CreateGameObject("kyara");
    kyara->transform().SetPosition({1, -3, 0});
    kyara->AddComponent<SpriteRenderer>()->sprite = Square(100);
  });
  const DrawCommand* button = Named(d.DrawCommands(), "gohan");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->position, (Vector2{270, 192}));  // (540, 384) canvas pixels at half scale
  EXPECT_EQ(button->size, (Vector2{100, 50}));
  // The font shrinks with the canvas: 40 at half scale is 20.
  EXPECT_EQ(Named(d.DrawCommands(), "label")->fontSize, 20);
  const DrawCommand* kyara = Named(d.DrawCommands(), "kyara");
  // One unit right of the centre and three below it gives (366, 192).
  EXPECT_EQ(kyara->position, (Vector2{270 + 96, 480 - 3 * 96}));
  // Taps are given in window pixels, as the commands are, so the point drawn at is also the point
  // to hit.
  d.TapAt({270, 192});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(d.ScreenPointOf("gohan"), (Vector2{270, 192}));
}

}  // namespace
