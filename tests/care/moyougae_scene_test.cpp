// The room editor, run headless: placing and its limit, the numbering of the placed objects, the bubble's
// order buttons, reset, wallpapers, saving the room and the favourites, their tiles and screenshots.
#include <gtest/gtest.h>

#include <fstream>

#include "care/moyougae_start.h"
#include "care/room_screenshot.h"
#include "model/data_folder.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/images.h"
#include "tests/care/care_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/png_files.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

class MoyougaeSceneTest : public care_test::CareTest {
 protected:
  MoyougaeSceneTest() {
    for (int s = 0; s <= 10; ++s) {
      std::error_code ec;
      fs::remove_all(room_screenshot::Path(s), ec);
    }
    SaveData::SetInt(save_keys::moyougaestart, 1);
  }
  // Owned interiors by id (the rest of the table 0), newest first in the given order.
  void OwnInteriors(std::vector<std::pair<int, int>> owned, std::vector<int> newest = {}) {
    std::vector<int> counts(33, 0);
    for (auto [id, n] : owned)
      counts[id] = n;
    SaveData::SetList(save_keys::interior_number, counts);
    SaveData::SetList(save_keys::sintyaku_interior, newest);
  }
  // A saved layout of objects with these ids, object k at (k, 0, 0).
  void SaveLayout(int slot, const std::vector<int>& ids, const std::string& wallpaper = "haikei2") {
    const TableRows table = DataBase().Interior_list();
    std::vector<std::string> names;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      SaveData::SetList<float>(save_keys::interior(slot, static_cast<int>(k)),
                               {static_cast<float>(k) * 0.01f, 0, 0, 1, 1, 1, static_cast<float>(ids[k]),
                                static_cast<float>(k) - 150, 0, 0, 0, 0});
      names.push_back(ids[k] >= 1 && ids[k] < static_cast<int>(table.size()) ? table[ids[k]][2] : "x");
    }
    SaveData::SetList(save_keys::interior_name_list(slot), names);
    SaveData::SetString(save_keys::kabegami(slot), wallpaper);
  }
  void Open() {
    driver.LoadScene("MoyougaeScene");
    driver.Step();
  }
  MoyougaeStart& Start() { return *GameObject::FindOrThrow("startscript").GetComponent<MoyougaeStart>(); }
  std::vector<GameObject*> Room() {
    std::vector<GameObject*> room;
    for (engine::Transform* t : GameObject::FindOrThrow("interiors").transform().children())
      if (!t->gameObject()->destroyed()) room.push_back(t->gameObject());
    return room;
  }
  std::vector<int> RoomIds() {
    std::vector<int> ids;
    for (GameObject* o : Room())
      ids.push_back(o->GetComponent<ItemData>()->id);
    return ids;
  }
  // Names and orders follow the place among the children.
  void ExpectNumbered() {
    int k = 0;
    for (GameObject* o : Room()) {
      EXPECT_EQ(o->name, "i_items (" + std::to_string(k) + ")");
      EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sortingOrder, k - 150);
      ++k;
    }
  }
  std::vector<std::string> PaletteRows() {
    std::vector<std::string> rows;
    for (engine::Transform* t : GameObject::FindOrThrow("Content").transform().children())
      if (!t->gameObject()->destroyed()) rows.push_back(t->gameObject()->name);
    return rows;
  }
  // A press on a palette row and its release, then the selection step's wait.
  void PressRow(const std::string& row) {
    driver.Tap("Content/" + row);
    driver.StepSeconds(0.3f);
  }
  void PlaceFromRow(const std::string& row) {
    PressRow(row);
    PressRow(row);
  }
  std::vector<int> UseCounts() { return SaveData::GetList<int>(save_keys::interior_use_number, {}); }
  std::string WallpaperPath() {
    auto sprite = GameObject::FindOrThrow("haikei").GetComponent<engine::SpriteRenderer>()->sprite;
    return sprite ? sprite->path : "";
  }
  // Opens the bubble of a placed object with a tap on it, once it stands clear of the others; its buttons
  // are then pressed at once, while the tap's punch still runs.
  static constexpr engine::Vector2 kClear{0, -2.5f};
  void TapOpen(GameObject* o) {
    o->transform().SetPosition({kClear.x, kClear.y, 0});
    driver.Step();
    driver.TapWorld(kClear);
    ASSERT_EQ(Start().Move_o, o);
    ASSERT_TRUE(Start().fukidasi->activeSelf());
  }
  GameObject& Alert() {
    return *GameObject::FindOrThrow("Canvas3").transform().FindOrThrow("alert").gameObject();
  }
  std::string AlertText(const char* child) {
    return Alert().transform().FindOrThrow(child).gameObject()->GetComponent<engine::Text>()->text;
  }
};

