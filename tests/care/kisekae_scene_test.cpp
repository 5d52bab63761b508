// The dress-up editor, run headless: the palette of what is left to wear, putting on in the two layers and
// its limit, the order buttons, removing, saving and the rebuild from the file, a press on a transparent
// corner, bad stored data, and one whole visit played through the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "care/kisekae_start.h"
#include "home/scenes.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "tests/care/care_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class KisekaeSceneTest : public care_test::CareTest {
 protected:
  KisekaeSceneTest() {
    table = DataBase().Acce_list();
    SaveData::SetInt(save_keys::kisekaestart, 1);
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetString(save_keys::fairy_id(0), "うみあわたまご");
    Character fairy;
    fairy.now_species = "うみあわっこ";
    fairy.fairy_growth = 1;
    SaveData::SetClass(save_keys::fairy(0), fairy);
  }
  // Owned accessories by id (the rest 0), and the copies worn by all fairies.
  void Own(std::vector<std::pair<int, int>> owned, std::vector<std::pair<int, int>> worn = {}) {
    std::vector<int> counts(table.size(), 0), use(table.size(), 0);
    for (auto [id, n] : owned)
      counts[id] = n;
    for (auto [id, n] : worn)
      use[id] = n;
    SaveData::SetList(save_keys::acce_number, counts);
    SaveData::SetList(save_keys::accessory_use_number, use);
  }
  void Open() {
    driver.LoadScene("KisekaeScene");
    driver.StepSeconds(0.3f);  // the hit shapes come 0.2 s after the start
  }
  KisekaeStart& Start() { return *GameObject::FindOrThrow("startscript").GetComponent<KisekaeStart>(); }
  // Palette rows as (id, count text).
  std::vector<std::pair<int, std::string>> Palette() {
    std::vector<std::pair<int, std::string>> out;
    for (engine::Transform* row : GameObject::FindOrThrow("Content").transform().children())
      out.push_back({row->gameObject()->GetComponent<ItemData>()->id,
                     row->Find("value")->gameObject()->GetComponent<engine::Text>()->text});
    return out;
  }
  // Puts on accessory id through its palette row (select, then confirm) in the tab's layer.
  GameObject* PutOn(int id) {
    for (int press = 0; press < 2; ++press) {
      GameObject* row = nullptr;
      for (engine::Transform* r : GameObject::FindOrThrow("Content").transform().children())
        if (r->gameObject()->GetComponent<ItemData>()->id == id) row = r->gameObject();
      if (!row) return nullptr;
      driver.Tap("Content/" + row->name);
      driver.StepSeconds(0.25f);
    }
    return Start().Moving_o;
  }
  // The one owned red ribbon (id 1) put on from the palette, its punch over; nullptr when it could not be.
  GameObject* WearARibbon() {
    Own({{1, 1}});
    Open();
    GameObject* ribbon = PutOn(1);
    if (ribbon) driver.StepSeconds(0.3f);
    return ribbon;
  }
  std::vector<std::string> WornNames() {
    std::vector<std::string> out;
    for (GameObject* g : Start().Worn())
      out.push_back(g->name);
    return out;
  }
  // Puts an accessory on directly, at an order, under kyara or a part.
  GameObject* Wear(int id, int order, const std::string& parent = "kyara") {
    Start().acce_layer = order > 0 ? KisekaeStart::kFront : KisekaeStart::kBack;
    GameObject& kyara = GameObject::FindOrThrow("kyara");
    GameObject* g = engine::Instantiate(Start().accessory_obj);
    g->transform().SetParent(parent == "kyara" ? &kyara.transform() : &kyara.transform().FindOrThrow(parent));
    g->GetComponent<ItemData>()->id = id;
    g->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
    g->name = "i_items (" + std::to_string(order) + ")";
    return g;
  }
  // Two fingers low on the screen move apart by this part of the screen's diagonal (three frames).
  void PinchOpen(float part) {
    const float apart = std::sqrt(1080.f * 1080 + 1920.f * 1920) * part;
    driver.engine().Push(engine::InputEvent::PointerDown(0, {300, 300}));
    driver.engine().Push(engine::InputEvent::PointerDown(1, {500, 300}));
    driver.Step();
    driver.engine().Push(engine::InputEvent::PointerMove(1, {500 + apart, 300}));
    driver.Step();
    driver.engine().Push(engine::InputEvent::PointerUp(0, {300, 300}));
    driver.engine().Push(engine::InputEvent::PointerUp(1, {500 + apart, 300}));
    driver.Step();
  }
  TableRows table;
};

