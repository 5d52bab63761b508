// Start-up routing, the ownership lists, the new game and the unreadable save file.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "home/title_start.h"
#include "model/data_base.h"
#include "platform/engine/resources.h"
#include "scenekit/scene_names.h"
#include "tests/home/home_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace home_test {
namespace {

// An absent key reads as an empty list, so a size check on it fails with a clear count.
std::vector<int> List(const char* key) {
  return SaveData::GetList<int>(key, {});
}

// A file browser that picks one file.
struct OneFile : services::FileDialogs {
  // Set before the browser is handed to the services, and given back as the picked file on each
  // PickFile.
  std::string path;
  void PickFile(const std::string&, const std::string&, const std::vector<std::string>&,
                std::function<void(const services::FileDialogResult&)> done) override {
    // Answers before PickFile returns, so the import runs inside the very click that opened the
    // browser.
    done({true, path});
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const services::FileDialogResult&)> done) override {
    done({false, ""});
  }
  void CreateDocument(const std::string&, const std::string&, const std::string&) override {}
};

class BootTest : public HomeTest {
 protected:
  // Tests prepare the store or the save file first, then call this and read the route from
  // sceneName(). When the boot refuses the data, the scene is still the boot scene afterwards.
  void Boot() {
    driver.LoadScene(scene_names::kBootScene);
    driver.Step();  // the scene switch asked for by the boot
  }
  // Writes the store, as change leaves it, into a backup in a folder of its own, puts the store back to
  // what the save file holds, and opens the import panel with a file browser that picks that backup.
  void OfferBackup(const std::function<void()>& change) {
    // The backup keeps the save file's own name, since the title turns away files named otherwise,
    // and the extra folder keeps it from overwriting the live save.
    const std::filesystem::path backup = engine::Application::DataFolder() / "old" / SaveData::SaveFileName();
    std::filesystem::create_directories(backup.parent_path());
    // Edits the live store, because BackupSave writes out what the store holds at that moment.
    change();
    std::ofstream(backup) << SaveData::BackupSave() << "\n";
    // Drops the edits from memory, and the next read loads the save file again. Callers therefore
    // call SaveData::Save() first, or the state they want to compare with is lost here as well.
    SaveData::Unload();
    auto dialogs = std::make_unique<OneFile>();
    dialogs->path = backup.string();
    services::Current().fileDialogs = std::move(dialogs);
    // Only opens the panel. The test presses "canv_a/sentaku" itself, so it can fill the disk
    // before the import begins.
    driver.ClickButton("hikitugi");
  }
};

// Starts with nothing saved, so every list checked here was made by the boot.
TEST_F(BootTest, FirstRunPadsEveryListAndOpensTheTitle) {
  Boot();
  EXPECT_EQ(driver.sceneName(), "TitleScene");
  DataBase db;
  // The two "use" lists are measured against the same tables as the owned lists they belong to,
  // accessories and interior.
  const struct {
    const char* key;
    std::size_t rows;
  } lists[] = {
      {save_keys::zukan_list, db.Zukan_list().size()},
      {save_keys::gohan_number, db.Gohan_list().size()},
      {save_keys::acce_number, db.Acce_list().size()},
      {save_keys::interior_number, db.Interior_list().size()},
      {save_keys::kabegami_number, db.Kabegami_list().size()},
      {save_keys::accessory_use_number, db.Acce_list().size()},
      {save_keys::interior_use_number, db.Interior_list().size()},
  };
  // Each list has one entry more than its table has rows: a table of 10 rows needs a list of 11.
  for (const auto& l : lists)
    EXPECT_EQ(List(l.key).size(), l.rows + 1) << l.key;
  std::vector<int> walls = List(save_keys::kabegami_number);
  // The first wallpaper entry starts owned and the rest do not: in a list of 11 the first is 1 and
  // the other 10 are 0.
  EXPECT_EQ(walls[0], 1);
  EXPECT_EQ(std::count(walls.begin(), walls.end(), 0), static_cast<long>(walls.size()) - 1);
  // The boot also leaves its flag and the save folder in the preferences, outside the save store.
  EXPECT_EQ(engine::Preferences::GetInt(pref_keys::save_flug, 0), 1);
  EXPECT_EQ(engine::Preferences::GetString(pref_keys::save_path), engine::Application::persistentDataPath());
}

