// Backup export, the folder copy and the import.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/data_base.h"
#include "tests/settings/settei_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace settei_test {
namespace {

namespace fs = std::filesystem;

// Adds a scratch folder to the settings scene. GoogleTest builds a new fixture for each test, so
// the folder is created and removed around each one and no backup leaks into the next.
class BackupTest : public SetteiTest {
 protected:
  BackupTest() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("bh-settei-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~BackupTest() override { fs::remove_all(folder); }

  // A backup of another game: fairy "もも" in slot 2, a short food list, no wallpaper list, stamps set.
  fs::path WriteOtherBackup(const std::string& fileName) {
    // SaveData is one shared store, so the other game has to be built in it. This game is kept as
    // backup text meanwhile and loaded again at the end; a test that calls this still starts from
    // its own data.
    const std::string mine = SaveData::BackupSave();
    SaveData::Clear();
    Character other;
    other.name = "もも";
    other.onaka = 1.0f;
    other.gokigen = 1.0f;
    SaveData::SetClass(save_keys::fairy(2), other);
    SaveData::SetInt(save_keys::current_id, 2);
    SaveData::SetString(save_keys::master_name, "りん");
    SaveData::SetFloat(save_keys::gohan_push, 1);
    // Deliberately shorter than the food table, and the wallpaper list is left out, so that an
    // import has something to pad.
    SaveData::SetList(save_keys::gohan_number, std::vector<int>{4, 5});
    SaveData::SetString(save_keys::onaka_time, "2026-01-01T00:00:00Z");
    const fs::path file = folder / fileName;
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(file) << SaveData::BackupSave() << "\n";
    // Back to this game's store.
    std::ofstream(folder / "mine.tmp") << mine << "\n";
    SaveData::Buckup_Load((folder / "mine.tmp").string());
    return file;
  }

  // Goes through the same clicks as a player. The answer has to be in place before the second
  // button opens the picker; the step afterwards lets the scene take in the result before a test
  // reads the labels.
  void Import(const fs::path& file, bool confirmed = true) {
    dialogs->answer = {confirmed, file.string()};
    driver.ClickButton("load_b");
    driver.ClickButton("データ読み込み");
    driver.Step();
  }

  fs::path folder;
};

TEST_F(BackupTest, ExportHandsTheEncryptedStoreToTheDocumentDialogAndSaves) {
  SaveData::SetInt(save_keys::coin, 321);  // not yet in the file
  driver.ClickButton("backup_b");
  EXPECT_EQ(Label("alert_t"), "データバックアップ");
  driver.ClickButton("backup_doc");
  ASSERT_EQ(dialogs->documents.size(), 1u);
  EXPECT_EQ(dialogs->documents[0].fileName, "nelvaStudio.BloomHollow.savedata.json");
  EXPECT_EQ(dialogs->documents[0].mimeType, "*/*");

  // The text is a backup that reads back as this store; the store was saved too.
  std::ofstream(folder / "x.json") << dialogs->documents[0].text;
  // Emptying the store first means that the values below can only come from the exported text.
  SaveData::Clear();
  SaveData::Buckup_Load((folder / "x.json").string());
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 321);
  EXPECT_EQ(SaveData::GetClass<Character>(save_keys::fairy(0), Character()).name, "ぴよ");
  // Drops what is in memory in favour of the save file, which shows that the export also saved the
  // coins set just before.
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 321);
}

// The export is handed over whatever the disk holds; the game's own file that could not be written is
// said below the menu, and kept in memory for the next save.
TEST_F(BackupTest, AnExportOnAFullDiskIsHandedOverAndTheNotSavedIsTold) {
  SaveData::SetInt(save_keys::coin, 321);
  driver.ClickButton("backup_b");
  {
    // The disk is full only inside this block, so the second click further down can write again.
    testing_support::FullDisk full(0);
    driver.ClickButton("backup_doc");
  }
  ASSERT_EQ(dialogs->documents.size(), 1u);
  EXPECT_EQ(Label("alert_t"), "\n保存できませんでした");
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 321);
  // Nothing sets the coins again before this click: the 321 that reaches the file is the value
  // kept in memory after the failed save.
  driver.ClickButton("backup_doc");
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 321);
}