TEST_F(KisekaeSceneTest, ThePaletteOffersWhatIsOwnedBeyondWhatAllFairiesWearNewestFirst) {
  Own({{1, 2}, {2, 1}, {3, 3}}, {{2, 1}, {3, 1}});
  SaveData::SetList<int>(save_keys::sintyaku_acce, {3});
  Open();
  EXPECT_EQ(Palette(), (std::vector<std::pair<int, std::string>>{{3, "×2"}, {1, "×2"}}));
  // The last copy worn leaves the palette; removing one brings it back with the count 1.
  Start().acce_layer = KisekaeStart::kFront;
  GameObject* ribbon = PutOn(1);
  ASSERT_NE(ribbon, nullptr);
  PutOn(1);
  EXPECT_EQ(Palette(), (std::vector<std::pair<int, std::string>>{{3, "×2"}}));
  Start().Move_o = ribbon;
  Start().H_elase();
  EXPECT_EQ(Palette(), (std::vector<std::pair<int, std::string>>{{3, "×2"}, {1, "×1"}}));
  EXPECT_EQ(Start().use_list[1], 1);

  // Counts an edited save left at the int's ends: less the copies worn, they are never wrapped round.
  constexpr int kMax = 2147483647;
  Own({{1, -kMax - 1}, {2, kMax}, {3, kMax}}, {{1, 1}, {3, 5}});
  Open();
  EXPECT_EQ(Palette(), (std::vector<std::pair<int, std::string>>{{3, "×2147483642"}, {2, "×2147483647"}}));
}

TEST_F(KisekaeSceneTest, PuttingOnTopsTheTabsLayerUpToFiftyAccessories) {
  Own({{1, 60}});
  Open();
  for (int order : {22, 23, 24})
    Wear(1, order);
  Start().acce_layer = KisekaeStart::kFront;
  GameObject* front = PutOn(1);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->name, "i_items (25)");
  EXPECT_EQ(front->GetComponent<engine::SpriteRenderer>()->sortingOrder, 25);
  EXPECT_EQ(front->GetComponent<engine::SpriteRenderer>()->sprite->path, "accessories/" + table[1][2]);
  Start().Change_Layer(KisekaeStart::kBack);
  driver.Step();  // the palette's grid places the new rows
  EXPECT_EQ(PutOn(1)->name, "i_items (-98)");

  // 49 worn: the 50th goes on; then the limit answers and nothing changes.
  for (int order = 26; Start().Worn().size() < 49; ++order)
    Wear(1, order);
  ASSERT_NE(PutOn(1), nullptr);
  EXPECT_EQ(Start().Worn().size(), 50u);
  const int used = Start().use_list[1];
  const auto palette = Palette();
  PutOn(1);
  EXPECT_EQ(Start().Worn().size(), 50u);
  EXPECT_EQ(Start().use_list[1], used);
  EXPECT_EQ(Palette(), palette);
  EXPECT_TRUE(GameObject::FindOrThrow("alert").activeSelf());
  EXPECT_EQ(driver.TextOf("alert/okonly"), "つけられるアクセサリは\n50個までです");
  EXPECT_FALSE(GameObject::FindOrThrow("alert").transform().Find("reset_a")->gameObject()->activeSelf());
}

TEST_F(KisekaeSceneTest, TheTabsAndTheShowHideButtonBearTheGamesWords) {
  Own({{1, 1}});
  Open();
  for (const char* tab : {"うえ", "した", "新着", "番号"})
    EXPECT_NE(GameObject::Find(tab), nullptr) << tab;
  EXPECT_EQ(driver.TextOf("hyoujitext"), "UIを非表示");
  driver.ClickButton("hyouji");
  EXPECT_EQ(driver.TextOf("hyoujitext"), "UIを表示");
  EXPECT_FALSE(Start().ui_item->activeSelf());
  driver.ClickButton("hyouji");
  EXPECT_EQ(driver.TextOf("hyoujitext"), "UIを非表示");
  EXPECT_TRUE(Start().ui_item->activeSelf());
}

