// The words screen, run headless: the lists per category, teaching and deleting words, rewording the
// special phrases, the own-set switch and the copy, and when a row ignores a tap.
#include <gtest/gtest.h>
#include "collection/scenes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "collection/tango_start.h"
#include "collection/tanken_start.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/words.h"
#include "platform/engine/all.h"
#include "scenekit/panel_watch.h"
#include "tests/support/fresh_state.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_driver.h"
#include "tests/support/store_contents.h"

namespace {

using engine::GameObject;
using Strings = std::vector<std::string>;

class TangoSceneTest : public testing_support::FreshStateTest {
 protected:
  TangoSceneTest() {
    collection_scenes::Register();
    driver.RegisterScene("MainScene", [](engine::Scene&) {});
  }

  void Open(int slot = 0) {
    SaveData::SetInt(save_keys::current_id, slot);
    driver.LoadScene("TangoScene");
    driver.Step();
  }
  void ShowTab(std::string_view tab) {
    driver.ClickButton(tab);
    driver.Step();
  }
  void TapAndWait(std::string_view row) {
    // The rows take taps a moment after the input panel or the message closed.
    driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));
    driver.Tap(row);
    driver.StepSeconds(0.3f);
  }
  // Opens the input panel from the add row, types text and confirms.
  void Teach(const std::string& text) {
    TapAndWait(AddRow());
    ASSERT_TRUE(Panel().activeInHierarchy());
    if (!text.empty()) driver.TypeInto("tango_addinput_o", text);
    driver.ClickButton("kettei");
    driver.Step();
  }
  void SetSwitch(float value) {
    GameObject::FindOrThrow("kobetu/Slider").GetComponent<engine::Slider>()->SetValue(value);
    driver.Step();
  }
  GameObject& Panel() {
    return *GameObject::FindOrThrow("startscript").GetComponent<TangoStart>()->tango_addinput_o;
  }
  std::string AddRow() { return "Contentinn/items"; }
  // The texts of the rows under the list, in order; the add row shows as "+".
  Strings RowTexts() {
    Strings texts;
    for (engine::Transform* row : GameObject::FindOrThrow("Contentinn").transform().children()) {
      if (row->gameObject()->destroyed()) continue;
      if (row->gameObject()->GetComponent<TangoInput>()) {
        texts.push_back("+");
        continue;
      }
      texts.push_back(row->Find("word")->gameObject()->GetComponent<engine::Text>()->text);
    }
    return texts;
  }
  static Words Stored(const std::string& key) { return SaveData::GetClass<Words>(key, Words()); }
  // What the save file holds after a reload.
  static Words OnDisk(const std::string& key) {
    SaveData::Unload();
    return Stored(key);
  }

  testing_support::GameDriver driver;
};

TEST_F(TangoSceneTest, ANewGameShowsTheDefaultWordsAndTheTenPhrasesWithoutAnAddRow) {
  Open();
  EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));
  EXPECT_EQ(GameObject::FindOrThrow("食べ物").GetComponent<engine::Image>()->color,
            (engine::Color{0.7f, 1, 0.9f, 1}));
  ShowTab("すること");
  EXPECT_EQ(RowTexts(), (Strings{"あそび", "+"}));
  EXPECT_EQ(GameObject::FindOrThrow("食べ物").GetComponent<engine::Image>()->color, engine::Color::white());
  ShowTab("場所");
  EXPECT_EQ(RowTexts(), (Strings{"雲の上", "+"}));

  ShowTab("特別なことば");
  const Strings shown = RowTexts();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), "あいさつ(朝)：おはよう");
  EXPECT_EQ(shown.back(), "おかえり：おかえりなさい");
  auto* icon = GameObject::FindOrThrow("items (9)/icon").GetComponent<engine::Image>();
  ASSERT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite->path, "icons/edit");
  EXPECT_EQ(GameObject::FindOrThrow("items (9)").GetComponent<ItemData>()->category, "特別なことば");
}

