// The settings scene: reminder switches and quiet hours, talk frequency, renaming, leaving.
#include <gtest/gtest.h>

#include "model/set_c.h"
#include "settings/settei_start.h"
#include "tests/settings/settei_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace settei_test {
namespace {

using engine::Vector2;

// Changing a switch writes its key in the loaded store only, and the file and the reminder plan
// wait for a save. The check after the reload proves it: the key reads 0 right after the tap and 1
// again once the file is read back.
TEST_F(SetteiTest, ASwitchChangesTheKeyAtOnceAndThePlanOnlyWhenSavedWithThePanelOpen) {
  driver.ClickButton("push_b");
  // The tap lands on the track 100 to the left of its centre, far enough to take the value from 1
  // to 0.
  driver.TapAt(driver.ScreenPointOf("onaka/Slider") + Vector2{-100, 0});
  driver.Step();
  EXPECT_EQ(SaveData::GetFloat(save_keys::gohan_push, -1), 0);
  EXPECT_EQ(Reminder(1), nullptr);  // nothing planned yet

  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  EXPECT_EQ(Reminder(1), nullptr);
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetFloat(save_keys::gohan_push, -1), 1);  // leaving does not save
}

// Only the two end values are tried, since that is where a knob comes closest to overrunning its
// track or covering a label.
TEST_F(SetteiTest, SwitchKnobsStayOnTheirTracksClearOfTheOnAndOffLabels) {
  driver.ClickButton("push_b");
  for (float value : {0.f, 1.f}) {
    for (const char* row : {"onaka", "gokigen", "tanken"})
      engine::GameObject::FindOrThrow(std::string(row) + "/Slider")
          .GetComponent<engine::Slider>()
          ->SetValueWithoutNotify(value);
    driver.Step();
    // The boxes come from the last drawn frame, so the step above has to follow the new values.
    // They are listed in draw order, which is what lets knob i be held against track i.
    const auto knobs = driver.DrawnBoxes("Handle"), tracks = driver.DrawnBoxes("Slider");
    ASSERT_EQ(knobs.size(), 3u);
    ASSERT_EQ(tracks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_GE(knobs[i].x, tracks[i].x) << "value " << value;
      EXPECT_LE(knobs[i].x + knobs[i].width, tracks[i].x + tracks[i].width) << "value " << value;
    }
    for (const char* label : {"off", "on"}) {
      const auto boxes = driver.DrawnBoxes(label);
      ASSERT_EQ(boxes.size(), 3u) << label;
      for (const engine::Rect& text : boxes)
        for (const engine::Rect& knob : knobs)
          EXPECT_FALSE(testing_support::Overlap(text, knob)) << label << " at value " << value;
    }
  }
}

// Both ways of dropping a reminder are set up in one save: the gokigen row is switched off, while
// the hunger row stays on and has its due time covered by quiet hours.
TEST_F(SetteiTest, SavingWithTheReminderPanelOpenPlansWithTheNewSwitchesAndQuietHours) {
  driver.ClickButton("push_b");
  EXPECT_EQ(driver.scene().Find("onaka/Slider")->GetComponent<engine::Slider>()->value(), 1);
  driver.TapAt(driver.ScreenPointOf("gokigen/Slider") + Vector2{-100, 0});
  // The hunger reminder is due at 18:19; quiet hours 18 to 19 drop it.
  for (int i = 0; i < 18; ++i)
    driver.ClickButton("nopushjikan/stt/plus");
  // The end hour starts at 0, so five presses go back over midnight: 23, 22, 21, 20, 19.
  for (int i = 0; i < 5; ++i)
    driver.ClickButton("nopushjikan/end/minus");
  EXPECT_EQ(Label("nopushjikan/stt/Text"), "18");
  EXPECT_EQ(Label("nopushjikan/end/Text"), "19");
  driver.ClickButton("push/hozon");

  // The hunger switch was checked to be 1 above, so the quiet hours alone account for reminder 1
  // being parked.
  EXPECT_TRUE(Parked(1));
  EXPECT_TRUE(Parked(2));
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetFloat(save_keys::gokigen_push, -1), 0);
  EXPECT_EQ(SaveData::GetInt(save_keys::no_pushtime_start, -1), 18);
  EXPECT_EQ(SaveData::GetInt(save_keys::no_pushtime_end, -1), 19);
}

// This is the counterpart of the test before: the save button of the talk frequency panel writes
// the file too, but the list of notifications stays empty because the reminder panel is not the
// one open.
TEST_F(SetteiTest, TheSameSaveWithoutTheReminderPanelOnlyWritesTheFile) {
  driver.ClickButton("serifu_b");
  driver.TapAt(driver.ScreenPointOf("alert/Slider") + Vector2{216, 0});
  driver.Step();
  EXPECT_EQ(SaveData::GetFloat(save_keys::serifu_fre, -1), 8);
  driver.ClickButton("serifu_ok");
  EXPECT_TRUE(AndroidNotificationController::androidNotificationStackList.empty());
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetFloat(save_keys::serifu_fre, -1), 8);
}