TEST_F(MoyougaeSceneTest, ASecondPressPlacesACopyAtTheCentreOnTopUntilTheRoomHolds100) {
  OwnInteriors({{1, 2}, {2, 200}});
  SaveLayout(0, {});
  Open();
  ASSERT_EQ(PaletteRows(), (std::vector<std::string>{"items (1)", "items (2)"}));
  PressRow("items (1)");
  EXPECT_TRUE(Room().empty());  // the first press selects
  EXPECT_EQ(AlphaOf("Content/items (1)"), 1.f);
  PressRow("items (1)");
  ASSERT_EQ(Room().size(), 1u);
  GameObject* placed = Room()[0];
  EXPECT_EQ(placed->name, "i_items (0)");
  EXPECT_EQ(placed->transform().position(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(placed->GetComponent<engine::SpriteRenderer>()->sortingOrder, -150);
  EXPECT_NE(placed->GetComponent<engine::PolygonCollider2D>(), nullptr);
  EXPECT_EQ(Start().Moving_o, placed);
  EXPECT_EQ(Start().use_list[1], 1);
  EXPECT_EQ(driver.TextOf("Content/items (1)/value"), "×1");
  // The last copy placed: its row leaves the palette.
  PlaceFromRow("items (1)");
  EXPECT_EQ(PaletteRows(), (std::vector<std::string>{"items (1)"}));
  EXPECT_EQ(driver.TextOf("Content/items (1)/value"), "×200");

  for (int already : {99, 100}) {
    SCOPED_TRACE(already);
    SaveLayout(0, std::vector<int>(already, 2));
    Open();
    PlaceFromRow("items (1)");
    if (already == 99) {
      ASSERT_EQ(Room().size(), 100u);
      EXPECT_EQ(Room()[99]->name, "i_items (99)");
      EXPECT_EQ(Room()[99]->GetComponent<engine::SpriteRenderer>()->sortingOrder, -51);
      EXPECT_FALSE(Alert().activeSelf());
    } else {
      EXPECT_EQ(Room().size(), 100u);
      EXPECT_TRUE(Alert().activeSelf());
      EXPECT_EQ(AlertText("okonly"), "インテリアの配置上限は\n100個までです");
      EXPECT_TRUE(driver.Shown("alert/okonly"));
      EXPECT_EQ(Start().use_list[2], 0);
    }
  }
}

// Each case opens the bubble with a tap on one object of four and presses one of its buttons.
TEST_F(MoyougaeSceneTest, TheBubbleButtonsReorderAndRenumber) {
  const struct {
    const char* what;
    const char* button;
    int target;  // place of the tapped object among the children
    std::vector<int> ids;
  } cases[] = {
      {"1up in the middle", "1up", 1, {1, 3, 2, 4}},
      {"1up at the top", "1up", 3, {1, 2, 3, 4}},
      {"1down in the middle", "1down", 2, {1, 3, 2, 4}},
      {"1down at the bottom", "1down", 0, {1, 2, 3, 4}},
      {"allup", "allup", 1, {1, 3, 4, 2}},
      {"alldown", "alldown", 2, {3, 1, 2, 4}},
      {"remove the first", "elase", 0, {2, 3, 4}},
      {"remove in the middle", "elase", 2, {1, 2, 4}},
      {"remove the last", "elase", 3, {1, 2, 3}},
  };
  OwnInteriors({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 1, 1, 1, 1});
    SaveLayout(0, {1, 2, 3, 4});
    Open();
    TapOpen(Room()[c.target]);
    driver.ClickButton(std::string("o_fukidasi/") + c.button);
    EXPECT_EQ(RoomIds(), c.ids);
    ExpectNumbered();
    EXPECT_FALSE(Start().fukidasi->activeSelf());
    // A save in the same frame writes what the room shows.
    Start().Save_Interior(0);
    const auto names = SaveData::GetList<std::string>(save_keys::interior_name_list(0), {});
    ASSERT_EQ(names.size(), c.ids.size());
    for (std::size_t k = 0; k < c.ids.size(); ++k) {
      const auto r = SaveData::GetList<float>(save_keys::interior(0, static_cast<int>(k)), {});
      ASSERT_EQ(r.size(), 12u);
      EXPECT_EQ(r[6], static_cast<float>(c.ids[k]));
      EXPECT_EQ(r[7], static_cast<float>(k) - 150);
    }
    const int removed = c.ids.size() < 4 ? 1 : 0;
    EXPECT_EQ(UseCounts()[1] + UseCounts()[2] + UseCounts()[3] + UseCounts()[4], 4 - removed);
    driver.Step();
  }
}

TEST_F(MoyougaeSceneTest, MirrorAndLockAreSavedWithTheRecord) {
  OwnInteriors({{5, 1}});
  SaveLayout(0, {5});
  Open();
  GameObject* o = Room()[0];
  o->transform().SetEulerAngles({0, 0, 30});
  TapOpen(o);
  driver.ClickButton("o_fukidasi/hanten");
  EXPECT_FALSE(Start().fukidasi->activeSelf());
  TapOpen(o);
  driver.ClickButton("o_fukidasi/hanten/kotei");
  EXPECT_FALSE(Start().fukidasi->activeSelf());
  Start().Save_Interior(0);
  const auto r = SaveData::GetList<float>(save_keys::interior(0, 0), {});
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ((std::vector<float>{r[0], r[1], r[3], r[6], r[11]}), (std::vector<float>{0, kClear.y, -1, 5, 1}));
  EXPECT_NEAR(r[10], 30, 1e-3);
}

TEST_F(MoyougaeSceneTest, AnOpenBubbleStaysPutWhenTheNextReleaseIsNoTap) {
  OwnInteriors({{5, 1}});
  SaveLayout(0, {5});
  Open();
  GameObject* o = Room()[0];
  o->transform().SetPosition({1, -2, 0});
  driver.Step();
  driver.TapWorld({1, -2});
  ASSERT_TRUE(Start().fukidasi->activeSelf());
  const engine::Vector3 placed = Start().fukidasi->transform().position();
  // Pressed, then moved further than a tap allows before the release.
  driver.PressWorld({1, -2});
  o->transform().SetPosition({1.5f, -2, 0});
  driver.ReleaseWorld({1.5f, -2});
  EXPECT_TRUE(Start().fukidasi->activeSelf());
  EXPECT_EQ(Start().fukidasi->transform().position(), placed);
}

TEST_F(MoyougaeSceneTest, TheBubbleOfAnObjectAtAScreenEdgeStaysAMarginInsideTheScreen) {
  OwnInteriors({{6, 1}});  // the lamp
  SaveLayout(0, {6});
  Open();
  GameObject* lamp = Room()[0];
  const engine::Rect screen{0, 0, 1080, 1920};
  for (engine::Vector2 at :
       {engine::Vector2{2.6f, -2}, engine::Vector2{-2.6f, 2}, engine::Vector2{2.6f, 4.6f}}) {
    lamp->transform().SetPosition({at.x, at.y, 0});
    driver.Step();
    driver.TapWorld(at);
    ASSERT_TRUE(Start().fukidasi->activeSelf()) << at.x << ", " << at.y;
    driver.StepSeconds(0.35f);
    const auto frame = driver.DrawnBoxes("fukidasi");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(testing_support::Inside(frame[0], screen, 20)) << at.x << ", " << at.y;
    driver.TapWorld(at);  // closes it
  }
}

TEST_F(MoyougaeSceneTest, ResetEmptiesTheRoomKeepsTheWallpaperAndSavesNothing) {
  OwnInteriors({{1, 3}, {2, 1}});
  SaveLayout(0, {1, 1, 2});
  SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 2, 1});
  Open();
  EXPECT_EQ(PaletteRows().size(), 1u);  // one id 1 left, no id 2
  Start().alert->SetActive(true);
  Start().Reset_Item();
  driver.Step();
  EXPECT_TRUE(Room().empty());
  EXPECT_FALSE(Start().alert->activeSelf());
  EXPECT_EQ(WallpaperPath(), "kabegami/haikei2");
  EXPECT_EQ((std::vector<int>{Start().use_list[1], Start().use_list[2]}), (std::vector<int>{0, 0}));
  EXPECT_EQ(PaletteRows().size(), 2u);
  EXPECT_EQ(UseCounts(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {}).size(), 3u);
}