TEST_F(TangoSceneTest, TaughtWordsAreKeptAsTypedAndADeletedWordLeavesAtOnce) {
  Open();
  // Typed text is a value: slot braces, quotes and an empty word go into the save as they are.
  Teach("{food} \"りんご\"");
  Teach("");
  EXPECT_EQ(RowTexts(), (Strings{"もも", "{food} \"りんご\"", "", "+"}));
  EXPECT_FALSE(Panel().activeInHierarchy());
  EXPECT_EQ(OnDisk(save_keys::Words).Words_food, (Strings{"もも", "{food} \"りんご\"", ""}));
  EXPECT_FALSE(SaveData::ContainsKey(save_keys::Words_of(0)));

  driver.LoadScene("TangoScene");
  driver.Step();
  TapAndWait("items (0)");
  TapAndWait("items (1)");
  EXPECT_EQ(RowTexts(), (Strings{"{food} \"りんご\"", "+"}));
  TapAndWait("items (0)");
  EXPECT_EQ(RowTexts(), (Strings{"+"}));
  EXPECT_TRUE(OnDisk(save_keys::Words).Words_food.empty());
}

// A delete is made a moment after its row's punch. Every word tapped goes once, also when more rows are
// tapped inside that moment or the scene is left in it.
TEST_F(TangoSceneTest, EveryWordTappedGoesOnceAlsoWhenTheSceneIsLeftInItsMoment) {
  const struct {
    const char* what;
    std::vector<int> rows;
    float waitBetween;
    const char* leave;  // nullptr: stays
    Strings left;
  } cases[] = {
      {"the way out", {1}, 0, "modoru", {"あ", "う", "え"}},
      {"the back key", {1}, 0, "back", {"あ", "う", "え"}},
      {"two words, then the back key", {1, 2}, 0, "back", {"あ", "え"}},
      {"one word twice, then the way out", {1, 1}, 0, "modoru", {"あ", "う", "え"}},
      {"two words, staying", {3, 1}, 0, nullptr, {"あ", "う"}},
      {"made before the way out", {1}, 0.3f, "modoru", {"あ", "う", "え"}},
      {"the way out, then a word", {}, 0, "modoru, then 1", {"あ", "い", "う", "え"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Unload();
    Words set;
    set.Words_food = {"あ", "い", "う", "え"};
    SaveData::SetClass(save_keys::Words, set);
    SaveData::Save();
    Open();
    driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));
    for (int row : c.rows)
      driver.Tap("items (" + std::to_string(row) + ")");
    driver.StepSeconds(c.waitBetween);
    if (!c.leave) {
      driver.StepSeconds(0.3f);
      EXPECT_EQ(RowTexts().size(), c.left.size() + 1);
    } else if (std::string(c.leave) == "back") {
      driver.PressBack();
    } else if (std::string(c.leave) == "modoru, then 1") {
      driver.ClickButton("modoru");
      driver.Tap("items (1)");
    } else {
      driver.ClickButton(c.leave);
    }
    driver.StepSeconds(0.3f);
    EXPECT_EQ(driver.sceneName(), c.leave ? "MainScene" : "TangoScene");
    EXPECT_EQ(OnDisk(save_keys::Words).Words_food, c.left);
  }
}

TEST_F(TangoSceneTest, APhraseOpensWithItsTextAndConfirmingRewordsOnlyThatPhrase) {
  Open();
  ShowTab("特別なことば");
  TapAndWait("items (3)");
  ASSERT_TRUE(Panel().activeInHierarchy());
  EXPECT_EQ(Panel().GetComponent<engine::InputField>()->text(), "いただきます");
  Panel().GetComponent<engine::InputField>()->SetText("いっただっきまーす");
  driver.ClickButton("kettei");
  driver.Step();
  EXPECT_EQ(RowTexts()[3], "たべるとき：いっただっきまーす");
  Words stored = OnDisk(save_keys::Words);
  EXPECT_EQ(stored.Words_tokubetu[3], "いっただっきまーす");
  EXPECT_EQ(stored.Words_tokubetu[2], "こんばんは");
  EXPECT_EQ(stored.Words_tokubetu.size(), 10u);
}