TEST_F(BackupTest, ImportReplacesTheStoreClearsTheStampsPlansForTheLoadedFairyAndPadsTheLists) {
  const fs::path file = WriteOtherBackup("old-nelvaStudio.BloomHollow.savedata.json");
  Import(file);

  EXPECT_EQ(dialogs->pickedFilters, std::vector<std::string>{".json"});
  EXPECT_EQ(Label("alert_t"), "\nデータ読み込みに\n成功しました！");
  EXPECT_TRUE(UiObject("alert/save_o")->activeSelf());
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "りん");
  // The fallback "x" tells a stamp stored as empty from one that is missing, which would return
  // "x".
  EXPECT_EQ(SaveData::GetString(save_keys::onaka_time, "x"), "");
  ASSERT_NE(Reminder(1), nullptr);
  // The name comes from slot 2 of the backup, so the reminder was planned after the loaded
  // current_id took effect, not for the fairy shown before.
  EXPECT_EQ(Reminder(1)->Text(), "ももがごはんを欲しがっています");

  DataBase db;
  const auto foods = SaveData::GetList<int>(save_keys::gohan_number, {});
  // Lists are one longer than their table. The imported {4, 5} keeps its place at the front and
  // zeros fill the rest: a table of 10 foods would give 11 entries, 9 of them zero.
  ASSERT_EQ(foods.size(), db.Gohan_list().size() + 1);
  EXPECT_EQ(foods[0], 4);
  EXPECT_EQ(foods[1], 5);
  EXPECT_EQ(std::count(foods.begin() + 2, foods.end(), 0), static_cast<long>(foods.size() - 2));
  auto walls = SaveData::GetList<int>(save_keys::kabegami_number, {});
  ASSERT_EQ(walls.size(), db.Kabegami_list().size() + 1);
  // With no list in the backup the wallpapers start from the default, a 1 in front and zeros after
  // it.
  EXPECT_EQ(walls[0], 1);
  EXPECT_EQ(std::count(walls.begin(), walls.end(), 0), static_cast<long>(walls.size() - 1));
  EXPECT_EQ(SaveData::GetList<int>(save_keys::zukan_list, {}).size(), db.Zukan_list().size() + 1);

  // The file holds the import with its empty stamps; a rename in the same visit renames the loaded fairy.
  driver.ClickButton("alert/save_o");
  driver.ClickButton("fname_b");
  auto* field = driver.scene().Find("単語追加")->GetComponent<engine::InputField>();
  EXPECT_EQ(field->text(), "もも");
  // Nothing is reopened between import and rename, so a name or slot remembered from the old fairy
  // would send this text to the wrong place.
  field->SetText("もも2");
  driver.ClickButton("fname_ok");
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetClass<Character>(save_keys::fairy(2), Character()).name, "もも2");
  EXPECT_EQ(SaveData::GetString(save_keys::onaka_time, "x"), "");
}

TEST_F(BackupTest, AnImportTheFileDoesNotTakeLeavesTheGameAsItWas) {
  const fs::path file = WriteOtherBackup("nelvaStudio.BloomHollow.savedata.json");
  // Taken once the helper has put this game back, so it describes the state that the failed import
  // must return to.
  const auto before = testing_support::StoreContents();
  {
    testing_support::FullDisk full(0);
    Import(file);
  }
  EXPECT_EQ(Label("alert_t"), "\n保存できなかったので\n読み込みませんでした");
  EXPECT_EQ(testing_support::StoreContents(), before);
  EXPECT_EQ(Reminder(1), nullptr);  // nothing planned for the fairy that was not loaded
  // Memory and file are compared with the same snapshot, so neither a half-loaded store nor a
  // half-written file would pass.
  EXPECT_EQ(testing_support::SavedContents(), before);
}

TEST_F(BackupTest, AFileThatIsNoBackupLeavesEverythingAsItWas) {
  WriteOtherBackup("nelvaStudio.BloomHollow.savedata.json");
  // The content is a valid backup, so only the name can be the reason for refusal. A prefix before
  // the usual name is accepted, as the import test with "old-" shows, but " (1)" changes its
  // ending.
  fs::copy_file(folder / "nelvaStudio.BloomHollow.savedata.json",
                folder / "nelvaStudio.BloomHollow.savedata (1).json");
  std::ofstream(folder / "broken-nelvaStudio.BloomHollow.savedata.json") << "not a backup\n";
  // A real backup that blank lines make far longer than any backup is: refused before it is read.
  fs::copy_file(folder / "nelvaStudio.BloomHollow.savedata.json",
                folder / "long-nelvaStudio.BloomHollow.savedata.json");
  // Appends 17 times 1,048,576 line ends, 17,825,792 bytes, to a copy that would otherwise load.
  std::ofstream(folder / "long-nelvaStudio.BloomHollow.savedata.json", std::ios::app)
      << std::string(17u << 20, '\n');
  struct Case {
    const char* file;
    bool confirmed;
    const char* message;  // nullptr: the alert closes
  };
  // A cancelled dialog comes first and closes the alert without a message, even though the file it
  // names is good. The "gone-" file is never created, so it covers a path that cannot be opened.
  const Case cases[] = {
      {"nelvaStudio.BloomHollow.savedata.json", false, nullptr},
      {"nelvaStudio.BloomHollow.savedata (1).json", true, "\n有効なファイルでは\nありません"},
      {"broken-nelvaStudio.BloomHollow.savedata.json", true, "\nこのファイルは\n読み込めませんでした"},
      {"gone-nelvaStudio.BloomHollow.savedata.json", true, "\nこのファイルは\n読み込めませんでした"},
      {"long-nelvaStudio.BloomHollow.savedata.json", true, "\nこのファイルは\n読み込めませんでした"},
  };
  // Read once before the loop, so the save file must keep these bytes through all cases and not
  // merely between two of them.
  const auto fileBefore = [] {
    std::ifstream in(SaveFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  for (const Case& c : cases) {
    Import(folder / c.file, c.confirmed);
    engine::GameObject* alert = UiObject("alert");
    if (c.message) {
      EXPECT_TRUE(alert->activeSelf()) << c.file;
      EXPECT_EQ(Label("alert_t"), c.message) << c.file;
    } else {
      EXPECT_FALSE(alert->activeSelf());
    }
    EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "はな") << c.file;
    // An empty list shows that a refused import stops before any reminder is planned.
    EXPECT_TRUE(AndroidNotificationController::androidNotificationStackList.empty()) << c.file;
    std::ifstream in(SaveFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), fileBefore) << c.file;
    // Closes the message so that each case starts from the same screen; after the cancelled one
    // the alert is already shut.
    if (alert->activeSelf()) driver.ClickButton("alert/tojiru");
  }
}