// One list is shorter than its table needs and one longer. The boot may only append to the first
// and must leave the second alone, or a player would lose counts.
TEST_F(BootTest, GrownTablesAppendZerosAndKeepCountsWhileLongerListsStay) {
  DataBase db;
  SaveData::SetList<int>(save_keys::gohan_number, {0, 4, 2});
  // Padding stops at rows + 1, so this list is two entries past it: with 10 rows it has 13 entries
  // against 11. Cutting it down would show in the comparison at the end.
  std::vector<int> longWalls(db.Kabegami_list().size() + 3, 0);
  // Two owned entries, where a list made by the boot has one, so a list replaced by a new one
  // would be noticed too.
  longWalls[0] = longWalls[1] = 1;
  SaveData::SetList(save_keys::kabegami_number, longWalls);
  Boot();
  std::vector<int> food = List(save_keys::gohan_number);
  // Must hold before the entries are indexed below, hence ASSERT.
  ASSERT_EQ(food.size(), db.Gohan_list().size() + 1);
  EXPECT_EQ(food[1], 4);
  EXPECT_EQ(food[2], 2);
  EXPECT_EQ(food.back(), 0);
  EXPECT_EQ(List(save_keys::kabegami_number), longWalls);
}

// The stored start value picks the scene: 1 is the home, 2 the egg scene, and both 3 and a plain 0
// end on the title.
TEST_F(BootTest, RoutesOnStart) {
  const struct {
    int start;
    const char* scene;
  } cases[] = {{1, "MainScene"}, {2, "TamagoScene"}, {3, "TitleScene"}, {0, "TitleScene"}};
  for (const auto& c : cases) {
    SaveData::SetInt(save_keys::start, c.start);
    // All cases share one store, so the flag is cleared each time; the 1 expected below then comes
    // from this boot.
    SaveData::SetInt(save_keys::okaeri, 0);
    // The home scene opens on the fairy in slot 0, so one is stored before routing there.
    if (c.start == 1) {
      RaiseFairy("うみあわたまご", 0);
      SaveData::SetClass(save_keys::fairy(0), fairy);
    }
    Boot();
    EXPECT_EQ(driver.sceneName(), c.scene) << c.start;
    if (c.start == 1) {
      EXPECT_EQ(SaveData::GetInt(save_keys::okaeri, 0), 1);
    }
  }
}

// Covers both sources of the lists: a new game after the boot keeps the padded ones, while
// Move_Tamago on an object outside the title scene writes lists of other lengths.
TEST_F(BootTest, TitleNewGameKeepsTheBootListsAndFreshListsWriteTheirOwn) {
  Boot();
  driver.TypeInto("namae", "ゆうき");
  driver.InvokeButton("start");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "TamagoScene");
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ゆうき");
  EXPECT_EQ(SaveData::GetString(save_keys::kabegami(0), ""), "haikei1");
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 1000);
  // The default is -1 because 0 is the expected value; a missing key would otherwise pass.
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, -1), 0);
  EXPECT_EQ(SaveData::GetInt(save_keys::hozonko_size, 0), 3);
  EXPECT_EQ(SaveData::GetFloat(save_keys::serifu_fre, 0), 5.0f);
  for (const char* key : {save_keys::gohan_push, save_keys::gokigen_push, save_keys::tanken_push}) {
    EXPECT_EQ(SaveData::GetFloat(key, 0), 1.0f) << key;
  }
  DataBase db;
  EXPECT_EQ(List(save_keys::kabegami_number).size(), db.Kabegami_list().size() + 1);
  // The file holds the new game.
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ゆうき");

  // Made directly, without the title scene around it, so it writes its own lists. With tables of
  // 10 rows each, wallpapers get 13 entries, the species list 10 and food 11, where the boot gives
  // 11 to each.
  MoveTamagoScene fresh;
  fresh.Move_Tamago();
  std::vector<int> walls = List(save_keys::kabegami_number);
  ASSERT_EQ(walls.size(), db.Kabegami_list().size() + 3);
  EXPECT_EQ(walls[0], 1);
  EXPECT_EQ(walls[1], 1);
  EXPECT_EQ(walls[2], 0);
  EXPECT_EQ(List(save_keys::zukan_list).size(), db.Zukan_list().size());
  EXPECT_EQ(List(save_keys::gohan_number).size(), db.Gohan_list().size() + 1);
}