TEST_F(KisekaeSceneTest, RemovingKeepsEachLayerContiguous) {
  Own({{1, 10}});
  Open();
  for (int order : {-98, -97, -96, -95, 22, 23})
    Wear(1, order);
  KisekaeStart& k = Start();
  k.Move_o = GameObject::Find("i_items (-97)");
  k.H_elase();
  EXPECT_EQ(WornNames(), (std::vector<std::string>{"i_items (-98)", "i_items (-97)", "i_items (-96)",
                                                   "i_items (22)", "i_items (23)"}));
  // Removing the front bottom renumbers the front only.
  k.Move_o = GameObject::Find("i_items (22)");
  k.H_elase();
  EXPECT_EQ(WornNames(),
            (std::vector<std::string>{"i_items (-98)", "i_items (-97)", "i_items (-96)", "i_items (22)"}));
}

// The bubble's buttons pressed through the pointer, one after the other on the accessories a, b, c of the
// back layer and f of the front, with the back tab chosen.
TEST_F(KisekaeSceneTest, TheOrderButtonsOfTheBubbleWorkInTheTabsLayer) {
  Own({{1, 10}});
  Open();
  GameObject* worn[] = {Wear(1, -98), Wear(1, -97), Wear(1, -96), Wear(1, 22)};
  KisekaeStart& k = Start();
  k.Change_Layer(KisekaeStart::kBack);
  driver.Step();
  const struct {
    const char* button;
    int on;  // 0 to 3: a, b, c, f
    bool staysOpen;
    std::vector<int> orders;  // of a, b, c, f afterwards
  } presses[] = {
      {"1up", 2, true, {-98, -97, -96, 22}},       // c is the top of the layer: nothing
      {"1up", 0, false, {-97, -98, -96, 22}},      // a one step forwards
      {"allup", 0, false, {-96, -98, -97, 22}},    // a to the top, c takes its place
      {"alldown", 1, false, {-96, -98, -97, 22}},  // b is lowest already: no change, but closes
      {"1down", 2, false, {-96, -97, -98, 22}},    // c one step backwards
      {"alldown", 0, false, {-98, -97, -96, 22}},  // a to the bottom, c takes its place
      // A front accessory has no neighbour in the back tab's layer: nothing, the bubble stays open.
      {"alldown", 3, true, {-98, -97, -96, 22}},
      {"1down", 3, true, {-98, -97, -96, 22}},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(std::string(p.button) + " on " + "abcf"[p.on]);
    k.fukidasi->SetActive(true);
    k.Move_o = worn[p.on];
    driver.ClickButton(std::string("o_fukidasi/") + p.button);
    EXPECT_EQ(k.fukidasi->activeSelf(), p.staysOpen);
    std::vector<int> orders;
    for (GameObject* g : worn)
      orders.push_back(g->GetComponent<engine::SpriteRenderer>()->sortingOrder);
    EXPECT_EQ(orders, p.orders);
    for (GameObject* g : worn)
      EXPECT_EQ(g->name,
                "i_items (" + std::to_string(g->GetComponent<engine::SpriteRenderer>()->sortingOrder) + ")");
  }

  // Mirror, lock and remove act on the accessory whatever the tab.
  k.fukidasi->SetActive(true);
  k.Move_o = worn[3];
  const float facing = worn[3]->transform().localScale().x;
  driver.ClickButton("o_fukidasi/hanten");
  EXPECT_FALSE(k.fukidasi->activeSelf());
  EXPECT_EQ(worn[3]->transform().localScale().x, -facing);
  k.fukidasi->SetActive(true);
  driver.ClickButton("o_fukidasi/hanten/kotei");
  EXPECT_FALSE(k.fukidasi->activeSelf());
  EXPECT_TRUE(worn[3]->GetComponent<MouseDragAttach>()->cannot_drag);
  k.fukidasi->SetActive(true);
  k.Move_o = worn[1];
  driver.ClickButton("o_fukidasi/elase");
  EXPECT_FALSE(k.fukidasi->activeSelf());
  EXPECT_EQ(WornNames(), (std::vector<std::string>{"i_items (-98)", "i_items (-97)", "i_items (22)"}));
  EXPECT_EQ(worn[2]->name, "i_items (-97)");
}

