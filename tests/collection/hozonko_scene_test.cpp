// The storage of raised fairies, run headless: the places, the selection with its preview, storing,
// exchanging, releasing, and stored data that does not hold together.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/words.h"
#include "tests/collection/hozonko_fixture.h"

namespace hozonko_test {
namespace {

using HozonkoSceneTest = HozonkoTest;

// The places follow the order of the stored list, not the slot numbers. With {4, 1} and a capacity
// of 5, place 0 holds slot 4, place 1 holds slot 1, and the three places left over carry the id
// -1.
TEST_F(HozonkoSceneTest, OnePlacePerUnitOfCapacityEachStoredFairyStandingStill) {
  Put(0, "いま");
  Put(4, "よん");
  Put(1, "いち");
  Open(0, {4, 1}, 5);
  std::vector<GameObject*> places = Places();
  ASSERT_EQ(places.size(), 5u);
  const int slots[] = {4, 1, -1, -1, -1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(places[i]->name, "items (" + std::to_string(i) + ")");
    EXPECT_EQ(places[i]->GetComponent<ItemData>()->id, slots[i]);
  }
  auto* still = places[0]->transform().Find("kyara")->gameObject()->GetComponent<engine::Animator>();
  EXPECT_TRUE(still->GetBool("non_animation"));
  auto* body = GameObject::FindOrThrow("items (1)/kyara/body").GetComponent<engine::SpriteRenderer>();
  // Stops the test here if the sprite is missing, because the next line reads through it.
  ASSERT_TRUE(body->sprite);
  EXPECT_EQ(body->sprite->path, "kyara/01/body");
  // An empty place still has its kyara and body objects, or FindOrThrow would fail; only the
  // sprite is absent.
  EXPECT_FALSE(
      GameObject::FindOrThrow("items (2)/kyara/body").GetComponent<engine::SpriteRenderer>()->sprite);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_FALSE(driver.Shown("alert_o"));
}

TEST_F(HozonkoSceneTest, NoPlacesForACapacityOfZeroOrLess) {
  Put(0, "いま");
  // A negative capacity has to give an empty list just as 0 does. The streamed value names the
  // capacity that failed.
  for (int capacity : {0, -3}) {
    Open(0, {}, capacity);
    EXPECT_TRUE(Places().empty()) << capacity;
  }
}

TEST_F(HozonkoSceneTest, ThirtyPlacesScrollForMinutesAndTheFairiesOutsideTheViewAreClipped) {
  Put(0, "いま");
  std::vector<int> stored;
  // Slot 0 is the fairy being raised, so the stored ones start at slot 1 and place n holds slot n
  // + 1. That is why the tap on place 29 at the end selects fairy 30.
  for (int slot = 1; slot <= 30; ++slot) {
    Put(slot, "f" + std::to_string(slot));
    stored.push_back(slot);
  }
  Open(0, stored, 30);
  ASSERT_EQ(Places().size(), 30u);
  // The last place lies below the view: its fairy is drawn only inside the view.
  const engine::Rect view = [&] {
    // The view is taken from the clip rectangle recorded with the last place's draw command. If
    // that place was never drawn, an empty rectangle comes back and the height assertion fails.
    for (const engine::DrawCommand& c : driver.DrawCommands())
      if (c.objectName == "items (29)") return c.clipRect;
    return engine::Rect{};
  }();
  ASSERT_GT(view.height, 0);
  // Counts the bodies clipped to exactly this view. A fairy drawn unclipped, or clipped to some
  // other rectangle, leaves the sum below 30.
  int clipped = 0;
  for (const engine::DrawCommand& c : driver.DrawCommands())
    if (c.objectName == "body") clipped += c.clip && c.clipRect == view;
  EXPECT_EQ(clipped, 30);

  // A minute later the list still takes a drag: up, it brings the last places into the view, and a tap
  // there selects.
  driver.StepSeconds(60);
  // Screen y grows upwards here, so a drag up raises the place's y. The list may give back part of
  // the 1500 when it springs to its end, hence the check for more than 1400.
  const float before = driver.ScreenPointOf("items (29)").y;
  Vector2 from = driver.ScreenPointOf("items (9)");
  driver.Drag(from, {from.x, from.y + 1500}, 10);
  driver.StepSeconds(1);  // past the end, the list springs back to its last place
  EXPECT_GT(driver.ScreenPointOf("items (29)").y, before + 1400);
  TapPlace(29);
  EXPECT_EQ(Start().fairy_id, 30);
  EXPECT_EQ(driver.TextOf("f_name"), "なまえ：f30");
}

TEST_F(HozonkoSceneTest, ATapShowsNameWholeDaysAndThePreviewWearingTheAccessories) {
  Put(0, "いま");
  // One minute short of two days: 2879 / 1440 is cut down to 1, so the panel must say 1日 and not
  // round up to 2.
  Character worn = Put(3, "モモ", 2 * 1440 - 1);
  // The two lists run in parallel and share their index with the placement records: entry 0 hangs
  // ribon_aka on the head by record 0, entry 1 hangs mugiwara on kyara by record 1.
  worn.accessory_parent_list = {"head", "kyara"};
  worn.accessory_name_list = {"ribon_aka", "mugiwara"};
  SaveData::SetClass(save_keys::fairy(3), worn);
  // In a record, values 0 and 1 are the position, 3 to 5 the scale, 6 the item id and 7 the number
  // in the object's name. Ids and numbers are cut towards zero: 4.9 gives id 4, and the -1.5 of
  // the next record gives "i_items (-1)". The third value, 5, must not reach the preview's z,
  // which is expected to be 0.
  SaveData::SetList<float>(save_keys::accessory(3, 0), {0.1f, 0.2f, 5, 1, 1, 1, 4.9f, 22});
  // Rotation and lock are not applied on the preview.
  SaveData::SetList<float>(save_keys::accessory(3, 1), {0, 0.5f, 0, 2, 2, 1, 2, -1.5f, 0, 0, 45, 1});
  Put(6, "ろく");
  Open(0, {3, 6}, 3);

  TapPlace(0);
  ASSERT_TRUE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(driver.TextOf("f_name"), "なまえ：モモ");
  EXPECT_EQ(driver.TextOf("f_days"), "飼育日数：1日");
  // The tap changes the selection itself as well as the panel: fairy_id takes the slot number 3,
  // not the place number 0, and getCharacter2 holds that fairy's record.
  EXPECT_EQ(Start().fairy_id, 3);
  EXPECT_EQ(Start().getCharacter2.name, "モモ");

  std::vector<GameObject*> hung = Hung();
  ASSERT_EQ(hung.size(), 2u);
  GameObject& ribbon = *hung[0];  // on the head
  GameObject& hat = *hung[1];     // on the rig itself, after its parts
  EXPECT_EQ(ribbon.transform().parent()->gameObject()->name, "head");
  EXPECT_EQ(ribbon.name, "i_items (22)");
  EXPECT_EQ(ribbon.GetComponent<ItemData>()->id, 4);
  EXPECT_EQ(ribbon.transform().localPosition(), (engine::Vector3{0.1f, 0.2f, 0}));
  EXPECT_EQ(ribbon.GetComponent<engine::SpriteRenderer>()->sprite->path, "accessories/ribon_aka");
  EXPECT_EQ(hat.transform().parent(), &Preview().transform());
  EXPECT_EQ(hat.name, "i_items (-1)");
  EXPECT_EQ(hat.transform().localScale(), (engine::Vector3{2, 2, 1}));
  EXPECT_FLOAT_EQ(hat.transform().localEulerAngles().z, 0);

  // The next fairy's preview drops the accessories of the last.
  TapPlace(1);
  EXPECT_EQ(driver.TextOf("f_name"), "なまえ：ろく");
  EXPECT_TRUE(Hung().empty());
}

// Names of 60,000 characters from an edited save: the information panel and the questions show them cut,
// the panel's name on one line inside its box.
TEST_F(HozonkoSceneTest, LongNamesFromAnEditedSaveAreShownCutInsideTheirBoxes) {
  std::string longName;
  for (int i = 0; i < 60000; ++i)
    longName += "ぷ";
  // Each "ぷ" takes three bytes in UTF-8, so 8 * 3 bytes keep eight whole characters. A cut at any
  // other multiple than three would split one.
  const std::string shown = longName.substr(0, 8 * 3) + "…";
  // Both the raised and the stored fairy get the long name, because the exchange question names
  // both and has to cut each by itself.
  Put(0, longName);
  Put(3, longName);
  Open(0, {3}, 3);

  TapPlace(0);
  ASSERT_TRUE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(driver.TextOf("f_name"), "なまえ：" + shown);
  const auto lines = driver.DrawnBoxes("f_name");
  // A single drawn box means the name did not wrap. The assertion also guards the access to
  // lines[0] below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(testing_support::Inside(lines[0], driver.ScreenRectOf("f_name")));

  driver.ClickButton("koukan_b");
  EXPECT_EQ(driver.TextOf("alert_text"), shown + "と\n" + shown + "を\n交換します。\nよろしいですか？");
  for (const engine::Rect& line : driver.DrawnBoxes("alert_text"))
    EXPECT_TRUE(testing_support::Inside(line, driver.ScreenRectOf("alert_text")));
}

TEST_F(HozonkoSceneTest, TapsThatSelectNothing) {
  Put(0, "いま");
  Put(2, "に");
  Put(5, "ご");
  // Places 0 and 1 are filled, 2 and 3 are empty. Slot 2 is selected first, so a wrongly accepted
  // tap on place 1 would show as fairy_id 5.
  Open(0, {2, 5}, 4);
  TapPlace(0);
  ASSERT_EQ(Start().fairy_id, 2);

  // An empty place hides the panel and keeps the selection.
  TapPlace(3);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Start().fairy_id, 2);