// The save, the reset or the display button pressed while a confirmed row still waits its 0.2 s: the copy is
// in the room first, so the save holds it, the reset clears it, and hiding the palette does not lose it.
TEST_F(MoyougaeSceneTest, ASaveOrResetPressedWhileACopyIsOnItsWayActsOnThatCopy) {
  const struct {
    const char* what;
    std::vector<const char*> buttons;
    std::size_t room, stored;  // objects in the room and in the file
    int used, usedInFile;
    const char* alert;
  } cases[] = {
      {"save", {"ui_item/hozon"}, 1, 1, 1, 1, "保存しました！"},
      {"reset", {"ui_item/reset", "alert/reset_a/hai"}, 0, 0, 0, 0, nullptr},
      {"hiding the controls", {"hyouji"}, 1, 0, 1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnInteriors({{1, 2}});
    SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 0});
    SaveLayout(0, {});
    SaveData::Save();
    Open();
    PressRow("items (1)");
    driver.Tap("Content/items (1)");  // confirmed: the copy is due 0.2 s later
    for (const char* button : c.buttons)
      driver.ClickButton(button);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(Room().size(), c.room);
    EXPECT_EQ(Start().use_list[1], c.used);
    if (c.alert) {
      EXPECT_EQ(AlertText("okonly"), c.alert);
    }
    SaveData::Unload();  // what the file holds
    EXPECT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {}).size(), c.stored);
    EXPECT_EQ(UseCounts()[1], c.usedInFile);
  }
}

