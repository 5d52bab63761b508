// The shared list parts on their own: the two sort orders and the four scroll views.
#include <gtest/gtest.h>

#include "platform/engine/all.h"
#include "scenekit/menu_layout.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"

namespace {

using engine::Vector2;

// id, name, then column 16 holds the display number (empty cells in between).
std::vector<std::string> Row(int id, int display) {
  std::vector<std::string> row(17);
  row[0] = std::to_string(id);
  row[1] = "item" + std::to_string(id);
  row[16] = std::to_string(display);
  return row;
}

std::vector<std::string> Ids(const TableRows& rows) {
  std::vector<std::string> ids;
  for (const auto& r : rows)
    ids.push_back(r.empty() ? "-" : r[0]);
  return ids;
}

// Display numbers 3, 1, 4, 2 differ from the ids 1 to 4, so id order can't pass for catalogue
// order.
const TableRows kTable = {{"id"}, Row(1, 3), Row(2, 1), Row(3, 4), Row(4, 2)};

TEST(SortRows, CatalogueOrderFollowsTheDisplayNumbers) {
  // Each row lands at the index of its display number: id 2 at 1, id 4 at 2, id 1 at 3, id 3 at 4.
  // Place 0 comes back empty, without the header's cell.
  EXPECT_EQ(Ids(menu_list::SortRows(kTable, {}, menu_list::kCatalogue)),
            (std::vector<std::string>{"-", "2", "4", "1", "3"}));
  // A display number that no row carries leaves its place empty.
  TableRows gap = {{"id"}, Row(1, 1), Row(2, 3)};
  // The result keeps the table's three places, so id 2 with display number 3 has none and is left
  // out.
  EXPECT_EQ(Ids(menu_list::SortRows(gap, {}, menu_list::kCatalogue)),
            (std::vector<std::string>{"-", "1", "-"}));
}

TEST(SortRows, NewestFirstPutsTheListedIdsFirstThenTheRestInTableOrder) {
  EXPECT_EQ(Ids(menu_list::SortRows(kTable, {3, 1}, menu_list::kNewest)),
            (std::vector<std::string>{"-", "3", "1", "2", "4"}));
  EXPECT_EQ(Ids(menu_list::SortRows(kTable, {}, menu_list::kNewest)),
            (std::vector<std::string>{"-", "1", "2", "3", "4"}));
  // An id listed twice keeps its first place only; ids outside the table place nothing.
  EXPECT_EQ(Ids(menu_list::SortRows(kTable, {4, 0, 2, 4, 2147483647, 2, -2147483648}, menu_list::kNewest)),
            (std::vector<std::string>{"-", "4", "2", "1", "3"}));
}

// A list of each view class over a grid of 248-pixel pages, in one scene.
class ScrollViewTest : public testing_support::FreshStateTest {
 protected:
  ScrollViewTest() {
    driver.LoadScene("views", [this](engine::Scene&) {
      engine::GameObject::Create("startscript");
      engine::Transform* root = &ui_kit::MakeCanvas("Canvas")->transform();
      contents[0] = menu_layout::MakeList<PageScrollRect>(root, {270, 1400, 500, 800});
      contents[1] = menu_layout::MakeList<ItemPageScrollRect>(root, {810, 1400, 500, 800});
      contents[2] = menu_layout::MakeList<ItemPageScrollRect2>(root, {270, 500, 500, 800});
      contents[3] = menu_layout::MakeList<shopPageScrollRect>(root, {810, 500, 500, 800});
      for (engine::GameObject* c : contents) {  // a long list without rows
        // The fitter would otherwise size the height to the rows, of which there are none, and
        // undo the 3000 set next; without that height there would be nothing to scroll.
        c->GetComponent<engine::ContentSizeFitter>()->fitVertical = false;
        c->rectTransform()->sizeDelta.y = 3000;
      }
    });
    for (int i = 0; i < 4; ++i)
      views[i] = contents[i]->transform().parent()->gameObject()->GetComponent<MenuScrollRect>();
  }
  testing_support::GameDriver driver;
  engine::GameObject* contents[4] = {};
  MenuScrollRect* views[4] = {};
};

// Corners 0 and 2 lie diagonally opposite, so their mean is the centre. It is turned into screen
// units for the driver's pointer calls.
Vector2 CentreOf(engine::GameObject* view) {
  engine::Vector3 corners[4];
  view->rectTransform()->GetWorldCorners(corners);
  auto* canvas = view->GetComponentInParent<engine::Canvas>();
  return canvas->CanvasToScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
}

TEST_F(ScrollViewTest, EachClassRaisesItsOwnFlagWhileDraggedAndTheDressUpViewNever) {
  bool* flags[4] = {&PageScrollRect::Kisekae_drag, &ItemPageScrollRect::Item_drag,
                    &ItemPageScrollRect2::Item_drag, &shopPageScrollRect::Shop_drag};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(views[i]->pageWidth, 248);
    Vector2 p = CentreOf(views[i]->gameObject());
    driver.PressAt(p);
    driver.MoveTo(p + Vector2{0, 100});
    // While view i is held, only its own flag may be up; for i = 0 the i != 0 part makes all four
    // expected false.
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(*flags[j], j == i && i != 0) << "dragging view " << i << ", flag " << j;
    driver.ReleaseAt(p + Vector2{0, 150});
    EXPECT_FALSE(*flags[i]);
  }
}

