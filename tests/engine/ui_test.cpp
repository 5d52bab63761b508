/*
 * Runs small scenes through a GameDriver and checks pointer delivery, 2D hit queries, grid and
 * canvas layout, scroll views, sliders and text fields. Scenes are built in the callback given to
 * LoadScene, which stores raw component pointers in locals of the test so that their state can be
 * read after each frame. Input is either pushed as raw events, which take effect at the next Step,
 * or sent through driver calls such as Tap and Drag. Expected positions are worked out by hand
 * from sizes, paddings and the 1080 by 1920 canvas.
 */
#include <gtest/gtest.h>

#include "tests/support/game_driver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// Counts the pointer events it gets.
struct Touchable : Behaviour {
  int downs = 0, drags = 0, ups = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerDrag(PointerEventData&) override { ++drags; }
  void OnPointerUp(PointerEventData&) override { ++ups; }
};

// The last argument, true, is passed for the objects whose rectTransform() the tests go on to use;
// world objects such as "kyara" are created without it.
GameObject* MakeCanvas(Scene& s, const std::string& name = "Canvas") {
  GameObject* c = s.CreateGameObject(name, nullptr, true);
  c->AddComponent<Canvas>();
  return c;
}

// The position is an offset from the anchor and the size is the full extent. With {-100, -576} and
// {200, 200} the button spans x from -200 to 0 and y from -676 to -476 about the canvas centre.
GameObject* MakeButton(Scene& s, Transform& parent, const std::string& name, Vector2 pos, Vector2 size) {
  GameObject* b = s.CreateGameObject(name, &parent, true);
  b->rectTransform()->anchoredPosition = pos;
  b->rectTransform()->sizeDelta = size;
  b->AddComponent<Image>();
  b->AddComponent<Button>();
  return b;
}

TEST(Pointer, UiGetsThePressBeforeWorldShapesAndThePressedObjectGetsTheRelease) {
  GameDriver d;
  Touchable* fairy = nullptr;
  int clicks = 0;
  d.LoadScene("MainScene", [&](Scene& s) {
    GameObject* kyara = s.CreateGameObject("kyara");
    kyara->transform().SetPosition({0, -3, 0});
    // The box spans x from -1 to 1 and y from -4 to -2, so the later press at (0.8, -2.2) lands
    // near its upper right corner, clear of the button.
    kyara->AddComponent<BoxCollider2D>()->size = {2, 2};
    fairy = kyara->AddComponent<Touchable>();
    GameObject* canvas = MakeCanvas(s);
    // A button over the lower-left part of the fairy (canvas centre is (0, 0) of the anchors).
    GameObject* b = MakeButton(s, canvas->transform(), "gohan", {-100, -576}, {200, 200});
    b->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  });
  d.Tap("gohan");
  EXPECT_EQ(clicks, 1);
  // The button overlaps the collider here, so a zero count shows that the press went to the UI
  // alone and was not passed on to the shape behind it.
  EXPECT_EQ(fairy->downs, 0);

  // Press the fairy away from the button, drag off it, release elsewhere: it still gets the release.
  Vector2 onFairy = d.WorldToScreen({0.8f, -2.2f});
  d.PressAt(onFairy);
  d.MoveTo({900, 1800});
  // The pointer rests during these two frames. Together with the move they must give at least
  // three drag calls, so a held pointer keeps reporting to the pressed object even without motion.
  d.Step(2);
  d.ReleaseAt({900, 1800});
  EXPECT_EQ(fairy->downs, 1);
  EXPECT_EQ(fairy->ups, 1);
  EXPECT_GE(fairy->drags, 3);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject() == false);

  // A press on the button released off it is no click; a disabled hit shape gets nothing.
  d.PressAt(d.ScreenPointOf("gohan"));
  d.ReleaseAt({1000, 100});
  EXPECT_EQ(clicks, 1);
  // Disabling just the collider leaves the behaviour and its object active, so the unchanged press
  // count comes from the hit test and not from a sleeping handler.
  fairy->GetComponent<BoxCollider2D>()->enabled = false;
  d.TapAt(onFairy);
  EXPECT_EQ(fairy->downs, 1);
}