  // The list moved between press and release.
  Vector2 p = driver.ScreenPointOf("items (1)");
  driver.PressAt(p);
  // The pointer stays where it is and only the list moves, by half a unit. Even so small a shift
  // between press and release has to count as scrolling and not as a tap.
  GameObject::FindOrThrow("Contentinn").rectTransform()->anchoredPosition.y += 0.5f;
  driver.ReleaseAt(p);
  // Gives a selection that acts with a delay time to show. Checked at once, a wrongly accepted
  // release could go unnoticed.
  driver.StepSeconds(0.3f);
  EXPECT_EQ(Start().fairy_id, 2);

  // Any release while the confirmation panel is open; the shade takes the pointer, and a release that
  // reaches the place is refused as well.
  Start().Save_fairy();
  TapPlace(1);
  EXPECT_EQ(Start().fairy_id, 2);
  // Calling the handlers directly goes past the shade, so this reaches the place's own refusal,
  // which the tap above may never have got to.
  auto* place = GameObject::FindOrThrow("items (1)").GetComponent<HozonSentaku>();
  engine::PointerEventData e;
  place->OnPointerDown(e);
  place->OnPointerUp(e);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(Start().fairy_id, 2);
}

TEST_F(HozonkoSceneTest, StoringTheRaisedFairySendsTheNextStartToTheEggChoice) {
  Put(0, "いち");
  Put(1, "いま");
  Open(1, {0}, 3);
  driver.Tap("hozon_b");
  EXPECT_EQ(Message(), "いまをここに移して\n新しいフェアリーを育てます。\nよろしいですか？");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok_s", "alert_b_cancel_s"}));

  driver.Tap("alert_b_ok_s");
  SaveData::Unload();  // what the file holds
  // Storing moves no record. Slot 1 joins the end of the list, while current_id and the species
  // kept under slot 1 stay as they were; the change of start to 2 goes with the move to the egg
  // choice.
  EXPECT_EQ(SaveData::GetList<int>(save_keys::fairyid_list, {}), (std::vector<int>{0, 1}));
  EXPECT_EQ(SaveData::GetInt(save_keys::start, 0), 2);
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 1);
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(1), ""), "うみあわたまご");
  // The file is read before this step, so the save must not depend on the scene change having
  // happened.
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "TamagoScene");
}