TEST_F(TangoSceneTest, WithTheSwitchOnOnlyTheFairysOwnSetChanges) {
  SaveData::SetFloat(save_keys::tango_kobetu(2), 1);
  Open(2);
  EXPECT_EQ(GameObject::FindOrThrow("kobetu/Slider").GetComponent<engine::Slider>()->value(), 1);
  Teach("ケーキ");
  TapAndWait("items (0)");
  EXPECT_EQ(Stored(save_keys::Words_of(2)).Words_food, (Strings{"ケーキ"}));
  EXPECT_FALSE(SaveData::ContainsKey(save_keys::Words));

  // Off: the shared set shows, unchanged, and the fairy speaks with it.
  SetSwitch(0);
  EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));
  EXPECT_EQ(SaveData::GetFloat(save_keys::tango_kobetu(2), -1), 0);
  EXPECT_EQ(Words::Key_for(2), save_keys::Words);
  SetSwitch(1);
  EXPECT_EQ(RowTexts(), (Strings{"ケーキ", "+"}));
}

TEST_F(TangoSceneTest, TheSwitchKnobStaysOnItsTrackClearOfItsLabels) {
  Open();
  for (float value : {0.f, 1.f}) {
    SetSwitch(value);
    const auto knob = driver.DrawnBoxes("Handle"), track = driver.DrawnBoxes("Slider");
    ASSERT_EQ(knob.size(), 1u);
    ASSERT_EQ(track.size(), 1u);
    EXPECT_GE(knob[0].x, track[0].x) << value;
    EXPECT_LE(knob[0].x + knob[0].width, track[0].x + track[0].width) << value;
    for (const char* label : {"setumei", "off", "on"})
      for (const engine::Rect& text : driver.DrawnBoxes(label))
        EXPECT_FALSE(testing_support::Overlap(text, knob[0]) || testing_support::Overlap(text, track[0]))
            << label << " at value " << value;
  }
}

TEST_F(TangoSceneTest, ASwitchValueOtherThanOneMeansTheSharedSet) {
  Words own;
  own.Words_food = {"じぶんの"};
  SaveData::SetClass(save_keys::Words_of(1), own);
  SaveData::SetFloat(save_keys::tango_kobetu(1), 0.5f);
  Open(1);
  EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));
  Teach("みんなの");
  EXPECT_EQ(Stored(save_keys::Words).Words_food, (Strings{"もも", "みんなの"}));
  EXPECT_EQ(Stored(save_keys::Words_of(1)).Words_food, (Strings{"じぶんの"}));
}

TEST_F(TangoSceneTest, AfterACopyTheTwoSetsStayIndependent) {
  Open(0);
  Teach("パン");
  SetSwitch(1);
  EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));  // the own set still holds the defaults
  driver.ClickButton("copy_b");
  driver.Step();
  EXPECT_EQ(RowTexts(), (Strings{"もも", "パン", "+"}));
  TapAndWait("items (0)");
  SetSwitch(0);
  EXPECT_EQ(RowTexts(), (Strings{"もも", "パン", "+"}));
  EXPECT_EQ(OnDisk(save_keys::Words_of(0)).Words_food, (Strings{"パン"}));
  EXPECT_EQ(Stored(save_keys::Words).Words_food, (Strings{"もも", "パン"}));
}

// Every change of the words that the save file does not take is taken back, in the store and in the sets
// the screen holds, and the message panel says so; the screen goes on.
TEST_F(TangoSceneTest, AChangeTheFileDoesNotTakeLeavesTheWordsAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"teach", [&] { Teach("りんご"); }},
      {"delete", [&] { TapAndWait("items (0)"); }},
      {"switch", [&] { SetSwitch(1); }},
      {"copy", [&] { driver.ClickButton("copy_b"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Unload();
    SaveData::SetFloat(save_keys::tango_kobetu(0), 0);
    SaveData::SetClass(save_keys::Words, Words());
    Words own;
    own.Words_food = {"じぶんの"};
    SaveData::SetClass(save_keys::Words_of(0), own);
    Open();
    SaveData::Save();
    const auto before = testing_support::StoreContents();
    {
      testing_support::FullDisk full(0);
      c.act();
    }
    EXPECT_TRUE(driver.Shown("notice"));
    EXPECT_EQ(driver.TextOf("notice/notice_t"), "保存できませんでした");
    EXPECT_EQ(testing_support::StoreContents(), before);
    EXPECT_EQ(GameObject::FindOrThrow("kobetu/Slider").GetComponent<engine::Slider>()->value(), 0);
    driver.ClickButton("notice/ok");
    EXPECT_FALSE(driver.Shown("notice"));
    ShowTab("食べ物");
    EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));
    // The sets held by the screen are the stored ones: the own set shows what the file holds.
    SetSwitch(1);
    EXPECT_EQ(RowTexts(), (Strings{"じぶんの", "+"}));
    EXPECT_EQ(OnDisk(save_keys::Words_of(0)).Words_food, (Strings{"じぶんの"}));
  }
}

