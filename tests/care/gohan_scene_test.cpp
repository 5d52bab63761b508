// The feeding menu, run headless: the list under each tab, the tap rule, the selection and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "care/gohan_start.h"
#include "model/item_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "tests/care/care_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class GohanSceneTest : public care_test::CareTest {
 protected:
  // Opens the menu with these owned counts by food id (the rest of the table owned 0).
  void Open(std::vector<std::pair<int, int>> owned) {
    std::vector<int> counts(34, 0);
    for (auto [id, n] : owned)
      counts[id] = n;
    SaveData::SetList(save_keys::gohan_number, counts);
    driver.LoadScene("GohanScene");
    driver.Step();
  }
  // Owns two of every food, so the list is longer than its view and can scroll.
  void OpenFull() {
    std::vector<std::pair<int, int>> all;
    for (int id = 1; id <= 33; ++id)
      all.push_back({id, 2});
    Open(all);
  }
  int IdOf(const std::string& row) { return GameObject::FindOrThrow(row).GetComponent<ItemData>()->id; }
  std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const std::string& name : RowNames())
      ids.push_back(IdOf(name));
    return ids;
  }
  engine::RectTransform& Content() { return *GameObject::FindOrThrow("Contentinn").rectTransform(); }
  void TapRowAndWait(const std::string& row) {
    driver.Tap(row);
    driver.StepSeconds(0.3f);
  }
  // Taps a tab and lets the grid place the new rows.
  void ShowTab(std::string_view tab) {
    driver.ClickButton(tab);
    driver.Step();
  }
  bool HandedOver() { return SaveData::ContainsKey(save_keys::main_gohan_flug); }
};

TEST_F(GohanSceneTest, EachTabListsTheOwnedFoodsOfItsElementInTableOrder) {
  // 3 yakiimo (fire), 5 tougarasi (fire, none owned), 7 ringo (forest), 8 yakiguri (fire), 1 pan (light)
  Open({{3, 2}, {5, 0}, {7, 1}, {8, 1}, {1, 4}});
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"items (1)", "items (2)", "items (3)", "items (4)"}));
  EXPECT_EQ(ListedIds(), (std::vector<int>{1, 3, 7, 8}));
  EXPECT_EQ(driver.TextOf("items (1)/value"), "×4");
  EXPECT_EQ(driver.TextOf("items (3)/value"), "×1");
  auto* icon = GameObject::FindOrThrow("items (2)/icon").GetComponent<engine::Image>();
  ASSERT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite->path, "gohan/yakiimo");

  const std::vector<std::pair<std::string, std::vector<int>>> tabs = {
      {"火", {3, 8}}, {"森", {7}}, {"光", {1}}, {"水", {}}, {"すべて", {1, 3, 7, 8}}};
  for (const auto& [tab, ids] : tabs) {
    ShowTab(tab);
    EXPECT_EQ(ListedIds(), ids) << tab;
    EXPECT_EQ(GameObject::FindOrThrow(tab).GetComponent<engine::Image>()->color,
              (engine::Color{0.7f, 1, 0.9f, 1}))
        << tab;
    EXPECT_EQ(GameObject::FindOrThrow("闇").GetComponent<engine::Image>()->color, engine::Color::white())
        << tab;
  }
}

TEST_F(GohanSceneTest, NoFoodOwnedShowsAnEmptyListUnderEveryTab) {
  Open({});
  for (std::string_view tab : GohanStart::kTabs) {
    ShowTab(tab);
    EXPECT_TRUE(RowNames().empty()) << tab;
  }
}