// A new game the save file does not take starts nothing: the title stays and its alert says so.
TEST_F(BootTest, ANewGameTheFileDoesNotTakeStaysOnTheTitle) {
  // The new game is started once through the button and once straight on the component, as both
  // must cope with a failed write.
  const std::function<void()> starts[] = {
      [&] { driver.InvokeButton("start"); },
      [&] { engine::GameObject::FindOrThrow("startscript").GetComponent<MoveTamagoScene>()->Move_Tamago(); },
  };
  for (const auto& start : starts) {
    // Each round boots again, so it begins on a newly loaded title.
    Boot();
    ASSERT_EQ(driver.sceneName(), "TitleScene");
    // Brings the file level with the store, so that one snapshot can serve for both comparisons at
    // the end.
    SaveData::Save();
    const auto before = testing_support::StoreContents();
    driver.TypeInto("namae", "ゆうき");
    {
      // The disk is full until this block ends. The start and the step after it both run inside,
      // so a write made in either one fails.
      testing_support::FullDisk full(0);
      start();
      driver.Step();
    }
    EXPECT_EQ(driver.sceneName(), "TitleScene");
    EXPECT_TRUE(driver.Shown("alert"));
    EXPECT_EQ(driver.TextOf("alert/message"), "保存できませんでした");
    // The store must go back as well as the file: a new game left in memory would reach the disk
    // with the next successful save.
    EXPECT_EQ(testing_support::StoreContents(), before);
    EXPECT_EQ(testing_support::SavedContents(), before);
  }
}

// A backup the save file does not take is not loaded: the title stays with the game as it was.

TEST_F(BootTest, AnImportTheFileDoesNotTakeStaysOnTheTitle) {
  Boot();
  // OfferBackup unloads the store, so the state to be kept has to be in the file first.
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  OfferBackup([] { SaveData::SetString(save_keys::master_name, "べつのひと"); });
  {
    testing_support::FullDisk full(0);
    // OneFile answers at once, so the import and its write happen while the disk is full.
    driver.ClickButton("canv_a/sentaku");
    driver.Step();
  }
  EXPECT_EQ(driver.sceneName(), "TitleScene");
  EXPECT_EQ(driver.TextOf("alert/message"), "保存できませんでした");
  // The backup carries another player's name, so even a partly loaded one would differ from the
  // snapshot.
  EXPECT_EQ(testing_support::StoreContents(), before);
  EXPECT_EQ(testing_support::SavedContents(), before);
}

// A backup whose ownership list is no list (the next start would set the save aside as unreadable) is
// refused on the title as a file it cannot read, and the game stays as it was.
TEST_F(BootTest, ABackupWhoseOwnedListsAreNoListsIsRefused) {
  // Four ways to be no list of numbers: an object in place of the array, text that is not JSON, an
  // array cut short, and an array holding a string.
  const struct {
    const char* key;
    const char* stored;
  } cases[] = {
      {save_keys::gohan_number, "{\"target\":{}}"},
      {save_keys::zukan_list, "abc"},
      {save_keys::kabegami_number, "{\"target\":[1,"},
      {save_keys::interior_use_number, "{\"target\":[\"1\"]}"},
  };
  Boot();
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The backup itself is a well-formed save document with one bad value inside, so the refusal
    // has to come from checking the lists and not from reading the document.
    OfferBackup([&] {
      SaveData::SetString(save_keys::master_name, "べつのひと");
      SaveData::SetString(c.key, c.stored);
    });
    driver.ClickButton("canv_a/sentaku");
    driver.Step();
    EXPECT_EQ(driver.sceneName(), "TitleScene");
    EXPECT_EQ(driver.TextOf("alert/message"),
              "このファイルは読み込めませんでした。\n壊れているか、ほかのゲームのファイルです。");
    EXPECT_EQ(testing_support::StoreContents(), before);
    EXPECT_EQ(testing_support::SavedContents(), before);
    // The alert lies over the import panel, so it is closed first. The panel must go too, as the
    // next round presses "hikitugi" on the title behind it.
    driver.ClickButton("alert/tojiru");
    driver.ClickButton("canv_a/modoru");
  }
}

