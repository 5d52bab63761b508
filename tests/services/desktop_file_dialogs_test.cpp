// The desktop file dialogs: zenity's argument vectors and answers, the hand-over to the game's own dialogs
// where zenity cannot run, and the folder listing that keeps away from the game's own files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/services/desktop_file_dialogs.h"
#include "tests/support/home_folders.h"

namespace {

namespace fs = std::filesystem;
using services::DesktopFileDialogs;
using services::DocumentFolders;
using services::FileDialogResult;
using services::ProgramResult;

// Stands in for the program runner, so no real zenity starts. The lambda from Runner() holds a
// pointer to this object, which must therefore outlive the dialogs and stay where it is. It reads
// answer at call time, so a test can change the answer between two calls on the same dialogs.
struct Recorder {
  std::vector<std::vector<std::string>> calls;
  ProgramResult answer;
  services::ProgramRunner Runner() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return answer;
    };
  }
};

// zenity, recorded, over the home folder of HomeFolders.
class FileDialogsTest : public ::testing::Test, public testing_support::HomeFolders {
 protected:
  // Puts live and prefs under protection. Objects made here share rec, so calls keeps growing
  // across them and a test in a loop has to look at calls.back(). The Japanese text in the options
  // comes back as the title of CreateDocument's dialog.
  DesktopFileDialogs Zenity(std::unique_ptr<services::FileDialogs> inGame = nullptr) {
    return DesktopFileDialogs({true, rec.Runner(), "保存先の選択"}, DocumentFolders(home, {live, prefs}),
                              std::move(inGame));
  }

  Recorder rec;
};

// The game's own dialogs as a recording: what reached them.
struct InGameRecorder : services::FileDialogs {
  // Borrowed from the test: the vector has to outlive the dialogs that own this recorder.
  std::vector<std::string>* calls;
  explicit InGameRecorder(std::vector<std::string>* c) : calls(c) {}
  void PickFile(const std::string& title, const std::string&, const std::vector<std::string>&,
                std::function<void(const FileDialogResult&)> done) override {
    calls->push_back("file " + title);
    // Answers before PickFile returns, so a test can check the result on the next line. PickFolder
    // below drops its callback, which leaves only the recorded call to check.
    done({true, "/picked.json"});
  }
  void PickFolder(const std::string& title, const std::string&,
                  std::function<void(const FileDialogResult&)>) override {
    calls->push_back("folder " + title);
  }
  void CreateDocument(const std::string& fileName, const std::string&, const std::string&) override {
    calls->push_back("document " + fileName);
  }
};

TEST_F(FileDialogsTest, ZenityGetsAnArgumentVectorAndItsAnswerIsPassedOn) {
  // Started, exit status 0, and a path with the line end that zenity prints. The expected path has
  // no line end, so it must be cut off before the path is passed on.
  rec.answer = {true, 0, "/home/me/nelvaStudio.BloomHollow.savedata.json\n"};
  DesktopFileDialogs dialogs = Zenity();
  FileDialogResult got;
  dialogs.PickFile("読み込むセーブデータの選択", "決定", {".json"},
                   [&](const FileDialogResult& r) { got = r; });
  ASSERT_EQ(rec.calls.size(), 1u);
  // The extension ".json" turns into the filter "Json | *.json", while the button text "決定" has no
  // place in the vector.
  EXPECT_EQ(rec.calls[0],
            (std::vector<std::string>{"zenity", "--file-selection", "--title=読み込むセーブデータの選択",
                                      "--file-filter=Json | *.json"}));
  EXPECT_TRUE(got.confirmed);
  EXPECT_EQ(got.path, "/home/me/nelvaStudio.BloomHollow.savedata.json");

  rec.answer = {true, 1, ""};
  // Preset to a confirmed result, so the check below passes only if the callback really ran and
  // reported the cancel that exit status 1 stands for.
  got = {true, "x"};
  dialogs.PickFolder("フォルダ", "決定", [&](const FileDialogResult& r) { got = r; });
  EXPECT_FALSE(got.confirmed);
  EXPECT_EQ(rec.calls[1][2], "--directory");
}