// A word set the save holds in a form the game cannot read is shown as new and kept as stored: the changes
// that would write it are refused with a message, and the other set goes on as usual.
TEST_F(TangoSceneTest, ASetThatCannotBeReadIsKeptAndOnlyTheOtherSetChanges) {
  struct Case {
    const char* what;
    float own;  // the switch
    std::function<void()> act;
  };
  const Case cases[] = {
      {"teach into the shared set", 0, [&] { Teach("りんご"); }},
      {"delete from the own set", 1, [&] { TapAndWait("items (0)"); }},
      {"reword a phrase of the own set", 1,
       [&] {
         ShowTab("特別なことば");
         TapAndWait("items (0)");
         driver.ClickButton("kettei");
       }},
      {"copy the shared set", 1, [&] { driver.ClickButton("copy_b"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Clear();
    const bool own = c.own == 1;
    // The set in use is damaged, except for the copy, which reads the shared set.
    const std::string damaged =
        own && std::string(c.what) != "copy the shared set" ? save_keys::Words_of(0) : save_keys::Words;
    const std::string other = damaged == save_keys::Words ? save_keys::Words_of(0) : save_keys::Words;
    SaveData::SetString(damaged, R"({"Words_food":"x"})");
    Words kept;
    kept.Words_food = {"のこる"};
    SaveData::SetClass(other, kept);
    SaveData::SetFloat(save_keys::tango_kobetu(0), c.own);
    driver.ClearLog();
    Open();
    c.act();
    EXPECT_TRUE(driver.Shown("notice"));
    EXPECT_EQ(driver.TextOf("notice/notice_t"), "データが正しくないため\nできませんでした");
    EXPECT_EQ(SaveData::GetString(damaged, ""), R"({"Words_food":"x"})");
    EXPECT_EQ(Stored(other).Words_food, (Strings{"のこる"}));
    EXPECT_EQ(driver.Logged(damaged + " cannot be read"), 1);
    EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());
    driver.ClickButton("notice/ok");
  }

  // With the switch turned to the set that reads, teaching goes on and the damaged one stays.
  SaveData::Clear();
  SaveData::SetString(save_keys::Words_of(0), "[1]");
  Open();
  Teach("りんご");
  EXPECT_FALSE(driver.Shown("notice"));
  EXPECT_EQ(OnDisk(save_keys::Words).Words_food, (Strings{"もも", "りんご"}));
  SetSwitch(1);
  EXPECT_EQ(RowTexts(), (Strings{"もも", "+"}));  // shown as new
  EXPECT_EQ(SaveData::GetString(save_keys::Words_of(0), ""), "[1]");
}

// A hundred thousand words from an edited save: the list shows the first thousand and stays quick.
TEST_F(TangoSceneTest, AHugeCategoryShowsItsFirstThousandWords) {
  Words many;
  many.Words_food.assign(100000, "ことば");
  SaveData::SetClass(save_keys::Words, many);
  Open();
  EXPECT_EQ(GameObject::FindOrThrow("Contentinn").transform().children().size(), TangoStart::kMostRows + 1);
  EXPECT_EQ(driver.Logged("100000 words"), 1);
  TapAndWait("items (0)");
  EXPECT_EQ(OnDisk(save_keys::Words).Words_food.size(), 99999u);
}

// A word of any length may be taught: a row shows its first characters on its two lines, cut with "…" (a
// long word ran over the rows below and out of the list), and the set keeps it whole.
TEST_F(TangoSceneTest, ALongWordIsShownCutInsideItsRowAndKeptWhole) {
  std::string kana;
  for (int i = 0; i < 60; ++i)
    kana += "ながい";
  struct Case {
    const char* tab;
    std::string word;
  } cases[] = {{"食べ物", std::string(3000, 'a')}, {"食べ物", kana}, {"特別なことば", kana}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab + std::string(" ") + c.word.substr(0, 9));
    SaveData::Clear();
    Words set;
    set.Words_food = {c.word};
    set.Words_tokubetu[0] = c.word;
    SaveData::SetClass(save_keys::Words, set);
    Open();
    ShowTab(c.tab);
    const engine::Rect row = driver.ScreenRectOf("items (0)");
    int lines = 0;
    for (const engine::Rect& line : driver.DrawnBoxes("word")) {
      if (!testing_support::Overlap(line, row)) continue;
      ++lines;
      EXPECT_TRUE(testing_support::Inside(line, row));
    }
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 2);
    EXPECT_TRUE(driver.TextOf("items (0)/word").ends_with("…"));
    EXPECT_EQ(Stored(save_keys::Words).Words_food[0], c.word);
  }
}