// A typed folder that cannot take the save file is not used: the saves stay where they were.
TEST_F(BootTest, AFolderThatCannotTakeTheSaveIsNotUsed) {
  Boot();
  const std::filesystem::path blocked = engine::Application::DataFolder() / "blocked";
  // A folder stands where the save file would go. Having something inside, it cannot be opened as
  // a file, replaced by a rename or taken away by a plain remove.
  std::filesystem::create_directories(blocked / SaveData::SaveFileName() / "in_the_way");
  driver.ClickButton("hikitugi");
  // With nothing typed yet this raises the alert, which holds the path field and the button used
  // next.
  engine::GameObject::FindOrThrow("startscript").GetComponent<TitleStart>()->Set_Path();
  driver.TypeInto("単語追加", blocked.string());
  driver.ClickButton("alert/set_path");
  EXPECT_TRUE(driver.Shown("alert"));
  // Only the beginning is compared, as the message goes on after it.
  EXPECT_TRUE(driver.TextOf("alert/message").starts_with("保存できませんでした"))
      << driver.TextOf("alert/message");
  SaveData::SetString(save_keys::master_name, "ここ");
  SaveData::Save();
  // Reads the save file back and compares its number of entries with the store's keys, which shows
  // that saving still reaches the earlier folder.
  EXPECT_EQ(testing_support::SavedContents().size(), SaveData::Keys().size());
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ここ");
}

TEST_F(BootTest, TheTitleAlertStandsClearOfTheButtonsBelowItAndItsMessageOfTheLinesBelowThat) {
  Boot();
  ASSERT_EQ(driver.sceneName(), "TitleScene");
  // Measured while the title stands alone, since the alert covers the field later.
  const auto field = driver.DrawnBoxes("namae");
  ASSERT_EQ(field.size(), 1u);
  driver.ClickButton("hikitugi");
  const auto panel = driver.DrawnBoxes("canv_a_w");  // the frames, drawn over their shades
  ASSERT_EQ(panel.size(), 1u);
  driver.ClickButton("canv_a/modoru");  // what it covers under the alert is not seen
  // A folder that is not there (nothing typed), then the longest message the alert shows.
  engine::GameObject::FindOrThrow("startscript").GetComponent<TitleStart>()->Set_Path();
  driver.Step();
  ASSERT_TRUE(driver.Shown("alert"));
  const auto alert = driver.DrawnBoxes("alert_w");
  ASSERT_EQ(alert.size(), 1u);
  // The panels cover what they cover whole: the alert the import panel and the name field.
  EXPECT_TRUE(testing_support::Inside(panel[0], alert[0]));
  // The alert has to hide the field completely, while the import panel must not touch it at all.
  EXPECT_TRUE(testing_support::Inside(field[0], alert[0]));
  EXPECT_FALSE(testing_support::Overlap(panel[0], field[0]));
  for (const char* button : {"start", "hikitugi"})
    for (const engine::Rect& box : driver.DrawnBoxes(button)) {
      EXPECT_FALSE(testing_support::Overlap(alert[0], box, 20)) << button;
      EXPECT_FALSE(testing_support::Overlap(panel[0], box, 20)) << button;
    }
  for (const std::string& message :
       {std::string("そのフォルダは見つかりませんでした。\nあるフォルダの場所を入力してください。"),
        std::string("選んだファイルはセーブデータではありません。\nファイル名が「") +
            SaveData::SaveFileName() + "」のファイルを選んでください。"}) {
    // Set straight on the component to try both long messages without causing each error; the step
    // then draws the new text before it is measured.
    engine::GameObject::FindOrThrow("alert/message").GetComponent<engine::Text>()->text = message;
    driver.Step();
    const auto lines = driver.DrawnBoxes("message");
    // Without this, a message that drew nothing would pass, because the loop would have no boxes
    // to check.
    ASSERT_FALSE(lines.empty());
    for (const engine::Rect& line : lines) {
      EXPECT_TRUE(testing_support::Inside(line, alert[0])) << message;
      for (const char* below : {"folder_note", "単語追加"})
        for (const engine::Rect& box : driver.DrawnBoxes(below))
          EXPECT_FALSE(testing_support::Overlap(line, box, 20)) << message << " over " << below;
    }
  }
}