TEST_F(KisekaeSceneTest, ADressTheFileDoesNotTakeIsNotStoredAndSaysSo) {
  Own({{1, 2}});
  Open();
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  Wear(1, 22, "head");
  Start().use_list[1] = 1;
  {
    testing_support::FullDisk full(0);
    driver.ClickButton("ui_item/hozon");
  }
  EXPECT_EQ(driver.TextOf("alert/okonly"), "保存できませんでした");
  EXPECT_EQ(testing_support::StoreContents(), before);
  EXPECT_TRUE(Start().getCharacter.accessory_name_list.empty());
  EXPECT_EQ(WornNames().size(), 1u);  // still worn, for another try
  driver.ClickButton("alert/okonly/ok");
  driver.ClickButton("ui_item/hozon");
  EXPECT_EQ(driver.TextOf("alert/okonly"), "保存しました！");
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetClass(save_keys::fairy(0), Character()).accessory_name_list.size(), 1u);
}

TEST_F(KisekaeSceneTest, ASavedFairyIsDressedAgainFromTheFileOnTheHomeScene) {
  home_scenes::Register();
  Own({{1, 2}, {4, 1}});
  Open();
  GameObject* ribbon = Wear(1, 22, "head");
  ribbon->transform().SetLocalPosition({0.01f, 0.02f, 0});
  ribbon->transform().SetLocalScale({-1.5f, 1.5f, 1.5f});
  ribbon->transform().SetLocalEulerAngles({0, 0, 30});
  ribbon->GetComponent<MouseDragAttach>()->cannot_drag = true;
  Wear(4, -98);
  Start().use_list[1] = 1;
  Start().use_list[4] = 1;
  Start().Save_Accessory();
  EXPECT_EQ(driver.TextOf("alert/okonly"), "保存しました！");

  SaveData::Unload();  // read everything back from the file
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}).at(1), 1);
  Character stored = SaveData::GetClass(save_keys::fairy(0), Character());
  EXPECT_EQ(stored.accessory_parent_list, (std::vector<std::string>{"head", "kyara"}));
  EXPECT_EQ(stored.accessory_name_list, (std::vector<std::string>{table[1][2], table[4][2]}));
  EXPECT_EQ(SaveData::GetList<float>(save_keys::accessory(0, 0), {}),
            (std::vector<float>{0.01f, 0.02f, 0, -1.5f, 1.5f, 1.5f, 1, 22, 0, 0, 30, 1}));

  driver.LoadScene("MainScene");
  GameObject& kyara = GameObject::FindOrThrow("kyara");
  GameObject* hung = kyara.transform().FindOrThrow("head/i_items (22)").gameObject();
  EXPECT_EQ(hung->GetComponent<ItemData>()->id, 1);
  EXPECT_EQ(hung->GetComponent<engine::SpriteRenderer>()->sprite->path, "accessories/" + table[1][2]);
  EXPECT_NEAR(hung->transform().localPosition().x, 0.01f, 1e-6);
  EXPECT_TRUE(hung->GetComponent<MouseDragAttach>()->cannot_drag);
  EXPECT_NE(kyara.transform().Find("i_items (-98)"), nullptr);
}

TEST_F(KisekaeSceneTest, APressOnATransparentCornerOfAnAccessoryMissesIt) {
  Own({{1, 1}});
  Open();
  GameObject* ribbon = PutOn(1);
  ASSERT_NE(ribbon, nullptr);
  ribbon->transform().SetPosition({0, 2, 0});  // clear of the fairy
  Start().Moving_o = nullptr;
  engine::Rect box = ribbon->GetComponent<engine::SpriteRenderer>()->LocalBounds();
  Vector3 corner =
      ribbon->transform().TransformPoint({box.x + box.width * 0.03f, box.y + box.height * 0.03f, 0});
  driver.PressWorld({corner.x, corner.y});
  driver.ReleaseWorld({corner.x, corner.y});
  EXPECT_EQ(Start().Moving_o, nullptr);
  driver.PressWorld({0, 2});
  EXPECT_EQ(Start().Moving_o, ribbon);
  driver.ReleaseWorld({0, 2});
}