TEST_F(TangoSceneTest, WordRowsIgnoreTapsWhileThePanelIsOpenOrTheListMovedButTheAddRowAlwaysOpens) {
  Open();
  Teach("パン");
  // The list moving between press and release is no tap.
  engine::Vector2 p = driver.ScreenPointOf("items (0)");
  driver.PressAt(p);
  GameObject::FindOrThrow("Contentinn").rectTransform()->anchoredPosition.y += 0.5f;
  driver.ReleaseAt(p);
  driver.StepSeconds(0.3f);
  EXPECT_EQ(Stored(save_keys::Words).Words_food.size(), 2u);
  driver.StepSeconds(2);  // the list springs back and rests

  // The add row opens the panel even when the pointer moved off it before the release.
  engine::Vector2 add = driver.ScreenPointOf(AddRow());
  driver.PressAt(add);
  driver.MoveTo(add + engine::Vector2{300, 0});
  driver.ReleaseAt(add + engine::Vector2{300, 0});
  driver.StepSeconds(0.3f);
  ASSERT_TRUE(Panel().activeInHierarchy());
  TapAndWait("items (0)");  // the top row, above the panel
  EXPECT_EQ(RowTexts(), (Strings{"もも", "パン", "+"}));
  EXPECT_TRUE(driver.Errors().empty());
}

// A double tap on a panel's button: the second press came after the panel had closed, on the word row behind
// the button, and deleted that word at once. The rows now wait a moment after the input panel or the message
// closes.
TEST_F(TangoSceneTest, ADoubleTapOnAPanelsButtonDeletesNoWordBehindIt) {
  const Strings words = {"あ", "い", "う", "え", "お", "か"};
  struct Case {
    const char* what;
    const char* button;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"teach", "kettei", [&] { TapAndWait(AddRow()); }},
      {"cancel", "yameru", [&] { TapAndWait(AddRow()); }},
      {"the message's OK", "notice/ok",
       [&] {
         testing_support::FullDisk full(0);
         driver.ClickButton("copy_b");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Unload();
    Words set;
    set.Words_food = words;
    SaveData::SetClass(save_keys::Words, set);
    Open();
    c.open();
    // A point of the button with a word row behind it.
    engine::Vector2 p;
    int behind = -1;
    for (float dy : {0.f, -40.f, 40.f})
      for (int i = 0; behind < 0 && i < static_cast<int>(words.size()); ++i) {
        p = driver.ScreenPointOf(c.button) + engine::Vector2{0, dy};
        if (driver.ScreenRectOf("items (" + std::to_string(i) + ")").Contains(p)) behind = i;
      }
    ASSERT_GE(behind, 0) << "no word row lies behind the button";
    ASSERT_TRUE(driver.ScreenRectOf(c.button).Contains(p));
    driver.TapAt(p);
    driver.TapAt(p);
    driver.StepSeconds(0.5f);
    Strings shown = words;
    if (std::string(c.button) == "kettei") shown.push_back("");  // the empty word taught
    EXPECT_EQ(Stored(save_keys::Words).Words_food, shown);
    // A moment later the rows take taps again.
    TapAndWait("items (" + std::to_string(behind) + ")");
    EXPECT_EQ(Stored(save_keys::Words).Words_food.size(), shown.size() - 1);
  }
}

}  // namespace