TEST_F(MoyougaeSceneTest, AWallpaperRowActsOnThePressItselfAndStaysInThePalette) {
  std::vector<int> owned(11, 0);
  owned[3] = 1;
  SaveData::SetList(save_keys::kabegami_number, owned);
  SaveLayout(0, {}, "haikei1");
  Open();
  driver.ClickButton("かべがみ");
  driver.Step();
  ASSERT_EQ(PaletteRows(), (std::vector<std::string>{"items (1)"}));
  EXPECT_EQ(driver.TextOf("Content/items (1)/value"), "×1");
  const std::string name = DataBase().Kabegami_list()[3][2];
  driver.PressAt(driver.ScreenPointOf("Content/items (1)"));  // no release: a press that begins a scroll
  EXPECT_EQ(WallpaperPath(), "kabegami/" + name);
  EXPECT_EQ(Start().kabegami, name);
  driver.ReleaseAt(driver.ScreenPointOf("Content/items (1)"));
  driver.StepSeconds(0.3f);
  EXPECT_EQ(PaletteRows(), (std::vector<std::string>{"items (1)"}));
  EXPECT_EQ(SaveData::GetString(save_keys::kabegami(0), ""), "haikei1");  // nothing saved
  EXPECT_EQ(GameObject::FindOrThrow("かべがみ").GetComponent<engine::Image>()->color,
            (engine::Color{0.7f, 1, 0.9f, 1}));
}

TEST_F(MoyougaeSceneTest, OnlyTheRoomsSaveWritesTheUseCounts) {
  for (int slot : {0, 3}) {
    SCOPED_TRACE(slot);
    OwnInteriors({{1, 2}});
    SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 0});
    SaveLayout(0, {});
    SaveLayout(3, {1, 1, 1, 1}, "haikei3");
    Open();
    PlaceFromRow("items (1)");
    if (slot == 0) {
      Start().Save_Interior(0);
    } else {
      Start().fav_id = slot;
      Start().Save_Interior(-1);
    }
    EXPECT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(slot), {}).size(), 1u);
    EXPECT_EQ(SaveData::GetString(save_keys::kabegami(slot), "?"), "haikei2");  // the room's
    EXPECT_EQ(UseCounts()[1], slot == 0 ? 1 : 0);
    driver.Step(2);
    EXPECT_TRUE(fs::exists(room_screenshot::Path(slot)));
    EXPECT_EQ(AlertText("okonly"), "保存しました！");
  }
}