// Raw events are queued with Push and read as one batch by the next Step, so several events for
// one finger can fall into a single frame. Finger 0 also acts as the mouse, while finger 1 is seen
// through the touch calls alone.
TEST(Pointer, FingersReportTheirPhasesAndTheFrameMotion) {
  GameDriver d;
  d.LoadScene("pinch", [](Scene&) {});
  Engine& e = d.engine();
  e.Push(InputEvent::PointerDown(0, {100, 100}));
  e.Push(InputEvent::PointerDown(1, {300, 300}));
  d.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Two moves in one frame add up: finger 1 goes from (300, 300) through (340, 300) to (360, 310),
  // so its deltaPosition is {60, 10} and not just the last hop.
  e.Push(InputEvent::PointerMove(1, {340, 300}));
  e.Push(InputEvent::PointerMove(1, {360, 310}));
  d.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{60, 10}));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // finger 1 is not the mouse
  // The move and the lift share a frame. The phase reads Ended, yet the motion still counts: 50
  // pixels to the left give -5 on "Mouse X", a tenth of the pixel distance.
  e.Push(InputEvent::PointerMove(0, {50, 100}));
  e.Push(InputEvent::PointerUp(0, {50, 100}));
  d.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -5);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // An ended touch stays readable for the frame in which it ended and is dropped at the next one.
  d.Step();
  ASSERT_EQ(Input::touchCount(), 1);  // the lifted finger is gone
  // GetTouch takes an index into the current touches, not a finger id: with finger 0 gone, finger
  // 1 has moved to index 0. An index past the end throws.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_THROW(Input::GetTouch(3), std::out_of_range);
}

TEST(Pointer, AHandlerThatThrowsLeavesTheOthersRunning) {
  GameDriver d;
  int second = 0;
  d.LoadScene("buttons", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    Button* b = MakeButton(s, canvas->transform(), "ok", {0, 0}, {300, 100})->GetComponent<Button>();
    // The throwing listener is added first on purpose; were it last, the other one would have run
    // anyway and the test would prove nothing.
    b->onClick.AddListener([] { throw std::runtime_error("handler broke"); });
    b->onClick.AddListener([&] { ++second; });
  });
  d.ClickButton("ok");
  EXPECT_EQ(second, 1);
  // The exception does not reach the test. It is logged once, as the object's name followed by the
  // message.
  ASSERT_EQ(d.Errors().size(), 1u);
  EXPECT_EQ(d.Errors()[0], "ok: handler broke");
}

// A zero direction turns RaycastAll into a test of a single point, and a nonzero one sweeps a ray.
// The point x = 0.2 lies in both boxes, listed with the one at z -1 ahead of the one at z 2; along
// a ray the shapes come in the order they are met.
TEST(Physics2D, RayCastsReturnEveryHitShape) {
  GameDriver d;
  d.LoadScene("hits", [](Scene& s) {
    auto box = [&](const char* name, Vector3 pos) {
      GameObject* g = s.CreateGameObject(name);
      g->transform().SetPosition(pos);
      g->AddComponent<BoxCollider2D>();
      return g;
    };
    box("near", {0, 0, -1});
    box("far", {0.4f, 0, 2});
    box("off", {3, 0, 0})->GetComponent<BoxCollider2D>()->enabled = false;
    GameObject* tri = s.CreateGameObject("tri");
    tri->transform().SetPosition({-3, 0, 0});
    // The points are relative to the object at (-3, 0). The query at (-2.8, 0.1) is (0.2, 0.1)
    // locally, under the slope x + y = 1, while (-2.2, 0.9) is (0.8, 0.9), whose sum of 1.7 puts
    // it outside.
    tri->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {0, 1}};
  });
  auto names = [](const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits)
      out.push_back(h.transform().gameObject()->name);
    return out;
  };
  EXPECT_EQ(names(Physics2D::RaycastAll({0.2f, 0}, {0, 0})), (std::vector<std::string>{"near", "far"}));
  EXPECT_TRUE(Physics2D::RaycastAll({3, 0}, {0, 0}).empty());
  EXPECT_EQ(names(Physics2D::RaycastAll({-2.8f, 0.1f}, {0, 0})), (std::vector<std::string>{"tri"}));
  EXPECT_TRUE(Physics2D::RaycastAll({-2.2f, 0.9f}, {0, 0}).empty());  // outside the triangle's slope
  // The ray starts at x = -10 and meets the triangle's upright left edge at x = -3, hence the
  // distance of 7.
  auto along = Physics2D::RaycastAll({-10, 0.1f}, {1, 0});
  ASSERT_EQ(names(along), (std::vector<std::string>{"tri", "near", "far"}));
  EXPECT_NEAR(along[0].distance, 7, 1e-4f);

  // The 3D query reports a single hit through its out parameter. Both boxes cover x = 0.2, so it
  // has to pick the one nearer to the camera, and it finds 2D colliders as well.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(d.WorldToScreen({0.2f, 0})), hit));
  EXPECT_EQ(hit.transform().gameObject()->name, "near");
}