// Worn accessories that cannot be rebuilt (an id outside the table, a part the rig lacks, a record too
// short) leave nothing half built on the fairy, go back to the palette and are never saved again; the rest
// stays worn.
TEST_F(KisekaeSceneTest, AccessoriesThatCannotBeRebuiltGoBackToThePalette) {
  Own({{1, 4}}, {{1, 3}});  // three of the four ribbons worn by this fairy
  Character fairy = SaveData::GetClass(save_keys::fairy(0), Character());
  fairy.accessory_parent_list = {"kyara", "kyara", "no_such_part", "kyara"};
  fairy.accessory_name_list = {table[1][2], "x", table[1][2], table[1][2]};
  SaveData::SetClass(save_keys::fairy(0), fairy);
  SaveData::SetList<float>(save_keys::accessory(0, 0), {0, 0, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(0, 1), {0, 0, 0, 1, 1, 1, 999, 23, 0, 0, 0, 0});
  SaveData::SetList<float>(save_keys::accessory(0, 2), {0, 0, 0, 1, 1, 1, 1, 24, 0, 0, 0, 0});
  SaveData::SetList<float>(save_keys::accessory(0, 3), {0, 0, 0});
  driver.ClearLog();
  Open();
  EXPECT_EQ(WornNames(), (std::vector<std::string>{"i_items (22)"}));
  EXPECT_EQ(GameObject::Find("i_items"), nullptr) << "nothing half built";
  EXPECT_EQ(Palette(), (std::vector<std::pair<int, std::string>>{{1, "×3"}}));
  EXPECT_TRUE(driver.Errors().empty());
  EXPECT_FALSE(driver.LogLines().empty());
  Start().Save_Accessory();
  Character saved = SaveData::GetClass(save_keys::fairy(0), Character());
  EXPECT_EQ(saved.accessory_name_list, (std::vector<std::string>{table[1][2]}));
  EXPECT_EQ(SaveData::GetList<float>(save_keys::accessory(0, 0), {}).size(), 12u);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}).at(1), 1);
}

// Records an edited save left damaged. A fairy record that cannot be read: the editor still opens with
// its palette, but a save refuses to store over the record and says so. A newest-first list that cannot
// be read or names one accessory many times: the palette shows each owned accessory once.
TEST_F(KisekaeSceneTest, DamagedRecordsLeaveTheEditorUsableAndAreNeverStoredOver) {
  const std::string copies = care_test::Copies(3, 100000);
  const struct {
    std::string key, stored;
    std::vector<int> palette;
    bool saves;
  } cases[] = {
      {save_keys::fairy(0), "abc", {1, 3}, false},
      {save_keys::fairy(0), "{\"name\":", {1, 3}, false},
      {save_keys::fairy(0), "[1,2]", {1, 3}, false},
      {save_keys::fairy(0), "{\"accessory_parent_list\":{}}", {1, 3}, false},
      {save_keys::sintyaku_acce, "{\"target\":\"x\"}", {1, 3}, true},
      {save_keys::sintyaku_acce, copies, {3, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.stored.substr(0, 30));
    Own({{1, 1}, {3, 2}});
    SaveData::SetString(c.key, c.stored);
    SaveData::Save();
    driver.ClearLog();
    Open();
    std::vector<int> ids;
    for (const auto& [id, count] : Palette())
      ids.push_back(id);
    EXPECT_EQ(ids, c.palette);
    EXPECT_TRUE(driver.Errors().empty());

    ASSERT_NE(PutOn(1), nullptr);
    const auto before = testing_support::StoreContents();
    driver.ClickButton("ui_item/hozon");
    EXPECT_EQ(driver.TextOf("alert/okonly"),
              c.saves ? "保存しました！" : "データが正しくないため\nできませんでした");
    if (!c.saves) {
      EXPECT_EQ(testing_support::StoreContents(), before);
      EXPECT_EQ(testing_support::SavedContents(), before);
    }
    driver.ClickButton("alert/okonly/ok");
    SaveData::Unload();
    SaveData::SetClass(save_keys::fairy(0), Character());
    SaveData::Remove(save_keys::sintyaku_acce);
    SaveData::Remove(save_keys::accessory(0, 0));
  }
}

// The save or the reset pressed while a confirmed row still waits its 0.2 s: the accessory is worn first, so
// the save holds it and the reset takes it off (nothing appears after them).
TEST_F(KisekaeSceneTest, ASaveOrResetPressedWhileAnAccessoryIsOnItsWayActsOnIt) {
  const struct {
    const char* what;
    std::vector<const char*> buttons;
    std::size_t worn;
    int used;
    const char* alert;
  } cases[] = {
      {"save", {"ui_item/hozon"}, 1, 1, "保存しました！"},
      {"reset", {"ui_item/reset", "alert/reset_a/hai"}, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Character fairy;
    fairy.now_species = "うみあわっこ";
    SaveData::SetClass(save_keys::fairy(0), fairy);
    Own({{1, 1}});
    SaveData::Save();
    Open();
    driver.Tap("Content/items (1)");
    driver.StepSeconds(0.25f);        // selected
    driver.Tap("Content/items (1)");  // confirmed: the accessory is due 0.2 s later
    for (const char* button : c.buttons)
      driver.ClickButton(button);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(WornNames().size(), c.worn);
    EXPECT_EQ(Start().use_list[1], c.used);
    if (c.alert) {
      EXPECT_EQ(driver.TextOf("alert/okonly"), c.alert);
    }
    SaveData::Unload();  // what the file holds
    EXPECT_EQ(SaveData::GetClass(save_keys::fairy(0), Character()).accessory_name_list.size(), c.worn);
    EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}).at(1), c.used);
  }
}