TEST_F(MoyougaeSceneTest, LoadingAFavouriteReplacesTheRoomButOnlyASaveKeepsIt) {
  OwnInteriors({{1, 1}, {2, 5}});
  SaveLayout(0, {2, 2}, "haikei1");
  SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 0, 2});
  // Favourite 4 uses three copies of id 1, of which only one is owned; 99 is no interior.
  SaveLayout(4, {1, 2, 1, 99, 1}, "haikei4");
  Open();
  Start().fav_id = 4;
  Start().Attach_Fav();
  driver.Step();
  EXPECT_EQ(RoomIds(), (std::vector<int>{1, 2, 1, 1}));
  ExpectNumbered();
  EXPECT_EQ(WallpaperPath(), "kabegami/haikei4");
  EXPECT_EQ((std::vector<int>{Start().use_list[1], Start().use_list[2]}), (std::vector<int>{3, 1}));
  EXPECT_EQ(PaletteRows().size(), 1u);  // none of id 1 left, four of id 2
  EXPECT_EQ(driver.TextOf("Content/items (1)/value"), "×4");
  EXPECT_EQ(AlertText("okonly"), "データを読み込みました！");
  // Leaving without a save keeps the room as saved.
  driver.LoadScene("MainScene");
  EXPECT_EQ(UseCounts(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {}).size(), 2u);
  EXPECT_EQ(SaveData::GetString(save_keys::kabegami(0), ""), "haikei1");

  // A slot never saved loads as an empty room, and a save stores that.
  Open();
  Start().fav_id = 7;
  Start().Attach_Fav();
  driver.Step();
  EXPECT_TRUE(Room().empty());
  EXPECT_EQ(Start().kabegami, "");
  for (int n : Start().use_list)
    EXPECT_EQ(n, 0);
  Start().Save_Interior(0);
  EXPECT_TRUE(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {"x"}).empty());
  EXPECT_EQ(SaveData::GetString(save_keys::kabegami(0), "?"), "");
  EXPECT_EQ(UseCounts()[2], 0);
}

TEST_F(MoyougaeSceneTest, ATileTapAsksBeforeSavingOrLoadingItsSlot) {
  SaveLayout(0, {});
  Open();
  driver.ClickButton("okiniiri");
  ASSERT_TRUE(Start().fav_w->activeSelf());
  EXPECT_EQ(driver.TextOf("fav_text"), "保存する場所を選んでください");
  driver.Tap("favitems (2)");
  ASSERT_TRUE(Alert().activeSelf());
  EXPECT_EQ(Start().fav_id, 3);
  EXPECT_TRUE(driver.Shown("alert/save"));
  EXPECT_FALSE(driver.Shown("alert/read") || driver.Shown("alert/okonly") || driver.Shown("alert/reset_a"));
  EXPECT_EQ(AlertText("save"), "☆3に保存します\n前のデータは上書きされますが\nよろしいですか？");
  // While the alert is open, tiles do nothing.
  driver.Tap("favitems (5)");
  EXPECT_EQ(Start().fav_id, 3);
  Alert().SetActive(false);
  driver.StepSeconds(0.2f);  // the tiles wait a moment after the alert closed

  // The same button closes the panel; the other opens it in load mode.
  driver.ClickButton("okiniiri");
  EXPECT_FALSE(Start().fav_w->activeSelf());
  driver.ClickButton("yobidasi");
  EXPECT_EQ(driver.TextOf("fav_text"), "呼び出すセットを選んでください");
  // A tile that moved sideways between press and release is no tap.
  engine::Vector2 at = driver.ScreenPointOf("favitems (0)");
  driver.PressAt(at);
  GameObject& tile = GameObject::FindOrThrow("favitems (0)");
  tile.transform().SetPosition(tile.transform().position() + engine::Vector3{0.5f, 0, 0});
  driver.ReleaseAt(at);
  EXPECT_FALSE(Alert().activeSelf());
  tile.transform().SetPosition(tile.transform().position() - engine::Vector3{0.5f, 0, 0});
  driver.Tap("favitems (0)");
  EXPECT_TRUE(driver.Shown("alert/read"));
  EXPECT_EQ(AlertText("read"), "☆1のデータを読み込みます\n現在の配置は消去されますが\nよろしいですか？");
}