TEST_F(ScrollViewTest, ADragEndStopsTheListAndSnapsItsSidewaysOffsetWithThePageRounded) {
  // x is the sideways offset at release. In view 2, 94 gives (94 + 30) / 248 = 0.5 and page 0, and
  // 342 gives 372 / 248 = 1.5 and page 2. View 0 adds nothing, so 124 / 248 is already the 0.5
  // case.
  struct Case {
    int view;
    float x;
    int page;
  };
  // (x ± 30) / 248 in the list views, x / 248 in the dress-up view; halves go to the even page.
  const Case cases[] = {{2, 94, 0},  {2, 342, 2}, {2, 200, 1}, {2, -94, 0},  {2, -342, -2},
                        {3, 342, 2}, {0, 124, 0}, {0, 372, 2}, {0, -200, -1}};
  for (Case c : cases) {
    engine::RectTransform* content = contents[c.view]->rectTransform();
    Vector2 p = CentreOf(views[c.view]->gameObject());
    driver.PressAt(p);
    content->anchoredPosition.x = c.x;
    driver.MoveTo(p + Vector2{0, 100});
    // Written again because the drag has moved the content, and the release must find exactly c.x.
    content->anchoredPosition.x = c.x;
    driver.ReleaseAt(p + Vector2{0, 200});
    EXPECT_EQ(views[c.view]->prevPageIndex, c.page) << c.view << " at " << c.x;
    // The page is only recorded: the content returns to 0 even when the page is 2.
    EXPECT_EQ(content->anchoredPosition.x, 0);
    const float y = content->anchoredPosition.y;
    EXPECT_FLOAT_EQ(y, 100);  // the vertical place stays
    driver.Step(3);
    EXPECT_EQ(content->anchoredPosition.y, y) << "no gliding after the finger leaves";
    // Cases share the views, so the 100 left in y would add to the next drag.
    content->anchoredPosition = {0, 0};
  }
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderThePointerAndEndsAsADragEnds) {
  bool* flags[4] = {&PageScrollRect::Kisekae_drag, &ItemPageScrollRect::Item_drag,
                    &ItemPageScrollRect2::Item_drag, &shopPageScrollRect::Shop_drag};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* content = contents[i]->rectTransform();
    content->anchoredPosition = {40, 0};                   // a sideways offset, which a drag end snaps back
    driver.WheelAt(CentreOf(views[i]->gameObject()), -2);  // two notches down the page
    // Two notches move 320, so one is 160.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 320) << "view " << i;
    EXPECT_EQ(content->anchoredPosition.x, 0) << "view " << i;
    for (int j = 0; j < 4; ++j) {
      EXPECT_FALSE(*flags[j]) << "view " << i << ", flag " << j;
      if (j != i) {
        EXPECT_EQ(contents[j]->rectTransform()->anchoredPosition.y, 0) << "view " << j;
      }
    }
    driver.Step(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 320) << "no gliding after the wheel stops";
    // Scrolling back leaves this list at 0, which the checks on the other views and the last loop
    // count on.
    driver.WheelAt(CentreOf(views[i]->gameObject()), 2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "view " << i;
  }
  driver.WheelAt({540, 960}, -2);  // between the lists
  for (engine::GameObject* c : contents)
    EXPECT_EQ(c->rectTransform()->anchoredPosition.y, 0);
}

}  // namespace
