// The encyclopedia, run headless on the real species table: the list, the species view, the view of the
// fairy being raised, the tap rule and the way home.
#include <gtest/gtest.h>
#include "collection/scenes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collection/tanken_start.h"
#include "collection/zukan_start.h"
#include "model/character.h"
#include "model/data_base.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "tests/support/fresh_state.h"
#include "tests/support/game_driver.h"
#include "tests/support/resource_root.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kSpecies = 82;

// The height the table gives species n.
float SpeciesY(int n) {
  return DataBase::Float(DataBase().Zukan_list().at(n).at(5));
}

class ZukanSceneTest : public testing_support::FreshStateTest {
 protected:
  ZukanSceneTest() {
    collection_scenes::Register();
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
  }

  static std::filesystem::path SaveFile() {
    return engine::Application::DataFolder() / SaveData::SaveFileName();
  }

  // Opens the screen with these species met and the fairy raised in slot 2.
  void Open(const std::vector<int>& met, const Character& fairy = Character()) {
    std::vector<int> list(kSpecies + 2, 0);
    for (int n : met)
      list[n] = 1;
    SaveData::SetList(save_keys::zukan_list, list);
    SaveData::SetInt(save_keys::current_id, 2);
    SaveData::SetClass(save_keys::fairy(2), fairy);
    driver.LoadScene("ZukanScene");
    driver.Step();
  }
  void TapRow(int n) {
    driver.Tap("items (" + std::to_string(n) + ")");
    driver.StepSeconds(0.3f);
  }
  float RigY() { return GameObject::FindOrThrow("kyara").transform().position().y; }
  std::vector<GameObject*> Hung() {
    std::vector<GameObject*> out;
    for (engine::Transform* part : GameObject::FindOrThrow("kyara").transform().children()) {
      if (part->gameObject()->CompareTag("acce") && !part->gameObject()->destroyed())
        out.push_back(part->gameObject());
      for (engine::Transform* t : part->children())
        if (!t->gameObject()->destroyed()) out.push_back(t->gameObject());
    }
    return out;
  }

  testing_support::GameDriver driver;
};

// Every species' preview stands inside its stage, however tall it is.
TEST_F(ZukanSceneTest, EveryPreviewStandsOnTheStage) {
  std::vector<int> all;
  for (int n = 1; n <= kSpecies; ++n)
    all.push_back(n);
  Open(all);
  auto* stage = GameObject::FindOrThrow("butai_w").GetComponent<engine::SpriteRenderer>();
  const engine::Vector3 c = stage->transform().position();
  const engine::Vector2 low = driver.WorldToScreen({c.x - stage->size.x / 2, c.y - stage->size.y / 2});
  const engine::Vector2 high = driver.WorldToScreen({c.x + stage->size.x / 2, c.y + stage->size.y / 2});
  auto* start = GameObject::FindOrThrow("startscript").GetComponent<ZukanStart>();
  for (int n = 1; n <= kSpecies; ++n) {
    start->Display_fairy(n);
    driver.Step(2);
    float bottom = 1e9f, top = -1e9f;
    for (const engine::DrawCommand& d : driver.DrawCommands()) {
      if (!d.sprite || d.sprite->path.rfind("kyara/", 0) != 0 || d.sprite->path == "kyara/hit") continue;
      bottom = std::min(bottom, d.position.y - d.size.y * d.pivot.y);
      top = std::max(top, d.position.y + d.size.y * (1 - d.pivot.y));
    }
    EXPECT_GT(bottom, low.y) << "species " << n << " stands below its stage";
    EXPECT_LT(top, high.y) << "species " << n;
  }
}

TEST_F(ZukanSceneTest, ListsEverySpeciesAndOpensOnTheFirst) {
  Open({1, 25});
  const auto& rows = GameObject::FindOrThrow("Contentinn").transform().children();
  ASSERT_EQ(rows.size(), static_cast<size_t>(kSpecies));
  for (int n = 1; n <= kSpecies; ++n) {
    GameObject* row = rows[n - 1]->gameObject();
    EXPECT_EQ(row->name, "items (" + std::to_string(n) + ")");
    EXPECT_EQ(row->GetComponent<ItemData>()->id, n);
  }
  EXPECT_EQ(driver.TextOf("items (1)/word"), "1：うみあわっこ");
  EXPECT_EQ(driver.TextOf("items (2)/word"), "2：？？？");
  EXPECT_EQ(driver.TextOf("items (25)/word"), "25：ぴよたま");
  EXPECT_EQ(driver.TextOf("items (82)/word"), "82：？？？");

  EXPECT_TRUE(driver.Shown("fairy_info"));
  EXPECT_FALSE(driver.Shown("f_status"));
  EXPECT_EQ(driver.TextOf("f_name"), "種名：うみあわっこ");
  EXPECT_EQ(driver.TextOf("f_condition"), "条件：うみあわたまごからかえる");
  EXPECT_EQ(driver.TextOf("f_explain"),
            "海の泡からうまれた小さな妖精。\nいつも半分ねむっていて、ぷかぷか浮いている。");
  EXPECT_FLOAT_EQ(RigY(), SpeciesY(1) + 4);
  EXPECT_TRUE(driver.Shown("kyara"));
}