// A quick double tap on the question's cancel: the second press lands on a tile that the alert covered and
// asks nothing (a question for another slot, taken for the one cancelled, would overwrite it). A moment
// later the tiles answer again.
TEST_F(MoyougaeSceneTest, ADoubleTapOnTheQuestionsCancelAsksNothingOfTheTileBehind) {
  SaveLayout(0, {});
  Open();
  driver.ClickButton("okiniiri");
  driver.Tap("favitems (2)");
  ASSERT_TRUE(driver.Shown("alert/save"));
  const engine::Vector2 cancel = driver.ScreenPointOf("alert/save/iie");
  bool covered = false;
  for (int k = 0; k < MoyougaeStart::kFavourites; ++k) {
    const engine::Rect tile = driver.ScreenRectOf("favitems (" + std::to_string(k) + ")");
    covered = covered || (cancel.x > tile.x && cancel.x < tile.x + tile.width && cancel.y > tile.y &&
                          cancel.y < tile.y + tile.height);
  }
  ASSERT_TRUE(covered) << "a tile lies under the cancel button";
  driver.TapAt(cancel);
  driver.TapAt(cancel);
  EXPECT_FALSE(Alert().activeSelf());
  EXPECT_EQ(Start().fav_id, 3);
  driver.StepSeconds(0.3f);
  driver.Tap("favitems (4)");
  EXPECT_TRUE(driver.Shown("alert/save"));
  EXPECT_EQ(Start().fav_id, 5);
}

TEST_F(MoyougaeSceneTest, TheScreenshotIsTakenWithTheControlsHiddenAndShowsOnItsTile) {
  SaveLayout(0, {});
  Open();
  driver.ClickButton("okiniiri");
  driver.Tap("favitems (1)");
  const int before = driver.render().captures();
  driver.ClickButton("alert/save/hai");  // saves into slot 2 and starts the screenshot this frame
  EXPECT_EQ(driver.render().captures(), before + 1);
  // The captured frame was drawn without the controls, the panel and the alert.
  for (const char* hidden : {"okiniiri", "hyoujitext", "fav_text", "okonly"})
    for (const engine::DrawCommand& c : driver.DrawCommands())
      EXPECT_NE(c.objectName, hidden);
  driver.Step();
  EXPECT_TRUE(Start().ui_item->activeSelf() && Start().hyouji->activeSelf() && Alert().activeSelf());
  EXPECT_FALSE(driver.Shown("alert/save"));
  EXPECT_EQ(AlertText("okonly"), "保存しました！");
  ASSERT_TRUE(fs::exists(room_screenshot::Path(2)));

  Alert().SetActive(false);
  driver.ClickButton("yobidasi");
  auto* icon = GameObject::FindOrThrow("favitems (1)/icon").GetComponent<engine::RawImage>();
  ASSERT_NE(icon->texture, nullptr);
  EXPECT_EQ(icon->texture->width * 1920, icon->texture->height * 1080);
  EXPECT_EQ(GameObject::FindOrThrow("favitems (0)/icon").GetComponent<engine::RawImage>()->texture, nullptr);
}

TEST_F(MoyougaeSceneTest, AScreenshotThatCannotBeReadLeavesTheTileAsItWasAndIsReportedOnce) {
  SaveLayout(0, {});
  Open();
  Start().fav_id = 1;
  Start().Save_Interior(-1);
  driver.Step(2);
  Start().Display_Fav();
  auto* icon = GameObject::FindOrThrow("favitems (0)/icon").GetComponent<engine::RawImage>();
  auto shown = icon->texture;
  ASSERT_NE(shown, nullptr);

  const std::string good = engine::png::EncodePlain(*engine::images::ToTexture(engine::Screen::Capture()));
  driver.ClearLog();
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("not a picture")}) {
    std::ofstream(room_screenshot::Path(1), std::ios::binary | std::ios::trunc) << bad;
    fs::last_write_time(room_screenshot::Path(1), fs::file_time_type::clock::now() + std::chrono::seconds(5));
    Start().Display_Fav();
    Start().Display_Fav();
    EXPECT_EQ(icon->texture, shown);
  }
  int lines = 0;
  for (const std::string& line : driver.LogLines())
    lines += line.find("interior_ss1.PNG") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(MoyougaeSceneTest, ADiskThatRefusesTheScreenshotKeepsTheSaveAndSaysSo) {
  SaveLayout(0, {});
  Open();
  fs::create_directories(room_screenshot::Path(0) / "in_the_way");  // a folder where the file goes
  Start().Save_Interior(0);
  driver.Step(2);
  EXPECT_TRUE(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {"x"}).empty());
  EXPECT_EQ(AlertText("okonly"), "保存しました！\n画像は保存できませんでした");
  EXPECT_TRUE(Start().ui_item->activeSelf());
}