TEST_F(GohanSceneTest, FirstTapShowsTheDetailsAndSelectsSecondTapHandsTheFoodOver) {
  Open({{2, 1}, {7, 3}});  // itigo, ringo
  TapRowAndWait("items (1)");
  EXPECT_EQ(driver.TextOf("itemtitle"), "いちご");
  EXPECT_EQ(driver.TextOf("setumei"), "草原でみつけた、あまずっぱいいちご。\nひとくちで幸せな気分。");
  const std::vector<std::string> gains = {"火：0", "空：0", "森：3", "水：0", "闇：0", "光：1"};
  const char* paths[] = {"fire", "sky", "forest", "water", "dark", "light"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(driver.TextOf(std::string("setumei_w/gohanjousyou/") + paths[i]), gains[i]);
  EXPECT_EQ(AlphaOf("items (1)"), 1);
  EXPECT_FLOAT_EQ(AlphaOf("items (2)"), menu_list::kDimmedRow.a);
  EXPECT_FALSE(HandedOver());
  EXPECT_EQ(driver.sceneName(), "GohanScene");

  // A tap on another food moves the selection there.
  TapRowAndWait("items (2)");
  EXPECT_EQ(driver.TextOf("itemtitle"), "りんご");
  EXPECT_FLOAT_EQ(AlphaOf("items (1)"), menu_list::kDimmedRow.a);
  EXPECT_EQ(AlphaOf("items (2)"), 1);
  EXPECT_FALSE(HandedOver());

  TapRowAndWait("items (2)");
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_EQ(SaveData::GetInt(save_keys::gohan_reflection, -1), 0);
  EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_flug, -1), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_id, -1), 7);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {})[7], 3);  // the home scene takes it
}

TEST_F(GohanSceneTest, ATabChangeClearsTheSelectionButKeepsTheDetails) {
  Open({{3, 1}, {8, 1}});
  TapRowAndWait("items (1)");
  ShowTab("火");
  EXPECT_EQ(driver.TextOf("itemtitle"), "やきいも");
  TapRowAndWait("items (1)");
  EXPECT_FALSE(HandedOver());
  EXPECT_EQ(AlphaOf("items (1)"), 1);
}

TEST_F(GohanSceneTest, TheListMovingBetweenPressAndReleaseIsNoTap) {
  OpenFull();
  Vector2 p = driver.ScreenPointOf("items (5)");
  driver.PressAt(p);
  Content().anchoredPosition.y += 0.5f;
  driver.ReleaseAt(p);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("itemtitle"), "");
  EXPECT_FLOAT_EQ(AlphaOf("items (5)"), menu_list::kDimmedRow.a);
}

TEST_F(GohanSceneTest, AReleaseThatEndsADragIsNoTapEvenBackOnTheSameRowAndPlace) {
  OpenFull();
  Vector2 p = driver.ScreenPointOf("items (5)");
  driver.PressAt(p);
  driver.MoveTo(p + Vector2{0, 120});
  EXPECT_TRUE(ItemPageScrollRect2::Item_drag);
  driver.MoveTo(p);
  driver.ReleaseAt(p);
  EXPECT_FALSE(ItemPageScrollRect2::Item_drag);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("itemtitle"), "");
}

TEST_F(GohanSceneTest, ARaisedFlagOfItsOwnViewClassBlocksTaps) {
  OpenFull();
  shopPageScrollRect::Shop_drag = true;  // another class's flag is not read here
  TapRowAndWait("items (1)");
  EXPECT_EQ(driver.TextOf("itemtitle"), "ふんわりパン");

  ItemPageScrollRect2::Item_drag = true;  // left up by a scene that ended during a drag
  TapRowAndWait("items (2)");
  EXPECT_EQ(driver.TextOf("itemtitle"), "ふんわりパン");
  EXPECT_FLOAT_EQ(AlphaOf("items (2)"), menu_list::kDimmedRow.a);
}

TEST_F(GohanSceneTest, AFastLeftwardSwipeEndingOnARowIsNoTap) {
  OpenFull();
  struct Case {
    float dx;
    bool tap;
  };
  // The release frame's motion times 0.1 must stay above -10.
  for (Case c : {Case{-150, false}, Case{-100, false}, Case{-60, true}, Case{150, true}}) {
    ShowTab("すべて");
    Vector2 p = driver.ScreenPointOf("items (6)");
    driver.PressAt(p);
    driver.ReleaseAt(p + Vector2{c.dx, 0});
    driver.StepSeconds(0.3f);
    EXPECT_EQ(AlphaOf("items (6)") == 1, c.tap) << c.dx;
  }
}

TEST_F(GohanSceneTest, AClickFarFromTheLastPressIsATap) {
  OpenFull();
  const Vector2 p = driver.ScreenPointOf("items (6)");
  driver.TapAt(p + Vector2{400, 0});  // the pointer was last down far to the right
  // A mouse click can bring its press and release in one frame: the jump to the press is no swipe.
  driver.engine().Push(engine::InputEvent::PointerDown(0, p));
  driver.engine().Push(engine::InputEvent::PointerUp(0, p));
  driver.Step();
  driver.StepSeconds(0.3f);
  EXPECT_EQ(AlphaOf("items (6)"), 1);
}