TEST_F(BackupTest, TheChosenFolderGetsACopyOfTheBackup) {
  dialogs->answer = {true, folder.string()};
  driver.ClickButton("backup_b");
  driver.ClickButton("folder_pick");
  driver.Step();
  // Picking only fills in the field. The copy is made, and the folder remembered in the
  // preferences, once folder_ok is clicked.
  EXPECT_EQ(driver.scene().Find("単語追加")->GetComponent<engine::InputField>()->text(), folder.string());
  driver.ClickButton("folder_ok");
  EXPECT_FALSE(UiObject("alert")->activeSelf());
  EXPECT_EQ(engine::Preferences::GetString(pref_keys::save_path), folder.string());
  // Clearing before the load proves that the copy can be read back by itself.
  SaveData::Clear();
  SaveData::Buckup_Load((folder / SaveData::SaveFileName()).string());
  EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "はな");

  // A folder that is not there is refused with a message.
  driver.ClickButton("backup_b");
  // Sets the field directly, as a typed path would, so the check at folder_ok has to cope with
  // folders that never came from the picker.
  driver.scene().Find("単語追加")->GetComponent<engine::InputField>()->SetText((folder / "nope").string());
  driver.ClickButton("folder_ok");
  EXPECT_TRUE(UiObject("alert")->activeSelf());
  EXPECT_EQ(Label("alert_t"), "\nそのフォルダは\n見つかりませんでした");

  // The game's own folder, however it is spelt, would get the copy over the live save: refused.
  const std::string live = [] {
    std::ifstream in(SaveFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The copy takes the name SaveFileName() gives, so the folders must be compared by where they
  // lead: a link in the scratch folder looks harmless as text but ends in the game's folder.
  fs::create_symlink(SaveFile().parent_path(), folder / "link-to-data");
  for (const fs::path& own :
       {SaveFile().parent_path(), SaveFile().parent_path() / ".", folder / "link-to-data"}) {
    driver.ClickButton("backup_b");
    driver.scene().Find("単語追加")->GetComponent<engine::InputField>()->SetText(own.string());
    driver.ClickButton("folder_ok");
    EXPECT_EQ(Label("alert_t"), "\nゲームのフォルダには\nコピーできません") << own;
    std::ifstream in(SaveFile(), std::ios::binary);
    // The message alone would not show a copy made before the refusal, so the bytes of the live
    // save are compared too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), live) << own;
  }
}

// Opens each mode of the alert, puts in the longest message and compares the boxes as drawn, so
// the layout is tested and not the positions set in the scene. It needs no scratch folder and
// therefore uses SetteiTest.
TEST_F(SetteiTest, TheAlertsMessageStandsClearOfThePartsOfEveryModeBelowIt) {
  struct Mode {
    const char* open;
    std::vector<const char*> buttons;
  };
  const Mode modes[] = {{"mname_b", {"単語追加", "mname_ok"}},
                        {"fname_b", {"単語追加", "fname_ok"}},
                        {"serifu_b", {"Slider", "Handle", "serifu_labels", "serifu_ok"}},
                        {"backup_b", {"backup_doc", "folder_note", "単語追加", "folder_pick", "folder_ok"}},
                        {"load_b", {"データ読み込み", "note"}}};
  for (const Mode& mode : modes) {
    driver.ClickButton(mode.open);
    // The longest message of the alert: three lines, the first one empty.
    engine::GameObject::FindOrThrow("alert_t").GetComponent<engine::Text>()->text =
        "\nそのフォルダには\n書き出せませんでした";
    // The boxes are read only after a step, so that they belong to the new text.
    driver.Step();
    const auto lines = driver.DrawnBoxes("alert_t");
    // The leading line break gives an empty first line that still counts as a box, which makes
    // three with the two visible ones.
    ASSERT_EQ(lines.size(), 3u) << mode.open;
    for (const char* part : mode.buttons) {
      const auto boxes = driver.DrawnBoxes(part);
      // A part that draws nothing would pass the overlap loop without a single comparison, so
      // missing boxes count as a failure.
      EXPECT_FALSE(boxes.empty()) << mode.open << ": " << part;
      for (const engine::Rect& box : boxes)
        for (const engine::Rect& line : lines)
          EXPECT_FALSE(testing_support::Overlap(line, box, 20)) << mode.open << ": " << part;
    }
    driver.ClickButton("alert/tojiru");
  }
}

}  // namespace
}  // namespace settei_test