// A file browser that answers when the test says so, as a desktop dialog answers frames later.
class LaterFileDialogs : public services::FileDialogs {
 public:
  // Holds the answer callback until the test calls it; opening another browser replaces it.
  std::function<void(const services::FileDialogResult&)> pending;
  // Counts PickFile calls only, which shows whether a second press was ignored.
  int picks = 0;  // file browsers opened
  void PickFile(const std::string&, const std::string&, const std::vector<std::string>&,
                std::function<void(const services::FileDialogResult&)> done) override {
    ++picks;
    pending = std::move(done);
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const services::FileDialogResult&)> done) override {
    pending = std::move(done);
  }
  void CreateDocument(const std::string&, const std::string&, const std::string&) override {}
};

// While the import panel or the alert is open, presses at the title's buttons behind it, quicker than a
// player's, start nothing; once both are closed the same press starts the new game.
TEST_F(BootTest, TheTitlePanelsShadeTheButtonsBehindThem) {
  // The services own the object. The plain pointer stays usable because this test does not replace
  // the browser again.
  auto* files = new LaterFileDialogs;
  services::Current().fileDialogs.reset(files);
  Boot();
  ASSERT_EQ(driver.sceneName(), "TitleScene");
  // With a name already typed, a press that got through to "start" would begin a game and be
  // noticed.
  driver.TypeInto("namae", "ゆうき");
  // Presses screen points instead of naming a button to click, so whatever lies on top at that
  // point receives the press.
  auto pressBehind = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const char* behind : {"start", "hikitugi", "namae", "start"}) {
      const engine::Vector2 at = driver.ScreenPointOf(behind);
      driver.PressAt(at);
      driver.ReleaseAt(at);
    }
    driver.Step(2);
    EXPECT_EQ(driver.sceneName(), "TitleScene");
    EXPECT_FALSE(engine::GameObject::FindOrThrow("namae").GetComponent<engine::InputField>()->isFocused());
    EXPECT_EQ(SaveData::GetString(save_keys::master_name, "<none>"), "<none>");
  };

  driver.ClickButton("hikitugi");
  ASSERT_TRUE(driver.Shown("canv_a"));
  pressBehind("import panel");
  driver.ClickButton("canv_a/sentaku");
  // The callback is called below, and calling an empty std::function throws.
  ASSERT_TRUE(files->pending);
  driver.ClickButton("canv_a/sentaku");  // a second press while it is open opens no second browser
  EXPECT_EQ(files->picks, 1);
  pressBehind("import panel, the file browser open");
  // The file name is not the save file's, so the title answers with its alert. The import panel
  // stays open beneath it.
  files->pending({true, "/tmp/some_other_game.json"});
  driver.Step();
  ASSERT_TRUE(driver.Shown("alert"));
  pressBehind("alert");
  driver.ClickButton("canv_a/modoru");  // under the alert
  EXPECT_TRUE(driver.Shown("canv_a"));

  // Closes the alert alone; the panel is still there for the next pick.
  driver.ClickButton("alert/tojiru");
  driver.ClickButton("canv_a/sentaku");  // answered, the browser opens again
  EXPECT_EQ(files->picks, 2);
  // Answering that nothing was picked closes the import panel, which frees the title's buttons.
  files->pending({false, ""});
  driver.Step();
  EXPECT_FALSE(driver.Shown("canv_a"));
  driver.ClickButton("start");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "TamagoScene");
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ゆうき");
}

