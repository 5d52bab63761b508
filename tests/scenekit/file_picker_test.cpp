// The file dialogs the game draws itself: walking the folders a page at a time, choosing a file or a folder,
// writing a document, and keeping away from the game's own files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "scenekit/file_picker.h"
#include "tests/support/game_driver.h"
#include "tests/support/home_folders.h"

namespace {

namespace fs = std::filesystem;
using services::DocumentFolders;
using services::FileDialogResult;
using stand_ins::FilePicker;

// The picker over the home folder of HomeFolders, in an empty scene.
class FilePickerTest : public ::testing::Test, public testing_support::HomeFolders {
 protected:
  FilePickerTest() {
    driver.LoadScene("picker", [](engine::Scene&) {});
  }

  FilePicker InHome() { return FilePicker(DocumentFolders(home, {live, prefs})); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < 8; ++i) {
      auto* row = engine::GameObject::Find("file_picker/panel/rows/entry" + std::to_string(i));
      if (!row || !row->activeInHierarchy()) break;
      rows.push_back(row->GetComponentInChildren<engine::Text>()->text);
    }
    return rows;
  }
  void Row(int i) {
    driver.InvokeButton("file_picker/panel/rows/entry" + std::to_string(i));
    driver.Step();
  }
  void Press(const std::string& button) {
    driver.InvokeButton("file_picker/panel/" + button);
    driver.Step();
  }

  testing_support::GameDriver driver;
};

TEST_F(FilePickerTest, ThePickerWalksTheFoldersAndNeverOffersTheGamesOwnFiles) {
  FilePicker dialogs = InHome();
  FileDialogResult got;
  bool called = false;
  dialogs.PickFile("えらんでね", "決定", {".json"}, [&](const FileDialogResult& r) {
    got = r;
    called = true;
  });
  driver.Step();
  EXPECT_TRUE(driver.Drew(home.filename().string()));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"↑ ひとつ上のフォルダ", "docs /", "top.json"}));
  Row(1);  // docs: a folder, no .json file
  EXPECT_EQ(Rows(), (std::vector<std::string>{"↑ ひとつ上のフォルダ", "old /"}));
  Row(1);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"↑ ひとつ上のフォルダ", "nelvaStudio.BloomHollow.savedata.json"}));
  Row(0);
  Row(0);  // back up in the home folder
  EXPECT_EQ(Rows(), (std::vector<std::string>{"↑ ひとつ上のフォルダ", "docs /", "top.json"}));
  EXPECT_FALSE(called);
  Row(1);
  Row(1);
  Row(1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(got.confirmed);
  EXPECT_EQ(got.path, (home / "docs" / "old" / "nelvaStudio.BloomHollow.savedata.json").string());
  driver.Step();
  EXPECT_EQ(engine::GameObject::Find("file_picker"), nullptr);

  // In the data folder only the file that is not the game's own is offered.
  FilePicker inData(DocumentFolders(data, {live, prefs}));
  inData.PickFile("えらんでね", "決定", {".json"}, [&](const FileDialogResult& r) { got = r; });
  driver.Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"↑ ひとつ上のフォルダ", "other.json"}));
  Press("cancel");
  EXPECT_FALSE(got.confirmed);
}

TEST_F(FilePickerTest, TheFolderPickerChoosesTheFolderItStandsIn) {
  FilePicker dialogs = InHome();
  FileDialogResult got;
  dialogs.PickFolder("フォルダ", "決定", [&](const FileDialogResult& r) { got = r; });
  driver.Step();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"↑ ひとつ上のフォルダ", "docs /"}));  // folders only
  Row(1);
  Press("choose");
  EXPECT_TRUE(got.confirmed);
  EXPECT_EQ(got.path, (home / "docs").string());
}

TEST_F(FilePickerTest, TheInGameSaveRefusesTheGamesFolderAndWritesElsewhere) {
  FilePicker dialogs(DocumentFolders(data, {live, prefs}));
  dialogs.CreateDocument("nelvaStudio.BloomHollow.savedata.json", "*/*", "CIPHER");
  driver.Step();
  Press("choose");
  EXPECT_TRUE(driver.Drew("ここには保存できません"));
  EXPECT_EQ(Read(live), "live save");
  ASSERT_NE(engine::GameObject::Find("file_picker"), nullptr);
  Press("start");  // back where it opened, then out to the home folder
  Row(0);
  Row(0);
  Row(0);
  EXPECT_TRUE(driver.Drew(home.filename().string()));
  Press("choose");
  EXPECT_EQ(Read(home / "nelvaStudio.BloomHollow.savedata.json"), "CIPHER");
  driver.Step();
  EXPECT_EQ(engine::GameObject::Find("file_picker"), nullptr);
}

TEST_F(FilePickerTest, LongFoldersArePagedAndLongPathsKeepTheirEnd) {
  for (int i = 0; i < 19; ++i)
    std::ofstream(home / "docs" / ("f" + std::to_string(10 + i) + ".json")) << "1";
  FilePicker dialogs(DocumentFolders(home / "docs", {}));
  dialogs.PickFile("えらんでね", "決定", {".json"}, [](const FileDialogResult&) {});
  driver.Step();
  EXPECT_TRUE(driver.Drew("1 / 3"));
  EXPECT_EQ(Rows().size(), 8u);
  EXPECT_EQ(Rows()[1], "old /");
  Press("pager/next");
  EXPECT_TRUE(driver.Drew("2 / 3"));
  EXPECT_EQ(Rows().front(), "f16.json");
  Press("pager/next");
  Press("pager/next");
  EXPECT_TRUE(driver.Drew("3 / 3"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"f24.json", "f25.json", "f26.json", "f27.json", "f28.json"}));
  Press("pager/prev");
  EXPECT_EQ(Rows().front(), "f16.json");
  Press("cancel");

  // A deep folder's path keeps its end on the one line it has.
  fs::path deep = home;
  for (int i = 0; i < 12; ++i)
    deep /= "とてもながいフォルダのなまえ" + std::to_string(i);
  fs::create_directories(deep);
  FilePicker inDeep(DocumentFolders(deep / "", {}));
  inDeep.PickFile("えらんでね", "決定", {".json"}, [](const FileDialogResult&) {});
  driver.Step();
  const std::string shown =
      engine::GameObject::Find("file_picker/panel/folder")->GetComponent<engine::Text>()->text;
  EXPECT_TRUE(shown.starts_with("…")) << shown;
  EXPECT_TRUE(shown.ends_with("とてもながいフォルダのなまえ11")) << shown;
  Row(0);  // up, from a start given with a trailing "/"
  EXPECT_TRUE(engine::GameObject::Find("file_picker/panel/folder")
                  ->GetComponent<engine::Text>()
                  ->text.ends_with("なまえ10"));
}

}  // namespace