TEST_F(HozonkoSceneTest, AFullStorageSaysSoWithOkAloneAndWritesNothing) {
  for (int slot : {0, 1, 2, 3})
    Put(slot, "f" + std::to_string(slot));
  // Three fairies in a capacity of 3 is the exact limit: the raised one in slot 3 would be the
  // fourth.
  Open(3, {0, 1, 2}, 3);
  driver.Tap("hozon_b");
  EXPECT_EQ(Message(), "保存庫がいっぱいです。\nフェアリーを巣立たせるか\nショップで拡張してください");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
  driver.Tap("alert_b_ok");
  EXPECT_FALSE(driver.Shown("alert_o"));
  // No file at all shows that neither the setup nor the refused storing saved anything.
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_EQ(driver.sceneName(), "HozonkoScene");
}

TEST_F(HozonkoSceneTest, AnExchangeKeepsTheStorageOrderAndRestartsTheTimers) {
  Put(1, "いま");
  for (int slot : {3, 5, 7})
    Put(slot, "f" + std::to_string(slot));
  // Each timer stamp is given a value first, so that one the exchange forgets to reset shows up in
  // the loop at the end.
  for (const char* stamp : {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                            save_keys::evolution_time, save_keys::tanken_time})
    SaveData::SetString(stamp, "2026-12-01T00:00:00Z");
  Open(1, {3, 5, 7}, 4);
  TapPlace(1);
  driver.Tap("koukan_b");
  EXPECT_EQ(Message(), "f5と\nいまを\n交換します。\nよろしいですか？");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok_e", "alert_b_cancel_s"}));

  driver.Tap("alert_b_ok_e");
  EXPECT_FALSE(driver.Shown("alert_o"));
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Start().getCharacter.name, "f5");
  EXPECT_EQ(Places()[1]->GetComponent<ItemData>()->id, 1);
  SaveData::Unload();
  // The raised fairy takes over the position of the one it replaces: {3, 5, 7} becomes {3, 1, 7}.
  // Removing 5 and appending 1 would give {3, 7, 1} and shuffle the places.
  EXPECT_EQ(SaveData::GetList<int>(save_keys::fairyid_list, {}), (std::vector<int>{3, 1, 7}));
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 5);
  for (const char* stamp : {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                            save_keys::evolution_time, save_keys::tanken_time})
    EXPECT_EQ(SaveData::GetString(stamp, "x"), "") << stamp;
}