TEST_F(MoyougaeSceneTest, AFavouriteWhoseObjectListCannotBeReadChangesNothingAndSaysSo) {
  OwnInteriors({{1, 2}, {2, 2}});
  SaveLayout(0, {1, 2}, "haikei1");
  SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 1, 1});
  for (const char* text : {"not a list", R"({"target":"isu"})", R"({"target":[1,2]})", "{\"target\":["}) {
    SCOPED_TRACE(text);
    SaveLayout(3, {2}, "haikei3");
    SaveData::SetString(save_keys::interior_name_list(3), text);
    Open();
    driver.ClickButton("yobidasi");
    driver.Tap("favitems (2)");
    driver.ClickButton("alert/read/hai");
    driver.Step();
    EXPECT_EQ(RoomIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(WallpaperPath(), "kabegami/haikei1");
    EXPECT_EQ((std::vector<int>{Start().use_list[1], Start().use_list[2]}), (std::vector<int>{1, 1}));
    EXPECT_TRUE(driver.Drew("データを読み込めませんでした"));
    EXPECT_FALSE(driver.Drew("データを読み込みました"));
    // A room save right after stores the room as it was.
    driver.ClickButton("alert/okonly/ok");
    driver.ClickButton("hozon");
    driver.Step(2);
    EXPECT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {}).size(), 2u);
    EXPECT_EQ((std::vector<int>{UseCounts()[1], UseCounts()[2]}), (std::vector<int>{1, 1}));
  }
}