// Cells are filled row by row in sibling order, skipping inactive children, and child positions
// are cell centres measured from the top left corner of the content with y pointing down as
// negative. The fitter then sets the content's height from the number of rows and leaves its width
// of 380 alone.
TEST(Layout, GridPlacesChildrenInSiblingOrderAndTheFitterSizesTheContent) {
  GameDriver d;
  GridLayoutGroup* grid = nullptr;
  d.LoadScene("grid", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    GameObject* content = s.CreateGameObject("Contentinn", &canvas->transform(), true);
    content->rectTransform()->sizeDelta = {380, 100};
    content->rectTransform()->pivot = {0.5f, 1};
    grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {70, 70};
    grid->spacing = {10, 10};
    grid->paddingLeft = 5;
    grid->paddingTop = 5;
    content->AddComponent<ContentSizeFitter>();
    for (int i = 1; i <= 6; ++i) {
      GameObject* row = s.CreateGameObject("items (" + std::to_string(i) + ")", &content->transform(), true);
      row->AddComponent<Image>();
    }
    // The index counts from zero, so this is "items (6)". Five active rows remain, which fill one
    // line of four and start a second.
    content->transform().GetChild(5).gameObject()->SetActive(false);  // inactive rows take no cell
  });
  EXPECT_EQ(grid->columnCount(), 4);  // (380 - 5 + 10) / 80
  RectTransform* third = GameObject::FindOrThrow("items (3)").rectTransform();
  RectTransform* fifth = GameObject::FindOrThrow("items (5)").rectTransform();
  EXPECT_EQ(third->anchoredPosition, (Vector2{5 + 160 + 35, -5 - 35}));
  EXPECT_EQ(fifth->anchoredPosition, (Vector2{5 + 35, -5 - 80 - 35}));
  EXPECT_EQ(GameObject::FindOrThrow("Contentinn").rectTransform()->size(), (Vector2{380, 5 + 70 + 10 + 70}));
  // The order is now 5, 1, 2, 3, 4 and the inactive 6, so "items (5)" takes the first cell.
  GameObject::FindOrThrow("items (5)").transform().SetAsFirstSibling();
  d.Step();
  EXPECT_EQ(fifth->anchoredPosition, (Vector2{5 + 35, -5 - 35}));
  // Rows switched off and on while the scene runs leave and take cells again.
  RectTransform* content = GameObject::FindOrThrow("Contentinn").rectTransform();
  // Four active rows are left, which fit one line, so the height drops from 155 to 75, the top
  // padding plus one cell.
  GameObject::FindOrThrow("items (4)").SetActive(false);
  d.Step();
  EXPECT_EQ(content->size(), (Vector2{380, 5 + 70}));
  // "items (6)" is still the last sibling although inactive. Once on, it is the fifth active row
  // after 5, 1, 2 and 3, and so opens the second line.
  GameObject* sixth = GameObject::FindOrThrow("Contentinn").transform().GetChild(5).gameObject();
  sixth->SetActive(true);
  d.Step();
  EXPECT_EQ(sixth->rectTransform()->anchoredPosition, (Vector2{5 + 35, -5 - 80 - 35}));
  EXPECT_EQ(content->size(), (Vector2{380, 5 + 70 + 10 + 70}));
}