TEST_F(KisekaeSceneTest, ResetRemovesEveryAccessoryAndTheBackKeyLeavesWithoutSaving) {
  Own({{1, 3}});
  Open();
  Wear(1, 22);
  Start().Move_o = Wear(1, 23, "head");
  Start().fukidasi->SetActive(true);  // the bubble open on one of them
  Start().use_list[1] = 2;
  driver.ClickButton("ui_item/reset");
  EXPECT_TRUE(GameObject::FindOrThrow("alert/reset_a").activeSelf());
  driver.ClickButton("alert/reset_a/hai");
  EXPECT_TRUE(WornNames().empty());
  EXPECT_FALSE(driver.Shown("o_fukidasi")) << "no bubble is left open over nothing";
  EXPECT_EQ(Start().use_list[1], 0);
  EXPECT_FALSE(GameObject::FindOrThrow("Canvas3").transform().Find("alert")->gameObject()->activeSelf());

  // The back key counts only once something is selected.
  driver.PressBack();
  EXPECT_EQ(driver.sceneName(), "KisekaeScene");
  Start().Moving_o = PutOn(1);
  driver.PressBack();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}).at(1), 0);
}

// The bubble of a tapped accessory holds every one of its buttons, the lock under the mirror included, so
// none of them hangs over the fairy below the frame.
TEST_F(KisekaeSceneTest, TheEditBubbleHoldsAllItsButtons) {
  GameObject* ribbon = WearARibbon();
  ASSERT_NE(ribbon, nullptr);
  const Vector3 at = ribbon->transform().position();
  driver.TapWorld({at.x, at.y});
  driver.StepSeconds(0.1f);
  GameObject& bubble = GameObject::FindOrThrow("o_fukidasi");
  ASSERT_TRUE(bubble.activeSelf());

  auto corners = [](GameObject& g) {
    Vector3 c[4];
    static_cast<engine::RectTransform&>(g.transform()).GetWorldCorners(c);
    return std::pair{std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y)};
  };
  const auto [frameLow, frameHigh] = corners(*bubble.transform().Find("fukidasi")->gameObject());
  for (const char* button : {"1up", "1down", "allup", "alldown", "hanten", "elase", "hanten/kotei"}) {
    SCOPED_TRACE(button);
    const auto [low, high] = corners(*bubble.transform().Find(button)->gameObject());
    EXPECT_GE(low, frameLow - 1e-3f);
    EXPECT_LE(high, frameHigh + 1e-3f);
  }
}