// The handler is called directly because the buttons could not give steps of 5 or begin at a
// chosen hour.
TEST_F(SetteiTest, QuietHoursWrapAtTheEndsOfTheDay) {
  auto* settei = driver.scene().Find("startscript")->GetComponent<SetteiStart>();
  driver.ClickButton("push_b");
  struct Case {
    int from, step, to;
  };
  // A step past either end lands on the opposite end and carries nothing over: 23 plus 5 gives 0,
  // not 4, and 0 minus 5 gives 23, not 19.
  for (const Case c : {Case{0, -1, 23}, Case{23, 1, 0}, Case{23, 5, 0}, Case{0, -5, 23}, Case{6, 1, 7}}) {
    // The handler counts on from the stored key, so setting the key is enough to make each case
    // independent of the one before.
    SaveData::SetInt(save_keys::no_pushtime_start, c.from);
    settei->Set_PushTime_st(c.step);
    EXPECT_EQ(SaveData::GetInt(save_keys::no_pushtime_start, -1), c.to) << c.from << " " << c.step;
    EXPECT_EQ(Label("nopushjikan/stt/Text"), std::to_string(c.to));
  }
}

TEST_F(SetteiTest, RenamingTheFairySavesItAndRenamesTheReminders) {
  driver.ClickButton("fname_b");
  EXPECT_EQ(Label("alert_t"), "新しいフェアリーのなまえを\nきめてください");
  auto* field = driver.scene().Find("単語追加")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text(), "ぴよ");
  // The field opens with the present name in it, so it is emptied first and the typed name stands
  // alone.
  field->SetText("");
  driver.TypeInto("単語追加", "もこ");
  // Confirming closes the panel and plans the reminders by itself, with the new name at the front
  // of their text. No visit to the reminder panel is needed.
  driver.ClickButton("fname_ok");
  EXPECT_FALSE(UiObject("alert")->activeSelf());
  ASSERT_NE(Reminder(1), nullptr);
  EXPECT_EQ(Reminder(1)->Text(), "もこがごはんを欲しがっています");

  // An empty name is taken as it is.
  driver.ClickButton("fname_b");
  // The pointer from the first opening still serves, as closing the panel hides the field and does
  // not destroy it.
  field->SetText("");
  driver.ClickButton("fname_ok");
  EXPECT_EQ(Reminder(1)->Text(), "がごはんを欲しがっています");
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetClass<Character>(save_keys::fairy(0), Character()).name, "");
}

TEST_F(SetteiTest, RenamingThePlayerSavesTheName) {
  driver.ClickButton("mname_b");
  EXPECT_EQ(Label("alert_t"), "新しいあなたのなまえを\nおしえてください");
  auto* field = driver.scene().Find("単語追加")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text(), "はな");
  field->SetText("ゆう");
  driver.ClickButton("mname_ok");
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ゆう");
}

// The rename fields take as much as the title's and the hatching window's fields do; the same field then
// takes a folder path of any length in the backup mode.
// A rename or a save the file does not take keeps its panel open for another try and says so below it;
// a rename is taken back, and the reminders keep the old name.
TEST_F(SetteiTest, ASaveTheFileDoesNotTakeKeepsThePanelOpenAndSaysSo) {
  // The button that opens the panel, the one that saves, the panel that must stay open, and the
  // label that carries the message.
  struct Case {
    const char* open;
    const char* ok;
    const char* panel;
    const char* says;
  };
  const Case cases[] = {{"mname_b", "mname_ok", "alert", "alert_t"},
                        {"fname_b", "fname_ok", "alert", "alert_t"},
                        {"serifu_b", "serifu_ok", "alert", "alert_t"},
                        {"push_b", "push/hozon", "push", "push/notice"}};
  // A save that succeeds comes first, so there is a planned reminder with the old name and a
  // settled store to compare with after every failed try.
  driver.ClickButton("push_b");
  driver.ClickButton("push/hozon");
  ASSERT_NE(Reminder(1), nullptr);
  const auto before = testing_support::StoreContents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ok);
    driver.ClickButton(c.open);
    // The name field is shown in the two rename cases only. The talk frequency case uses the same
    // panel with the field hidden, so nothing is typed there.
    if (UiObject("alert/単語追加")->activeInHierarchy()) driver.TypeInto("単語追加", "もこ");
    {
      // With no room at all, the first byte written to a file already fails. The block ends the
      // limit right after the click, before the checks and the next case run.
      testing_support::FullDisk full(0);
      driver.ClickButton(c.ok);
    }
    EXPECT_TRUE(UiObject(c.panel)->activeSelf());
    // The message is looked for at the end of the label because the panel's own text may stand
    // above it.
    EXPECT_TRUE(Label(c.says).ends_with("保存できませんでした")) << Label(c.says);
    EXPECT_EQ(testing_support::StoreContents(), before);
    EXPECT_EQ(Reminder(1)->Text(), "ぴよがごはんを欲しがっています");
    // The panel is still open and shades the menu, so it has to be closed before the next case can
    // press its button.
    driver.ClickButton(std::string(c.panel) + "/tojiru");
  }
  // The fairy keeps its name in the scene too: the next rename field shows it.
  driver.ClickButton("fname_b");
  EXPECT_EQ(driver.scene().Find("単語追加")->GetComponent<engine::InputField>()->text(), "ぴよ");
  EXPECT_EQ(testing_support::SavedContents(), before);
}