TEST_F(FileDialogsTest, TheDocumentGoesWhereZenityPointedButNeverOverTheGamesOwnFiles) {
  fs::create_symlink(live, home / "link-to-save.json");
  // The three refused answers all lead to protected files: by plain path, through a "." component
  // and through a symbolic link. Comparing path strings alone would miss the last two.
  const struct {
    fs::path answer;
    bool written;
  } cases[] = {{home / "docs" / "backup.json", true},
               {live, false},
               {data / "." / "prefs.json", false},
               {home / "link-to-save.json", false}};
  for (const auto& c : cases) {
    rec.answer = {true, 0, c.answer.string() + "\n"};
    DesktopFileDialogs dialogs = Zenity();
    dialogs.CreateDocument("nelvaStudio.BloomHollow.savedata.json", "*/*", "CIPHER");
    EXPECT_EQ(rec.calls.back()[4], "--filename=nelvaStudio.BloomHollow.savedata.json");
    EXPECT_EQ(rec.calls.back()[5], "--title=保存先の選択");
    // Reading through the link reaches the live save itself, so a write that followed the link
    // would show up here.
    EXPECT_EQ(Read(c.answer) == "CIPHER", c.written) << c.answer;
  }
  EXPECT_EQ(Read(live), "live save");
  EXPECT_EQ(Read(prefs), "{}");
}

TEST_F(FileDialogsTest, WhereZenityCannotRunTheGamesOwnDialogsAnswer) {
  // The hand-over happens when zenity is not to be used, when it could not be started and when it
  // ran but ended with 255.
  const struct {
    const char* name;
    bool useZenity;
    ProgramResult zenity;
  } cases[] = {{"no zenity", false, {}},
               {"zenity not started", true, {false, -1, ""}},
               {"zenity failed", true, {true, 255, ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec.answer = c.zenity;
    std::vector<std::string> inGame;
    DesktopFileDialogs dialogs({c.useZenity, rec.Runner(), ""}, DocumentFolders(home, {}),
                               std::make_unique<InGameRecorder>(&inGame));
    FileDialogResult got;
    dialogs.PickFile("えらんでね", "決定", {".json"}, [&](const FileDialogResult& r) { got = r; });
    dialogs.PickFolder("フォルダ", "決定", [](const FileDialogResult&) {});
    dialogs.CreateDocument("backup.json", "*/*", "CIPHER");
    // The exact list shows that each request reached the in-game dialogs once and in order, with
    // its title or file name intact.
    EXPECT_EQ(inGame,
              (std::vector<std::string>{"file えらんでね", "folder フォルダ", "document backup.json"}));
    EXPECT_TRUE(got.confirmed);
    EXPECT_EQ(got.path, "/picked.json");
  }
  // Without dialogs of its own nothing is chosen.
  DesktopFileDialogs none({false, rec.Runner(), ""}, DocumentFolders(home, {}), nullptr);
  // Starts out confirmed, so a callback that was never called would fail the check.
  FileDialogResult got{true, "x"};
  none.PickFile("えらんでね", "決定", {".json"}, [&](const FileDialogResult& r) { got = r; });
  EXPECT_FALSE(got.confirmed);
}

TEST_F(FileDialogsTest, TheListingNeverOffersHiddenNamesOrTheGamesOwnFiles) {
  const DocumentFolders folders(home, {live, prefs});
  // Flattens the entries to names and marks folders with a slash, so one comparison covers order,
  // kind and filtering.
  auto names = [&](const fs::path& folder, bool files, std::vector<std::string> ext) {
    std::vector<std::string> out;
    for (const DocumentFolders::Entry& e : folders.Entries(folder, files, ext))
      out.push_back(e.path.filename().string() + (e.folder ? "/" : ""));
    return out;
  };
  // Folders come before files and are not held to the extension filter: "docs/" stays although
  // only ".json" is asked for.
  EXPECT_EQ(names(home, true, {".json"}), (std::vector<std::string>{"docs/", "top.json"}));
  // An empty extension list means no filter, which is why notes.txt appears.
  EXPECT_EQ(names(home / "docs", true, {}), (std::vector<std::string>{"old/", "notes.txt"}));
  EXPECT_EQ(names(home / "docs", false, {}), (std::vector<std::string>{"old/"}));
  EXPECT_EQ(names(data, true, {".json"}), (std::vector<std::string>{"other.json"}));
  // Leaving a file out of the listing is not enough, since a path can also come from elsewhere;
  // the write itself refuses and reports false.
  EXPECT_FALSE(folders.WriteDocument(data / "." / "prefs.json", "x"));
  EXPECT_EQ(Read(prefs), "{}");
}

}  // namespace