// What was switched off is left out of the layout, and laid out again as soon as it is back; a new screen
// or reference size or match fits the canvas again.
TEST(Layout, PiecesSwitchedOnAgainAndNewScreensAreLaidOutAtOnce) {
  struct Case {
    const char* what;
    // Sets one of the three switches to the given state: false before the new child is added, true
    // afterwards. Unused parameters keep a single signature for the whole table.
    void (*off)(GameObject& panel, GridLayoutGroup& grid, bool on);
  };
  const Case cases[] = {
      {"the panel", [](GameObject& panel, GridLayoutGroup&, bool on) { panel.SetActive(on); }},
      {"the grid", [](GameObject&, GridLayoutGroup& grid, bool on) { grid.enabled = on; }},
      {"the canvas", [](GameObject& panel, GridLayoutGroup&,
                        bool on) { panel.transform().parent()->gameObject()->SetActive(on); }},
  };
  // A new driver for each case keeps the switches of one from affecting the next, and the trace
  // names the case when an expectation fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameDriver d;
    GridLayoutGroup* grid = nullptr;
    GameObject* panel = nullptr;
    d.LoadScene("grid", [&](Scene& s) {
      GameObject* canvas = MakeCanvas(s);
      panel = s.CreateGameObject("Contentinn", &canvas->transform(), true);
      panel->rectTransform()->sizeDelta = {200, 100};
      panel->rectTransform()->pivot = {0.5f, 1};
      grid = panel->AddComponent<GridLayoutGroup>();
      grid->cellSize = {100, 100};
      s.CreateGameObject("items (1)", &panel->transform(), true);
    });
    c.off(*panel, *grid, false);
    d.Step();
    GameObject* second = d.scene().CreateGameObject("items (2)", &panel->transform(), true);
    // No cell centre has these coordinates, so finding them unchanged shows that no layout ran on
    // the child while its panel, grid or canvas was off.
    second->rectTransform()->anchoredPosition = {-1, -1};
    d.Step();
    EXPECT_EQ(second->rectTransform()->anchoredPosition, (Vector2{-1, -1}));  // left alone while off
    c.off(*panel, *grid, true);
    d.Step();
    // The panel is 200 wide and the cells are 100, which makes two columns; the second cell's
    // centre is at x = 150, y = -50.
    EXPECT_EQ(second->rectTransform()->anchoredPosition, (Vector2{150, -50}));
  }
  GameDriver d;
  Canvas* canvas = nullptr;
  d.LoadScene("canvas", [&](Scene& s) { canvas = MakeCanvas(s)->GetComponent<Canvas>(); });
  RectTransform* rect = canvas->gameObject()->rectTransform();
  EXPECT_EQ(rect->sizeDelta, (Vector2{1080, 1920}));
  // Width and height are both halved, so the scale becomes 0.5 and the canvas keeps its size in
  // its own units: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
  d.render().SetScreenSize({540, 960});
  d.Step();
  EXPECT_EQ(rect->sizeDelta, (Vector2{1080, 1920}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // Now the ratios differ: 1080 / 1080 = 1 and 960 / 1920 = 0.5. With the match left at its
  // default the scale is their geometric mean, the square root of 0.5.
  d.render().SetScreenSize({1080, 960});
  d.Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), std::sqrt(0.5f));
  // A match of 1 follows the height alone, so the scale is 0.5 and the width becomes 1080 / 0.5 =
  // 2160.
  canvas->matchWidthOrHeight = 1;
  d.Step();
  EXPECT_EQ(rect->sizeDelta, (Vector2{2160, 1920}));
  // The reference height now equals the screen height of 960, so the scale is 1 and the canvas
  // takes the screen's own size.
  canvas->referenceResolution = {540, 960};
  d.Step();
  EXPECT_EQ(rect->sizeDelta, (Vector2{1080, 960}));
}

// A list 2400 high in a view 800 high, with the content hung from the view's top edge. An anchored
// y of 0 shows the top of the list, and y can grow to 1600 before the bottom edge comes into view.
struct ScrollFixture {
  GameDriver d;
  ScrollRect* view = nullptr;
  RectTransform* content = nullptr;
  ScrollFixture() {
    d.LoadScene("list", [this](Scene& s) {
      GameObject* canvas = MakeCanvas(s);
      GameObject* v = s.CreateGameObject("scroll", &canvas->transform(), true);
      v->rectTransform()->sizeDelta = {600, 800};
      v->AddComponent<Image>();
      view = v->AddComponent<ScrollRect>();
      GameObject* c = s.CreateGameObject("Contentinn", &v->transform(), true);
      content = c->rectTransform();
      content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
      content->sizeDelta = {600, 2400};
      view->content = content;
    });
  }
};