TEST_F(HozonkoSceneTest, AReleaseAfterTwoQuestionsFreesTheSlotAndReturnsTheAccessories) {
  Put(0, "いま");
  Put(2, "に");
  Character leaving = Put(5, "ご");
  leaving.accessory_parent_list = {"head", "body", "kyara"};
  leaving.accessory_name_list = {"ribon_aka", "ribon_aka", "mugiwara"};
  SaveData::SetClass(save_keys::fairy(5), leaving);
  SaveData::SetList<float>(save_keys::accessory(5, 0), {0, 0, 0, 1, 1, 1, 4, 22});
  SaveData::SetList<float>(save_keys::accessory(5, 1), {0, 0, 0, 1, 1, 1, 4.7f, 23});
  SaveData::SetList<float>(save_keys::accessory(5, 2), {0, 0, 0, 1, 1, 1, 1, -98});
  // The counts are indexed by accessory id. The records name id 4 twice (4, and 4.7 cut to 4) and
  // id 1 once, so the release takes {0, 1, 0, 0, 3} to {0, 0, 0, 0, 1}.
  SaveData::SetList<int>(save_keys::accessory_use_number, {0, 1, 0, 0, 3});
  SaveData::SetFloat(save_keys::tango_kobetu(5), 1);
  Words own;
  // The own words need to differ from a default Words, or the comparison with Words() after the
  // release could not tell a reset from a record left alone.
  own.Words_food = {"ケーキ"};
  SaveData::SetClass(save_keys::Words_of(5), own);
  // The leaving fairy is first in the list, so the release must move fairy 2 up from place 1 to
  // place 0.
  Open(0, {5, 2}, 3);

  TapPlace(0);
  driver.Tap("sudati_b");
  EXPECT_EQ(Message(), "ごを\n巣立たせます\nよろしいですか？");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok_b", "alert_b_cancel_s"}));
  // The first OK leads only to the second question, whose OK button has a name of its own,
  // alert_b_ok_bb.
  driver.Tap("alert_b_ok_b");
  EXPECT_EQ(Message(), "巣立たせるとごとは\nもう会えません\n本当によろしいですか？");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok_bb", "alert_b_cancel_s"}));
  AnswerTheSecondQuestion();

  // The farewell stays until OK.
  EXPECT_EQ(Message(), "ごを\n巣立たせました");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Places()[0]->GetComponent<ItemData>()->id, 2);
  driver.Tap("alert_b_ok");
  EXPECT_FALSE(driver.Shown("alert_o"));

  SaveData::Unload();
  EXPECT_EQ(SaveData::GetList<int>(save_keys::fairyid_list, {}), (std::vector<int>{2}));
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}), (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(5), "x"), "");
  EXPECT_EQ(SaveData::GetClass(save_keys::fairy(5), Character()).name, "");
  EXPECT_TRUE(SaveData::GetClass(save_keys::fairy(5), Character()).accessory_name_list.empty());
  EXPECT_EQ(SaveData::GetClass(save_keys::Words_of(5), Words()).Words_food, Words().Words_food);
  // Kept: the own-words switch and the placement records.
  EXPECT_EQ(SaveData::GetFloat(save_keys::tango_kobetu(5), 0), 1);
  EXPECT_EQ(SaveData::GetList<float>(save_keys::accessory(5, 1), {}).size(), 8u);
}