TEST_F(ZukanSceneTest, TappingARowShowsItsSpeciesOrHidesThePanelWhenNotMet) {
  Open({3});
  EXPECT_FALSE(driver.Shown("fairy_info"));  // species 1 not met
  EXPECT_FALSE(driver.Shown("kyara"));       // the preview goes with the panel

  TapRow(3);
  EXPECT_TRUE(driver.Shown("fairy_info"));
  EXPECT_TRUE(driver.Shown("kyara"));
  EXPECT_EQ(driver.TextOf("f_name"), "種名：ゆめクリオーネ");
  EXPECT_FLOAT_EQ(RigY(), SpeciesY(3) + 4);

  TapRow(2);
  EXPECT_FALSE(driver.Shown("fairy_info"));
  EXPECT_FALSE(driver.Shown("kyara"));
}

TEST_F(ZukanSceneTest, AReleaseAfterTheListMovedIsNoTap) {
  Open({1, 2});
  Vector2 p = driver.ScreenPointOf("items (2)");
  driver.PressAt(p);
  GameObject::FindOrThrow("Contentinn").rectTransform()->anchoredPosition.y += 0.5f;
  driver.ReleaseAt(p);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("f_name"), "種名：うみあわっこ");
}

TEST_F(ZukanSceneTest, TheRaisedFairyShowsItsRecordLookAndAccessoriesUntilASpeciesIsTapped) {
  Character fairy;
  fairy.name = "モモ";
  fairy.now_species = "ぴよたま";
  fairy.color = "赤";
  fairy.care_days = 2879;  // one day and 1439 minutes
  fairy.love = -3.7f;
  fairy.status_list = {5, 0, 12, 3, 1, 40};
  fairy.accessory_parent_list = {"head", "kyara"};
  fairy.accessory_name_list = {"ribon_aka", "mugiwara"};
  SaveData::SetList<float>(save_keys::accessory(2, 0), {0, 0.3f, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(2, 1), {0, 0.5f, 0, 1, 1, 1, 2, 23});
  Open({1}, fairy);

  driver.ClickButton("now_fairy_b");
  driver.Step();
  EXPECT_TRUE(driver.Shown("fairy_info"));
  EXPECT_TRUE(driver.Shown("f_status"));
  EXPECT_EQ(driver.TextOf("f_name"), "種名：ぴよたま");
  EXPECT_EQ(driver.TextOf("f_condition"), "なまえ：モモ");
  EXPECT_EQ(driver.TextOf("f_days"), "飼育日数：1日");
  EXPECT_EQ(driver.TextOf("f_explain"), "");
  const std::vector<std::pair<const char*, const char*>> stats = {
      {"fire_i", "5"}, {"sky_i", "0"},    {"forest_i", "12"}, {"water_i", "3"},
      {"dark_i", "1"}, {"light_i", "40"}, {"love_i", "-3"}};
  for (auto [label, value] : stats)
    EXPECT_EQ(driver.TextOf(label), value) << label;
  EXPECT_FLOAT_EQ(RigY(), SpeciesY(25) + 4);
  ASSERT_EQ(Hung().size(), 2u);
  const float hue = GameObject::FindOrThrow("kyara/body")
                        .GetComponent<engine::SpriteRenderer>()
                        ->material()
                        .GetFloat("_Hue");
  EXPECT_NE(hue, 0);  // tinted red

  TapRow(1);
  EXPECT_FALSE(driver.Shown("f_status"));
  EXPECT_EQ(driver.TextOf("f_name"), "種名：うみあわっこ");
  EXPECT_TRUE(Hung().empty());
  auto* body = GameObject::FindOrThrow("kyara/body").GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(body->material().GetFloat("_Hue"), 0);
  EXPECT_EQ(body->material().GetFloat("_Sat"), 1);
  EXPECT_FLOAT_EQ(RigY(), SpeciesY(1) + 4);
}

// A name of 60,000 characters from an edited save is shown cut, on one line inside its box.
TEST_F(ZukanSceneTest, ALongNameFromAnEditedSaveIsShownCutInsideItsBox) {
  Character fairy;
  for (int i = 0; i < 60000; ++i)
    fairy.name += "ぷ";
  fairy.now_species = "ぴよたま";
  Open({1}, fairy);
  driver.ClickButton("now_fairy_b");
  driver.Step();
  EXPECT_EQ(driver.TextOf("f_condition"), "なまえ：" + fairy.name.substr(0, 8 * 3) + "…");
  const auto lines = driver.DrawnBoxes("f_condition");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(testing_support::Inside(lines[0], driver.ScreenRectOf("f_condition")));
}

TEST_F(ZukanSceneTest, BackKeyAndBackButtonGoHomeWithoutSaving) {
  for (bool key : {true, false}) {
    Open({1});
    if (key)
      driver.PressBack();
    else
      driver.Tap("modoru");
    driver.StepSeconds(0.2f);
    EXPECT_EQ(driver.sceneName(), "MainScene") << key;
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << key;
  }
}

// Damaged records: what cannot be read shows as not met or as a new fairy, every species is listed, the
// stored record stays as it was, and one log line says why.
TEST_F(ZukanSceneTest, DamagedRecordsListEverySpeciesAndKeepTheStoredText) {
  struct Case {
    const char* key;
    std::string stored;
    std::vector<std::pair<const char*, const char*>> shown;  // label, text after the fairy button
    int logged = 1;  // lines naming the key: none for numbers that are only shown within their range
  } cases[] = {
      {"zukan_list",
       R"({"target":[0,1,0]})",
       {{"items (1)/word", "1：うみあわっこ"}, {"items (82)/word", "82：？？？"}}},
      {"zukan_list", "abc", {{"items (1)/word", "1：？？？"}}},
      {"zukan_list", R"({"target":{"1":1}})", {{"items (1)/word", "1：？？？"}}},
      {"fairy2", "[1,2]", {{"fire_i", "0"}, {"love_i", "0"}, {"f_days", "飼育日数：0日"}}},
      {"fairy2",
       R"({"status_list":[7],"love":1e30,"now_species":"ぴよたま"})",
       {{"fire_i", "7"}, {"light_i", "0"}, {"love_i", "999"}, {"f_name", "種名：ぴよたま"}},
       0},
      {"fairy2", R"({"love":-1e30})", {{"love_i", "-999"}}, 0},
      // Ten digits ran over the panel: stats are shown as food can make them, days below zero as none.
      {"fairy2",
       R"({"status_list":[2147483647,-2147483648,999,-5,2000000000,0],"care_days":-2147483648})",
       {{"fire_i", "999"},
        {"sky_i", "0"},
        {"forest_i", "999"},
        {"water_i", "0"},
        {"dark_i", "999"},
        {"f_days", "飼育日数：0日"}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string("=") + c.stored);
    SaveData::Clear();
    std::vector<int> met(kSpecies + 2, 0);
    met[1] = 1;
    SaveData::SetList(save_keys::zukan_list, met);
    SaveData::SetInt(save_keys::current_id, 2);
    SaveData::SetString(c.key, c.stored);
    driver.ClearLog();
    driver.LoadScene("ZukanScene");
    driver.Step();
    EXPECT_EQ(GameObject::FindOrThrow("Contentinn").transform().children().size(),
              static_cast<size_t>(kSpecies));
    driver.ClickButton("now_fairy_b");
    driver.Step();
    EXPECT_TRUE(driver.Shown("f_status"));
    for (auto [label, text] : c.shown)
      EXPECT_EQ(driver.TextOf(label), text) << label;
    EXPECT_EQ(driver.Logged(c.key), c.logged);
    EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());
    EXPECT_EQ(SaveData::GetString(c.key, ""), c.stored);
  }
}

// A species table of tens of thousands of rows: a row was built for each, and every frame then took a
// quarter of a second. The list shows the first thousand species, with a log line.
TEST_F(ZukanSceneTest, AHugeSpeciesTableListsItsFirstThousandSpecies) {
  ResourceRoot root;
  std::ifstream in(std::string(BLOOMHOLLOW_TEST_RESOURCES) + "/database/zukan_db.csv");
  std::stringstream text;
  text << in.rdbuf();
  const std::string table = text.str();
  std::string huge = table;
  for (int i = 0; i < 400; ++i)
    huge += table.substr(table.find('\n') + 1);
  root.Write("database/zukan_db.csv", huge);
  Open({1});
  EXPECT_EQ(GameObject::FindOrThrow("Contentinn").transform().children().size(), 1000u);
  EXPECT_EQ(driver.Logged("the list shows the first 1000"), 1);
  EXPECT_EQ(driver.TextOf("items (1)/word"), "1：" + DataBase().Zukan_list().at(1).at(1));
  TapRow(1);
  EXPECT_TRUE(driver.Shown("fairy_info"));
}

// Quick hands: of the taps and the fairy button pressed inside a row's 0.2 s, the last one is shown.
TEST_F(ZukanSceneTest, TheLastOfQuickTapsIsWhatThePanelShows) {
  Character fairy;
  fairy.now_species = "ぴよたま";
  Open({1, 3, 5}, fairy);
  driver.Tap("items (3)");
  driver.Tap("items (5)");
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("f_name"), "種名：" + DataBase().Zukan_list().at(5).at(1));

  driver.Tap("items (3)");
  driver.ClickButton("now_fairy_b");
  driver.StepSeconds(0.3f);
  EXPECT_TRUE(driver.Shown("f_status"));
  EXPECT_EQ(driver.TextOf("f_name"), "種名：ぴよたま");
}

}  // namespace