TEST(ScrollRect, DragMovesTheContentThenItGlidesAndStops) {
  ScrollFixture f;
  Vector2 centre = f.d.ScreenPointOf("scroll");
  f.d.PressAt(centre);
  // Six moves of 50 pixels take the content 300 up, well inside the 1600 it can travel, so no
  // rubber band disturbs the exact figure.
  for (int i = 1; i <= 6; ++i)
    f.d.MoveTo(centre + Vector2{0, 50.f * i});
  EXPECT_NEAR(f.content->anchoredPosition.y, 300, 1e-3f);  // follows the finger
  EXPECT_TRUE(f.view->isDragging());
  f.d.ReleaseAt(centre + Vector2{0, 300});
  EXPECT_FALSE(f.view->isDragging());
  EXPECT_GT(f.view->velocity().y, 0);  // inertia carries it on
  float after = f.content->anchoredPosition.y;
  // The glide already moves the content in the frame of the release, so the position is past 300
  // before any further step.
  EXPECT_GT(after, 300);
  f.d.Step(3);
  EXPECT_GT(f.content->anchoredPosition.y, after);
  f.view->StopMovement();
  float stopped = f.content->anchoredPosition.y;
  f.d.Step(5);
  EXPECT_EQ(f.content->anchoredPosition.y, stopped);
  EXPECT_EQ(f.view->velocity(), Vector2{});
}

TEST(ScrollRect, PulledPastTheTopItSpringsBack) {
  ScrollFixture f;
  Vector2 centre = f.d.ScreenPointOf("scroll");
  // The content is at its top already, so dragging down by 400 pulls it beyond its range.
  f.d.Drag(centre, centre - Vector2{0, 400}, 4);
  float pulled = f.content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -400);  // the rubber band gives less than the finger moved
  f.d.StepSeconds(2);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 0.5f);
}

// A list view subclass as the game writes them: raises a flag while dragging, stops at drag end.
struct FlagView : ScrollRect {
  // The flag is static, so rows can read it without a pointer to their view. It is shared by all
  // views of this type and goes down only when a drag ends.
  static inline bool dragging = false;
  void OnBeginDrag(PointerEventData& e) override {
    ScrollRect::OnBeginDrag(e);
    dragging = true;
  }
  void OnEndDrag(PointerEventData& e) override {
    ScrollRect::OnEndDrag(e);
    dragging = false;
    // Comes after the base handler, so that the glide which a plain ScrollRect keeps after a
    // release is cancelled.
    StopMovement();
  }
};

// The press belongs to the row while the drag goes to the view above it in the hierarchy. The row
// still gets its release, and must be able to tell from it that the list was scrolled.
TEST(ScrollRect, ARowPressedThenDraggedGetsItsReleaseAndSeesTheListMoved) {
  GameDriver d;
  struct Row : Behaviour {
    float posY = 0;
    bool tapped = false, sawDrag = false;
    void OnPointerDown(PointerEventData&) override { posY = transform().position().y; }
    void OnPointerUp(PointerEventData&) override {
      // A tap needs both an unmoved row and no drag in progress. After the 200 pixel drag the
      // position alone already rules it out.
      tapped = transform().position().y == posY && !FlagView::dragging;
    }
  };
  Row* row = nullptr;
  FlagView* view = nullptr;
  d.LoadScene("rows", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    GameObject* v = s.CreateGameObject("scroll", &canvas->transform(), true);
    v->rectTransform()->sizeDelta = {600, 800};
    v->AddComponent<Image>();
    view = v->AddComponent<FlagView>();
    GameObject* c = s.CreateGameObject("Contentinn", &v->transform(), true);
    // The content is centred in the view and overhangs it by (2000 - 800) / 2 = 600 at either end,
    // so a drag of 200 stays in range and moves it by exactly that much.
    c->rectTransform()->sizeDelta = {600, 2000};
    view->content = c->rectTransform();
    GameObject* r = s.CreateGameObject("items (1)", &c->transform(), true);
    r->rectTransform()->sizeDelta = {500, 80};
    r->AddComponent<Image>();
    row = r->AddComponent<Row>();
  });
  d.Tap("items (1)");
  EXPECT_TRUE(row->tapped);
  Vector2 p = d.ScreenPointOf("items (1)");
  d.Drag(p, p + Vector2{0, 200}, 4);
  EXPECT_FALSE(row->tapped);
  EXPECT_EQ(view->velocity(), Vector2{});
  d.Step(3);
  EXPECT_NEAR(view->content->anchoredPosition.y, 200, 1e-3f);  // stopped at once
}

