// The desktop file dialogs: zenity's argument vectors and answers, and the in-game picker.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/desktop_file_dialogs.h"
#include "tests/support/game_driver.h"

namespace {

using services::DesktopFileDialogs;
using services::FileDialogResult;
using services::ProgramResult;

// Stands in for running a program: each argument vector is copied into calls and the prepared
// answer is returned. The runner captures this, so a Recorder must outlive the dialogs that hold
// it. It reads answer at call time, which lets a test change the answer between two calls.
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

TEST(DesktopFileDialogs, ZenityGetsAnArgumentVectorAndItsAnswerIsPassedOn) {
  Recorder rec;
  // The output ends in a newline, as a command-line tool prints it; the path expected below has
  // none.
  rec.answer = {true, 0, "/home/me/nelvaStudio.BloomHollow.savedata.json\n"};
  DesktopFileDialogs dialogs({true, rec.Runner(), {}});
  FileDialogResult got;
  dialogs.PickFile("読み込むセーブデータの選択", "決定", {".json"},
                   [&](const FileDialogResult& r) { got = r; });
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0],
            (std::vector<std::string>{"zenity", "--file-selection", "--title=読み込むセーブデータの選択",
                                      "--file-filter=Json | *.json"}));
  EXPECT_TRUE(got.confirmed);
  EXPECT_EQ(got.path, "/home/me/nelvaStudio.BloomHollow.savedata.json");

  // Exit code 1 with no output is zenity's cancel. got is preset to a confirmed result, so the
  // check fails if the callback never runs.
  rec.answer = {true, 1, ""};
  got = {true, "x"};
  dialogs.PickFolder("フォルダ", "決定", [&](const FileDialogResult& r) { got = r; });
  EXPECT_FALSE(got.confirmed);
  EXPECT_EQ(rec.calls[1][2], "--directory");
}

TEST(DesktopFileDialogs, TheSavedDocumentIsWrittenWhereZenityPointed) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-dialogs-doc";
  std::filesystem::create_directories(dir);
  Recorder rec;
  // The chosen name differs from the suggested one, so finding the text in backup.json shows that
  // the answer decides the target.
  rec.answer = {true, 0, (dir / "backup.json").string() + "\n"};
  DesktopFileDialogs dialogs({true, rec.Runner(), {}});
  dialogs.CreateDocument("nelvaStudio.BloomHollow.savedata.json", "*/*", "CIPHER");
  EXPECT_EQ(rec.calls[0][4], "--filename=nelvaStudio.BloomHollow.savedata.json");
  std::ifstream in(dir / "backup.json");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "CIPHER");
  std::filesystem::remove_all(dir);
}

TEST(DesktopFileDialogs, WithoutZenityThePickerOffersTheJsonFilesOfItsFolders) {
  testing_support::GameDriver driver;
  driver.LoadScene("picker", [](engine::Scene&) {});
  const auto a = std::filesystem::temp_directory_path() / "bh-dialogs-a";
  const auto b = std::filesystem::temp_directory_path() / "bh-dialogs-b";
  for (const auto& dir : {a, b})
    std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // folders are listed.
  std::ofstream(a / "z.json") << "1";
  std::ofstream(a / "notes.txt") << "1";
  std::ofstream(b / "a.json") << "1";

  Recorder rec;
  DesktopFileDialogs dialogs({false, rec.Runner(), {a, b}});
  // Folder order comes before name order: z.json from a precedes a.json from b, and notes.txt is
  // filtered out.
  EXPECT_EQ(dialogs.Candidates({".json"}), (std::vector<std::filesystem::path>{a / "z.json", b / "a.json"}));

  FileDialogResult got;
  bool called = false;
  dialogs.PickFile("えらんでね", "決定", {".json"}, [&](const FileDialogResult& r) {
    got = r;
    called = true;
  });
  driver.Step();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_TRUE(driver.Drew("z.json"));
  // Entries count from zero in candidate order, so entry1 is a.json in b.
  driver.InvokeButton("file_picker/panel/entry1");
  driver.Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(got.path, (b / "a.json").string());
  EXPECT_EQ(engine::GameObject::Find("file_picker"), nullptr);
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

}  // namespace