TEST_F(HozonkoSceneTest, AReleaseThatCannotReadAnAccessoryWritesNothing) {
  Put(0, "いま");
  Character leaving = Put(5, "ご");
  leaving.accessory_parent_list = {"head", "head"};
  leaving.accessory_name_list = {"ribon_aka", "mugiwara"};
  SaveData::SetClass(save_keys::fairy(5), leaving);
  // The first record is readable and the second is not. A release that handed back accessory 1
  // before reading the second would already have changed a count by the time it failed.
  SaveData::SetList<float>(save_keys::accessory(5, 0), {0, 0, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(5, 1), {0, 0, 0, 1, 1, 1, 9, 23});  // no accessory 9
  SaveData::SetList<int>(save_keys::accessory_use_number, {0, 1, 1});
  Open(0, {5}, 3);
  TapPlace(0);
  // Starts the release directly, without the two questions, which the test above covers.
  Start().ByeBye();

  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
  EXPECT_EQ(driver.Logged("accessory5_1 names no accessory"), 1);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  // Read without an Unload, so this checks the store in memory: a half-done release would show {0,
  // 0, 1} here even though no file was written.
  EXPECT_EQ(SaveData::GetList<int>(save_keys::accessory_use_number, {}), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(5), ""), "うみあわたまご");
  EXPECT_EQ(Start().fairyId_list, (std::vector<int>{5}));
}

TEST_F(HozonkoSceneTest, TheBackKeyAndTheBackButtonGoHomeWithoutSaving) {
  Put(0, "いま");
  Open(0, {}, 3);
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  // The first way out has left the scene, so it is opened again for the button. The file check at
  // the end then covers both ways.
  Open(0, {}, 3);
  driver.Tap("modoru");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

}  // namespace
}  // namespace hozonko_test