// A value is clamped and rounded first and then compared with the current one, so listeners hear
// about results and not about requests. Ties go to the even neighbour: 2.5 gives 2.
TEST(Slider, WholeNumbersRoundAndOnlyChangesNotify) {
  GameDriver d;
  Slider* slider = nullptr;
  std::vector<float> seen;
  d.LoadScene("settei", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    GameObject* g = s.CreateGameObject("kobetu/Slider", &canvas->transform(), true);
    g->rectTransform()->sizeDelta = {1000, 50};
    g->AddComponent<Image>();
    slider = g->AddComponent<Slider>();
    slider->maxValue = 9;
    slider->wholeNumbers = true;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  });
  slider->SetValue(2.6f);
  slider->SetValue(3.2f);  // rounds to 3 again: no call
  slider->SetValue(-4);    // clamped
  slider->SetValue(2.5f);  // half to even
  EXPECT_EQ(seen, (std::vector<float>{3, 0, 2}));
  // A tap at three quarters of the track.
  GameObject& g = *d.scene().Find("Canvas")->transform().GetChild(0).gameObject();
  (void)g;
  // The slider sits at the centre of the canvas, so this is also the middle of its 1000 wide
  // track; 250 further right is 750 / 1000 of the way.
  Vector2 centre = d.ScreenPointOf("Canvas");
  d.TapAt(centre + Vector2{250, 0});
  EXPECT_EQ(slider->value(), 7);  // 0.75 * 9 = 6.75
}

TEST(InputField, TypedTextIsCutToTheLimitAndTheEditEnds) {
  GameDriver d;
  InputField* field = nullptr;
  std::string ended;
  int changes = 0;
  d.LoadScene("TitleScene", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    GameObject* g = s.CreateGameObject("name", &canvas->transform(), true);
    g->rectTransform()->sizeDelta = {600, 100};
    g->AddComponent<Image>();
    field = g->AddComponent<InputField>();
    GameObject* label = s.CreateGameObject("Text", &g->transform(), true);
    field->textComponent = label->AddComponent<Text>();
    // The limit counts characters and not bytes: the typed text has six characters of three UTF-8
    // bytes each, and the first five are kept whole.
    field->characterLimit = 5;
    field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  });
  d.TypeInto("name", "ぽぽたんです");
  EXPECT_EQ(field->text(), "ぽぽたんで");
  EXPECT_EQ(ended, "ぽぽたんで");
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(d.Drew("ぽぽたんで"));
  d.Tap("name");
  EXPECT_TRUE(d.engine().textInputWanted());
  // Backspace takes off one whole character, again not a byte.
  d.engine().Push(InputEvent::Key(KeyCode::Backspace));
  d.Step();
  EXPECT_EQ(field->text(), "ぽぽたん");
  d.TapAt({10, 10});  // a tap elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(d.engine().textInputWanted());
  EXPECT_EQ(ended, "ぽぽたん");
  // One call for the typed text as a whole and one for the Backspace; gaining and losing the focus
  // raise none.
  EXPECT_EQ(changes, 2);
}

// The caret of a field: the thin bar drawn for the field's own object.
const DrawCommand* CaretOf(const GameDriver& d, const std::string& field) {
  // The field's own Image may be a rectangle under the same object name, but it is 600 wide, so
  // the width limit of 10 tells the caret apart. The pointer refers to the driver's list of
  // commands and is fetched again after each step. Null means that no caret was drawn.
  for (const DrawCommand& c : d.DrawCommands())
    if (c.kind == DrawCommand::Kind::Rect && c.objectName == field && c.size.x < 10) return &c;
  return nullptr;
}