// The boot may neither overwrite nor move an unreadable save by itself. Only the alert's button
// sets it aside and goes on to the title.
TEST_F(BootTest, UnreadableSaveIsKeptUntilThePlayerConfirms) {
  const std::string garbage = "this is not a save file\n";
  {
    std::ofstream out(SaveFile(), std::ios::binary);
    out << garbage;
  }
  Boot();
  EXPECT_NE(driver.sceneName(), "TitleScene");
  EXPECT_TRUE(driver.Shown("alert"));
  // The alert names the file, so the player can find it before deciding.
  EXPECT_TRUE(driver.Drew(SaveFile().string()));
  {
    std::ifstream in(SaveFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
  }

  driver.InvokeButton("alert/hajimekara");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "TitleScene");
  // Looks for the file under its new name and compares its bytes, then removes it so that it does
  // not stay behind in the folder.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
    if (entry.path().filename().string().find(".unreadable") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    keptAside = std::string(std::istreambuf_iterator<char>(in), {}) == garbage;
    std::filesystem::remove(entry.path());
  }
  EXPECT_TRUE(keptAside);
}

// Here the document can be read but one list cannot, and the outcome must be the same as for an
// unreadable file.
TEST_F(BootTest, AValueOfTheWrongShapeShowsTheUnreadableSaveAlertAndKeepsTheFile) {
  for (const char* key :
       {save_keys::zukan_list, save_keys::kabegami_number, save_keys::interior_use_number}) {
    SCOPED_TRACE(key);
    SaveData::Unload();
    // This value would lead to the home scene, so staying on the boot scene shows that the bad
    // list stops the boot before it routes.
    SaveData::SetInt(save_keys::start, 1);
    SaveData::SetString(key, "notalist");
    SaveData::Save();
    // Makes the boot read the value from the file and not from memory.
    SaveData::Unload();
    std::string kept;
    {
      std::ifstream in(SaveFile(), std::ios::binary);
      kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    Boot();
    EXPECT_EQ(driver.sceneName(), scene_names::kBootScene);
    EXPECT_TRUE(driver.Shown("alert"));
    EXPECT_TRUE(driver.Drew("セーブデータを読み込めませんでした"));
    EXPECT_TRUE(driver.Drew(SaveFile().string()));
    SaveData::SaveOnQuit();  // quitting here leaves the file as it was
    {
      std::ifstream in(SaveFile(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    }
    driver.InvokeButton("alert/hajimekara");
    driver.Step();
    EXPECT_EQ(driver.sceneName(), "TitleScene");
    // The file has been moved aside, and reaching the title has not written a new one. The next
    // round thus starts without a save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
      if (entry.path().filename().string().find(".unreadable") != std::string::npos)
        std::filesystem::remove(entry.path());
    }
  }
}

TEST_F(BootTest, AMissingTableIsToldInJapaneseAndTheButtonQuits) {
  // A resource folder with every table but the species.
  const std::filesystem::path root = engine::Application::DataFolder().string() + "-tables";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "database");
  const std::filesystem::path source = engine::Resources::Root() / "database";
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    if (entry.path().stem() != "zukan_db") std::filesystem::copy(entry.path(), root / "database");
  }
  // Taken before the variable changes, so the usual folder can be put back.
  const std::string before = engine::Resources::Root().string();
  setenv("BLOOMHOLLOW_RESOURCES", root.c_str(), 1);
  Boot();
  // Put back right after the boot, so that later steps and tests find the full tables again.
  setenv("BLOOMHOLLOW_RESOURCES", before.c_str(), 1);
  std::filesystem::remove_all(root);
  EXPECT_EQ(driver.sceneName(), scene_names::kBootScene);
  EXPECT_TRUE(driver.Shown("alert"));
  EXPECT_TRUE(driver.Drew("ゲームのデータが見つかりません"));
  // The alert alone must not end the game. The button that elsewhere starts afresh quits here, as
  // a new game would lack the table too.
  EXPECT_FALSE(driver.engine().quitRequested());
  driver.InvokeButton("alert/hajimekara");
  driver.Step();
  EXPECT_TRUE(driver.engine().quitRequested());
}

}  // namespace
}  // namespace home_test