TEST_F(SetteiTest, RenameFieldsKeepTheNameLengthsOfTheNewGame) {
  const std::string sixty = [] {
    std::string s;
    for (int i = 0; i < 60; ++i)
      s += "あ";
    return s;
  }();
  const struct {
    const char *open, *ok;
    std::size_t limit;
  } cases[] = {{"mname_b", "mname_ok", 10}, {"fname_b", "fname_ok", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    driver.ClickButton(c.open);
    // Emptying the field makes the whole limit available to the typed text.
    driver.scene().Find("単語追加")->GetComponent<engine::InputField>()->SetText("");
    driver.TypeInto("単語追加", sixty);
    driver.ClickButton(c.ok);
  }
  ReloadFromFile();
  // The lengths are counted in characters while substr counts bytes, and あ takes three bytes in
  // UTF-8: 10 characters are 30 bytes and 8 are 24.
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), sixty.substr(0, 10 * 3));
  EXPECT_EQ(SaveData::GetClass<Character>(save_keys::fairy(0), Character()).name, sixty.substr(0, 8 * 3));

  // The path has 32 characters, more than either name may have, so it fits only if the limit of
  // the rename before it is lifted for this mode.
  driver.ClickButton("backup_b");
  auto* field = driver.scene().Find("単語追加")->GetComponent<engine::InputField>();
  field->SetText("/home/someone/a/folder/deep/down");
  EXPECT_EQ(field->text(), "/home/someone/a/folder/deep/down");
}

// Each panel lies over a shade: presses at the menu's buttons behind it, quicker than a player's, reach
// none of them (a press that meets the panel's own button is the panel's).
TEST_F(SetteiTest, EveryPanelShadesTheMenuBehindIt) {
  const char* menu[] = {"mname_b",  "fname_b",   "push_b",     "serifu_b",    "backup_b", "load_b",
                        "review_b", "contact_b", "adpolicy_b", "asobikata_b", "modoru"};
  int menuClicks = 0;
  // The counter is added beside the listeners the buttons already have, so a press that got
  // through would also do its usual work, which the checks on the scene and the browser would
  // notice.
  for (const char* button : menu)
    engine::GameObject::FindOrThrow(button).GetComponent<engine::Button>()->onClick.AddListener(
        [&menuClicks] { ++menuClicks; });
  const struct {
    const char *open, *panel;
  } panels[] = {{"mname_b", "alert"},
                {"serifu_b", "alert"},
                {"backup_b", "alert"},
                {"push_b", "push"},
                {"asobikata_b", "setumei"}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.open);
    for (const char* behind : menu) {
      // Opening goes through the menu button itself and so counts as a menu click. The counter is
      // therefore set to 0 after this line and before the press under test.
      if (!driver.Shown(p.panel)) driver.InvokeButton(p.open);  // also when its own button closed it
      menuClicks = 0;
      const engine::Vector2 at = driver.ScreenPointOf(behind);
      driver.PressAt(at);
      driver.ReleaseAt(at);
      EXPECT_EQ(menuClicks, 0) << behind;
    }
    // Two more frames let a scene change or a link asked for by one of the presses come through
    // before the checks.
    driver.Step(2);
    EXPECT_EQ(driver.sceneName(), "SetteiScene");
    EXPECT_TRUE(browser->opened.empty());
    // The panel is hidden directly so that the next one starts from a bare menu. Find gives null
    // if a press has already closed it.
    if (engine::GameObject* open = engine::GameObject::Find(p.panel)) open->SetActive(false);
  }
}

// The row used is the hunger one, which would normally write gohan_push. With category 3 its level
// still follows the slider down to 0, while the key keeps its 1.
TEST_F(SetteiTest, ASwitchWithoutAKeyFollowsItsSliderOnly) {
  engine::GameObject* object = UiObject("push/onaka/Slider");
  auto* loose = object->GetComponent<PushSlider>();
  loose->category = 3;
  driver.ClickButton("push_b");
  auto* slider = object->GetComponent<engine::Slider>();
  slider->SetValue(0);
  driver.Step();
  EXPECT_EQ(loose->level, 0);
  EXPECT_EQ(SaveData::GetFloat(save_keys::gohan_push, -1), 1);
}

}  // namespace
}  // namespace settei_test