// One visit through the pointer: pick the ribbon, put it on, drag it onto the head, turn it, pinch it,
// save, go home and read the record back from the file.
TEST_F(KisekaeSceneTest, AVisitPlayedThroughThePointer) {
  home_scenes::Register();
  GameObject* ribbon = WearARibbon();
  ASSERT_NE(ribbon, nullptr);

  // Onto the head: the part under the release with the highest order.
  GameObject& head = GameObject::FindOrThrow("kyara/head");
  Vector3 onHead = head.transform().position();
  driver.Drag(driver.WorldToScreen({ribbon->transform().position().x, ribbon->transform().position().y}),
              driver.WorldToScreen({onHead.x, onHead.y}), 8);
  ASSERT_EQ(ribbon->transform().parent(), &head.transform());
  EXPECT_EQ(GameObject::FindOrThrow("attach_parts").GetComponent<engine::SpriteRenderer>()->sprite,
            head.GetComponent<engine::SpriteRenderer>()->sprite);

  // Turn with one finger on an empty spot right of the centre and low on the screen: +5 degrees per 10 px.
  const float before = ribbon->transform().eulerAngles().z;
  driver.PressAt({1000, 300});
  driver.MoveTo({1010, 300});
  driver.ReleaseAt({1010, 300});
  EXPECT_NEAR(std::remainder(ribbon->transform().eulerAngles().z - before, 360.f), 5, 1e-3);

  PinchOpen(0.1f);
  EXPECT_NEAR(ribbon->transform().localScale().x, 1.1f, 1e-3);

  driver.ClickButton("ui_item/hozon");
  const Vector3 local = ribbon->transform().localPosition();
  const float turn = ribbon->transform().localEulerAngles().z;
  driver.ClickButton("alert/okonly/ok");
  driver.ClickButton("ui_item/modoru");
  driver.StepSeconds(0.2f);
  EXPECT_EQ(driver.sceneName(), "MainScene");

  SaveData::Unload();
  std::vector<float> r = SaveData::GetList<float>(save_keys::accessory(0, 0), {});
  ASSERT_EQ(r.size(), 12u);
  EXPECT_NEAR(r[0], local.x, 1e-5);
  EXPECT_NEAR(r[1], local.y, 1e-5);
  EXPECT_NEAR(r[3], 1.1f, 1e-3);
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[7], 22);
  EXPECT_NEAR(r[10], turn, 1e-3);
  EXPECT_EQ(SaveData::GetClass(save_keys::fairy(0), Character()).accessory_parent_list,
            (std::vector<std::string>{"head"}));
}

}  // namespace

namespace {

// The tap's punch is only seen: a mirror, a save or a pinch pressed while it runs is never undone by it
// and never writes it.
TEST_F(KisekaeSceneTest, TheTapsPunchNeitherUndoesAnEditNorIsSaved) {
  GameObject* ribbon = WearARibbon();
  ASSERT_NE(ribbon, nullptr);
  const Vector3 at = ribbon->transform().position();

  driver.TapWorld({at.x, at.y});
  ASSERT_TRUE(Start().fukidasi->activeSelf());
  driver.ClickButton("Canvas3/o_fukidasi/hanten");
  driver.StepSeconds(0.5f);
  EXPECT_EQ(ribbon->transform().localScale(), (Vector3{-1, 1, 1})) << "mirrored within the punch";

  driver.TapWorld({at.x, at.y});
  ASSERT_TRUE(engine::Tween::IsTweening(ribbon->transform()));
  driver.ClickButton("ui_item/hozon");
  const std::vector<float> saved = SaveData::GetList<float>(save_keys::accessory(0, 0), {});
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved[3], -1) << "saved within the punch";
  EXPECT_EQ(saved[4], 1);
  driver.ClickButton("alert/okonly/ok");

  driver.TapWorld({at.x, at.y});  // closes the bubble, punches again
  PinchOpen(0.1f);
  driver.StepSeconds(0.5f);
  EXPECT_NEAR(ribbon->transform().localScale().x, 1.1f, 1e-3) << "pinched within the punch";
  EXPECT_NEAR(ribbon->transform().localScale().y, 1.1f, 1e-3);
}

}  // namespace