TEST_F(GohanSceneTest, TheWheelScrollsTheListAndARowPressedMeanwhileTakesNoTap) {
  OpenFull();
  const Vector2 p = driver.ScreenPointOf("items (5)");
  driver.PressAt(p);
  driver.WheelAt(p, -1);
  EXPECT_GT(Content().anchoredPosition.y, 0);
  EXPECT_FALSE(ItemPageScrollRect2::Item_drag);
  driver.ReleaseAt(p);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("itemtitle"), "");
}

TEST_F(GohanSceneTest, ScrollButtonsStepAndStayWithinTheList) {
  OpenFull();
  engine::RectTransform& content = Content();
  const float h = content.size().y;
  ASSERT_GT(h, 1000);
  content.SetLocalPosition({0, 100, 0});
  driver.InvokeButton("ue");
  EXPECT_EQ(content.localPosition().y, 0);
  driver.InvokeButton("sita");
  EXPECT_EQ(content.localPosition().y, list_geometry::kScrollStep);
  for (int i = 0; i < 20; ++i)
    driver.InvokeButton("sita");
  EXPECT_EQ(content.localPosition().y, h - list_geometry::kScrollBottom);
}

TEST_F(GohanSceneTest, TheBackKeyLeavesWithoutHandingOver) {
  Open({{2, 1}});
  TapRowAndWait("items (1)");
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_FALSE(HandedOver());
}

// The back button pressed while a chosen food still waits its 0.2 s: the menu is left without handing the
// food over, however soon after the choice the press came.
TEST_F(GohanSceneTest, TheBackButtonPressedInsideTheChoicesMomentHandsNothingOver) {
  for (const float after : {0.05f, 0.15f}) {
    SCOPED_TRACE(after);
    SaveData::Remove(save_keys::main_gohan_flug);
    Open({{2, 1}});
    TapRowAndWait("items (1)");
    driver.Tap("items (1)");  // chosen: handed over 0.2 s later
    driver.StepSeconds(after);
    driver.Tap("modoru");
    driver.StepSeconds(0.3f);
    EXPECT_EQ(driver.sceneName(), "MainScene");
    EXPECT_FALSE(HandedOver());
  }
}

// A food table damaged on disk: a row cut short, one whose id is no number or names another row, a text
// cut off inside its last row. Those rows are left out with one log line; every other food is listed and
// can be served.
TEST_F(GohanSceneTest, AFoodTableWithRowsItCannotReadListsTheRest) {
  const std::string table = engine::Resources::LoadTextOrThrow("database/gohan_db");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < table.size(); at = end + 1) {
    end = table.find('\n', at);
    if (end == std::string::npos) end = table.size();
    lines.push_back(table.substr(at, end - at));
  }
  auto with = [&](std::size_t row, const std::string& line) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
      text += (i == row ? line : lines[i]) + "\n";
    return text;
  };
  const std::string last = lines.back().substr(0, lines.back().find(','));  // the id of the last food
  const struct {
    std::string text;
    int leftOut;  // the food left out of the list
  } cases[] = {
      {with(2, "2,いちご,itigo"), 2},
      {with(2, "abc" + lines[2].substr(1)), 2},
      {with(2, "3" + lines[2].substr(1)), 2},
      {table.substr(0, table.rfind(',')), std::stoi(last)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftOut);
    const auto root = TablesWith("gohan_db", c.text);
    driver.ClearLog();
    Open({{1, 1}, {2, 1}, {std::stoi(last), 1}});
    std::vector<int> listed = {1, 2, std::stoi(last)};
    listed.erase(std::find(listed.begin(), listed.end(), c.leftOut));
    EXPECT_EQ(ListedIds(), listed);
    ShowTab("森");
    ShowTab("すべて");
    EXPECT_EQ(driver.Logged("gohan_db"), 1);
    EXPECT_TRUE(driver.Errors().empty());
    TapRowAndWait("items (1)");
    TapRowAndWait("items (1)");
    EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_id, 0), 1);
    SaveData::Clear();
  }
  engine::Resources::ClearCache();
}

}  // namespace