TEST(InputField, AFieldOpenedWithItsPanelTakesTheKeyboardAndABlinkingCaretShowsWhereTypingGoes) {
  GameDriver d;
  GameObject* panel = nullptr;
  InputField* always = nullptr;
  InputField* field = nullptr;
  // Builds a field with a left-aligned label of the same size. The font size of 40 fixes the caret
  // arithmetic: two full-width characters take up 80.
  auto makeField = [](Scene& s, Transform& parent, const std::string& name, Vector2 at) {
    GameObject* g = s.CreateGameObject(name, &parent, true);
    g->rectTransform()->anchoredPosition = at;
    g->rectTransform()->sizeDelta = {600, 100};
    g->AddComponent<Image>();
    InputField* f = g->AddComponent<InputField>();
    GameObject* label = s.CreateGameObject("Text", &g->transform(), true);
    label->rectTransform()->sizeDelta = {600, 100};
    f->textComponent = label->AddComponent<Text>();
    f->textComponent->fontSize = 40;
    f->textComponent->alignment = TextAnchor::MiddleLeft;
    return f;
  };
  d.LoadScene("panel", [&](Scene& s) {
    GameObject* canvas = MakeCanvas(s);
    always = makeField(s, canvas->transform(), "always", {0, 600});
    panel = s.CreateGameObject("panel", &canvas->transform(), true);
    panel->rectTransform()->sizeDelta = {800, 400};
    field = makeField(s, panel->transform(), "name", {0, 0});
    panel->SetActive(false);
  });
  // A field there from the start waits for a tap; the field of a panel that opens takes the keyboard.
  EXPECT_FALSE(always->isFocused());
  EXPECT_EQ(CaretOf(d, "always"), nullptr);
  // Activating the panel focuses its field straight away, so text pushed before the next Step
  // already reaches it.
  panel->SetActive(true);
  d.engine().Push(InputEvent::TextInput("あい"));
  d.Step();
  EXPECT_EQ(field->text(), "あい");
  const DrawCommand* text = nullptr;
  for (const DrawCommand& c : d.DrawCommands())
    if (c.kind == DrawCommand::Kind::Text && c.text == "あい") text = &c;
  ASSERT_NE(text, nullptr);
  const Vector2 textTop = text->lines[0].topLeft;
  const DrawCommand* caret = CaretOf(d, "name");
  ASSERT_NE(caret, nullptr);
  EXPECT_NEAR(caret->position.x, textTop.x + 80, 1.5f);  // just after the two characters
  EXPECT_NEAR(caret->position.y, textTop.y, 3);
  EXPECT_GT(caret->size.y, 40);
  // The input method's window is put at the caret: its box, also while it blinks off.
  const Rect caretBox{caret->position.x, caret->position.y - caret->size.y, caret->size.x, caret->size.y};
  // The drawn position is the caret's top left corner with y pointing up, while the box starts at
  // its bottom, which is why the height was subtracted.
  EXPECT_EQ(d.engine().textInputCaret(), caretBox);

  // It blinks, and an edit shows it at once where the text now ends (an empty field: at its start).
  d.StepSeconds(0.6f);
  EXPECT_EQ(CaretOf(d, "name"), nullptr);
  EXPECT_EQ(d.engine().textInputCaret(), caretBox);
  // The samples fall about 0.6, 1.1 and 1.7 seconds after the edit and read off, on, off, which
  // fits phases of half a second.
  d.StepSeconds(0.5f);
  EXPECT_NE(CaretOf(d, "name"), nullptr);
  d.StepSeconds(0.6f);
  EXPECT_EQ(CaretOf(d, "name"), nullptr);
  for (int i = 0; i < 2; ++i) {
    d.engine().Push(InputEvent::Key(KeyCode::Backspace));
    // The key is released between the presses, so that one frame carries two separate Backspaces
    // and empties the field.
    d.engine().Push(InputEvent::Key(KeyCode::Backspace, false));
  }
  d.Step();
  EXPECT_EQ(field->text(), "");
  caret = CaretOf(d, "name");
  ASSERT_NE(caret, nullptr);
  EXPECT_NEAR(caret->position.x, textTop.x, 1.5f);
  ASSERT_TRUE(d.engine().textInputCaret());
  EXPECT_FLOAT_EQ(d.engine().textInputCaret()->x, caret->position.x);

  // Unfocused, there is no caret; the panel opened again gives the field the keyboard again.
  d.TapAt({10, 10});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(CaretOf(d, "name"), nullptr);
  EXPECT_FALSE(d.engine().textInputCaret());
  // The panel is closed first, so that opening it again below has to take the focus away from
  // another field, and does so without a Step.
  panel->SetActive(false);
  d.Tap("always");
  EXPECT_TRUE(always->isFocused());
  ASSERT_TRUE(d.engine().textInputCaret());
  EXPECT_NEAR(d.engine().textInputCaret()->y, caretBox.y + 600, 3);  // with the field 600 above
  panel->SetActive(true);
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(always->isFocused());
}

}  // namespace
