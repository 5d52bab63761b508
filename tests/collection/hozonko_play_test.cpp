// The storage played through the real scenes: a fairy is raised and dressed, stored for a second egg,
// exchanged back, the second is let go, and after a restart the first is at home wearing its accessory.
#include "collection/scenes.h"
#include "model/words.h"
#include "platform/engine/all.h"
#include "scenekit/panel_watch.h"
#include "scenekit/scene_names.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

class HozonkoPlayTest : public HomeTest {
 protected:
  HozonkoPlayTest() { collection_scenes::Register(); }

  void Boot() {
    driver.LoadScene(scene_names::kBootScene);
    driver.Step();
  }
  // Chooses an egg in the egg choice and hatches and names it at home.
  void Hatch(const std::string& egg, const std::string& name) {
    ASSERT_EQ(driver.sceneName(), "TamagoScene");
    driver.TapWorld(engine::GameObject::FindOrThrow(egg).transform().position());
    driver.StepSeconds(0.8f);  // the frame, shown a moment
    driver.TapWorld(engine::GameObject::FindOrThrow("kettei_button").transform().position());
    driver.Step();
    ASSERT_EQ(driver.sceneName(), "MainScene");
    if (driver.Shown("RewardGet")) driver.InvokeButton("RewardGet/tojiru");
    driver.StepSeconds(6);
    ASSERT_TRUE(driver.Shown("Fname_o"));
    driver.TypeInto("Fname_o/フェアリーのなまえ", name);
    driver.InvokeButton("Fname_o/kettei");
    if (driver.Shown("StartInfo")) driver.InvokeButton("StartInfo/tojiru");
    driver.StepSeconds(2);
  }
  // From the home scene's menu into the storage.
  void OpenStorage() {
    driver.InvokeButton("hozonko_b");
    driver.Step();
    ASSERT_EQ(driver.sceneName(), "HozonkoScene");
    driver.Step();
  }
  void Select(int place) {
    driver.Tap("items (" + std::to_string(place) + ")");
    driver.StepSeconds(0.3f);
  }
  std::string NamePlate() {
    return engine::GameObject::FindOrThrow("なまえふぇありー").GetComponent<engine::Text>()->text;
  }
  MainCharacter& Home() { return *engine::GameObject::FindOrThrow("kyara").GetComponent<MainCharacter>(); }
  float BodyHue() {
    return engine::GameObject::FindOrThrow("kyara/body")
        .GetComponent<engine::SpriteRenderer>()
        ->material()
        .GetFloat("_Hue", 0);
  }
  // The accessories the home scene hung on its fairy.
  std::vector<std::string> Worn() {
    std::vector<std::string> out;
    for (engine::Transform* part : engine::GameObject::FindOrThrow("kyara").transform().children())
      for (engine::Transform* t : part->children())
        if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>(); r && r->sprite)
          out.push_back(t->parent()->gameObject()->name + ":" + r->sprite->path);
    return out;
  }
};

TEST_F(HozonkoPlayTest, StoreHatchExchangeReleaseAndRestart) {
  Boot();
  driver.TypeInto("namae", "ゆうき");
  driver.InvokeButton("start");
  driver.Step();
  Hatch("うみあわたまご", "いちばん");
  ASSERT_EQ(SaveData::GetInt(save_keys::current_id, -1), 0);

  // Dressed: a ribbon on the head, as the dress-up editor stores it.
  OpenStorage();
  Character first = SaveData::GetClass(save_keys::fairy(0), Character());
  first.accessory_parent_list = {"head"};
  first.accessory_name_list = {"ribon_aka"};
  first.color = "青";
  SaveData::SetClass(save_keys::fairy(0), first);
  // And it speaks with its own words.
  Words own;
  own.Words_food = {"ぷりん"};
  SaveData::SetClass(save_keys::Words_of(0), own);
  SaveData::SetFloat(save_keys::tango_kobetu(0), 1);
  SaveData::SetList<float>(save_keys::accessory(0, 0), {0, 0.4f, 0, 1, 1, 1, 1, 22, 0, 0, 0, 0});
  std::vector<int> use = SaveData::GetList<int>(save_keys::accessory_use_number, {});
  use.at(1) = 1;
  SaveData::SetList(save_keys::accessory_use_number, use);

  driver.InvokeButton("hozon_b");
  driver.InvokeButton("alert_b_ok_s");
  driver.Step();
  Hatch("ぴよぴよたまご", "にばん");
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 1);

  // Exchange: the first comes back, the second goes into its place.
  OpenStorage();
  Select(0);
  driver.InvokeButton("koukan_b");
  driver.InvokeButton("alert_b_ok_e");
  driver.Step(2);
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 0);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::fairyid_list, {}), (std::vector<int>{1}));

  // The second is let go.
  Select(0);
  driver.InvokeButton("sudati_b");
  driver.InvokeButton("alert_b_ok_b");
  driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));  // the second answer waits a moment
  driver.InvokeButton("alert_b_ok_bb");
  driver.InvokeButton("alert_b_ok");
  driver.InvokeButton("modoru");
  driver.Step();
  ASSERT_EQ(driver.sceneName(), "MainScene");
  driver.Step();
  EXPECT_EQ(NamePlate(), "いちばん");
  EXPECT_EQ(Worn(), (std::vector<std::string>{"head:accessories/ribon_aka"}));
  EXPECT_EQ(Home().Words.Words_food, (std::vector<std::string>{"ぷりん"}));
  EXPECT_EQ(Home().getCharacter.color, "青");
  EXPECT_NE(BodyHue(), 0);

  // A restart finds the first fairy at home, dressed.
  SaveData::Unload();
  Boot();
  ASSERT_EQ(driver.sceneName(), "MainScene");
  driver.Step();
  EXPECT_EQ(NamePlate(), "いちばん");
  EXPECT_EQ(Worn(), (std::vector<std::string>{"head:accessories/ribon_aka"}));
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(1), "x"), "");
  EXPECT_TRUE(SaveData::GetList<int>(save_keys::fairyid_list, {0}).empty());
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}).at(1), 1);

  // The next egg takes the freed slot.
  OpenStorage();
  driver.InvokeButton("hozon_b");
  driver.InvokeButton("alert_b_ok_s");
  driver.Step();
  SaveData::Unload();
  Boot();  // closed in the egg choice, the game comes back there
  Hatch("がおがおたまご", "さんばん");
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 1);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::fairyid_list, {}), (std::vector<int>{0}));
}

}  // namespace
}  // namespace home_test