TEST_F(MoyougaeSceneTest, AMessageIsShownAloneWhateverQuestionWasCancelledBeforeIt) {
  SaveLayout(0, {});
  const struct {
    const char* what;
    std::vector<const char*> open;  // buttons, then the tile to tap (if any)
    const char* tile;
    const char* cancel;
    const char* question;
  } cases[] = {
      {"reset", {"reset"}, nullptr, "alert/reset_a/iie", "ぜんぶ かたづけますか"},
      {"load", {"yobidasi"}, "favitems (0)", "alert/read/iie", "のデータを読み込みます"},
      {"save", {"okiniiri"}, "favitems (0)", "alert/save/iie", "に保存します"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    for (const char* button : c.open)
      driver.ClickButton(button);
    if (c.tile) driver.Tap(c.tile);
    ASSERT_TRUE(driver.Drew(c.question));
    driver.ClickButton(c.cancel);
    driver.ClickButton("hozon");
    driver.Step(2);
    EXPECT_TRUE(driver.Drew("保存しました！"));
    EXPECT_FALSE(driver.Drew(c.question));
  }
}

TEST_F(MoyougaeSceneTest, PicturesFarLargerThanTheScreenAreRefusedBeforeDecoding) {
  SaveLayout(0, {});
  for (int s = 1; s <= 9; ++s)
    std::ofstream(room_screenshot::Path(s), std::ios::binary) << testing_support::PngHeaderOnly(8192, 8192);
  // A picture of the screen's size, put there by hand, still shows.
  engine::Texture screen;
  screen.width = 1080;
  screen.height = 1920;
  screen.channels = 3;
  screen.pixels.assign(1080 * 1920 * 3, 200);
  std::ofstream(room_screenshot::Path(10), std::ios::binary) << engine::png::EncodePlain(screen);
  Open();
  driver.ClearLog();
  driver.ClickButton("yobidasi");
  for (int k = 0; k < 10; ++k) {
    const std::string icon = "favitems (" + std::to_string(k) + ")/icon";
    EXPECT_EQ(GameObject::FindOrThrow(icon).GetComponent<engine::RawImage>()->texture == nullptr, k < 9)
        << icon;
  }
  int refused = 0;
  for (const std::string& line : driver.LogLines())
    refused += line.find("8192 x 8192 pixels is larger than the game ever writes") != std::string::npos;
  EXPECT_EQ(refused, 9);
}

TEST_F(MoyougaeSceneTest, ATileNeverShowsAnotherLayoutThanItsSlotHolds) {
  OwnInteriors({{1, 5}});
  SaveLayout(0, {});
  const fs::path saveFile = PersistentDataFolder() / SaveData::SaveFileName();
  auto saveIntoTwo = [&] {
    driver.ClickButton("okiniiri");
    driver.Tap("favitems (1)");
    driver.ClickButton("alert/save/hai");
    driver.Step();
    const std::string said = AlertText("okonly");
    driver.ClickButton("alert/okonly/ok");
    return said;
  };
  auto tile = [&] {
    driver.ClickButton("yobidasi");
    auto shown = GameObject::FindOrThrow("favitems (1)/icon").GetComponent<engine::RawImage>()->texture;
    driver.ClickButton("yobidasi");
    return shown;
  };
  Open();
  EXPECT_EQ(saveIntoTwo(), "保存しました！");
  ASSERT_NE(tile(), nullptr);

  // The picture is refused (a full disk) and the layout saved: the earlier picture is not shown with it,
  // in this visit or after a restart.
  PlaceFromRow("items (1)");
  ASSERT_EQ(Room().size(), 1u);
  {
    testing_support::FullDisk full(1u << 20);
    EXPECT_EQ(saveIntoTwo(), "保存しました！\n画像は保存できませんでした");
  }
  EXPECT_EQ(tile(), nullptr);
  SaveData::Unload();
  Open();
  ASSERT_EQ(SaveData::GetList<std::string>(save_keys::interior_name_list(2), {}).size(), 1u);
  EXPECT_EQ(tile(), nullptr);

  // The picture is written and the save file is not, as a kill between the two leaves them: the slot still
  // holds the earlier layout (the empty room), which the new picture does not show.
  EXPECT_EQ(saveIntoTwo(), "保存しました！");
  ASSERT_NE(tile(), nullptr);
  PlaceFromRow("items (1)");
  fs::rename(saveFile, saveFile.string() + ".aside");
  fs::create_directories(saveFile / "in_the_way");
  EXPECT_EQ(saveIntoTwo(), "保存できませんでした");
  // Taken back in memory too, so that no later save writes it unseen.
  EXPECT_TRUE(SaveData::GetList<std::string>(save_keys::interior_name_list(2), {"x"}).empty());
  fs::remove_all(saveFile);
  fs::rename(saveFile.string() + ".aside", saveFile);
  SaveData::Unload();
  Open();
  ASSERT_TRUE(SaveData::GetList<std::string>(save_keys::interior_name_list(2), {"x"}).empty());
  EXPECT_EQ(tile(), nullptr);
}

TEST_F(MoyougaeSceneTest, TheHomeMenuOpensTheEditorWithTheSavedRoom) {
  OwnInteriors({{3, 1}});
  SaveLayout(0, {3}, "haikei5");
  SaveData::SetList(save_keys::interior_use_number, std::vector<int>{0, 0, 0, 1});
  SaveData::SetInt(save_keys::moyougaestart, 0);
  Open();
  EXPECT_EQ(RoomIds(), (std::vector<int>{3}));
  EXPECT_EQ(WallpaperPath(), "kabegami/haikei5");
  EXPECT_TRUE(PaletteRows().empty());
  EXPECT_TRUE(Start().StartInfo->activeSelf());
  EXPECT_EQ(SaveData::GetInt(save_keys::moyougaestart, 0), 1);
  EXPECT_EQ(GameObject::FindOrThrow("インテリア").GetComponent<engine::Image>()->color,
            (engine::Color{0.7f, 1, 0.9f, 1}));
}

TEST_F(MoyougaeSceneTest, ALockedObjectIsNeitherTurnedNorPinchedAndKeepsTheBackKeyUnread) {
  OwnInteriors({{1, 1}});
  SaveLayout(0, {1});
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    Open();
    GameObject* o = Room()[0];
    o->GetComponent<MouseDragAttach>()->cannot_drag = locked;
    Start().Moving_o = o;
    Start().moving = false;
    // One finger on the empty room, moving: the selected object turns unless it is locked.
    driver.PressWorld({1.5f, 1});
    driver.MoveWorld({1.8f, 1});
    driver.ReleaseWorld({1.8f, 1});
    EXPECT_EQ(o->transform().eulerAngles().z == 0, locked);
    driver.PressBack();
    driver.Step();
    EXPECT_EQ(driver.sceneName(), locked ? "MoyougaeScene" : "MainScene");
  }
}

}  // namespace
