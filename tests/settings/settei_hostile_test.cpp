// The settings against a damaged save and a quick hand: a fairy record it cannot read, quiet hours at the
// ends of the int's range, a backup with a list of the wrong type, and second presses while a dialog is
// open.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input_field.h"
#include "scenekit/file_picker.h"
#include "settings/settei_start.h"
#include "tests/settings/settei_fixture.h"

namespace settei_test {
namespace {

namespace fs = std::filesystem;

constexpr char kCannot[] = "\nデータが正しくないため\nできませんでした";

// File dialogs that keep their answer until the test gives it, as a dialog the player has open does.
class HeldFileDialogs : public services::FileDialogs {
 public:
  std::vector<std::function<void(const services::FileDialogResult&)>> open;
  void PickFile(const std::string&, const std::string&, const std::vector<std::string>&,
                std::function<void(const services::FileDialogResult&)> done) override {
    open.push_back(std::move(done));
  }
  void PickFolder(const std::string&, const std::string&,
                  std::function<void(const services::FileDialogResult&)> done) override {
    open.push_back(std::move(done));
  }
  void CreateDocument(const std::string&, const std::string&, const std::string&) override {}
};

// A review flow whose request is answered when the test says.
class HeldReview : public services::StoreReview {
 public:
  std::vector<std::function<void(const services::ReviewFlowInfo&)>> requests;
  void RequestReviewFlow(std::function<void(const services::ReviewFlowInfo&)> done) override {
    requests.push_back(std::move(done));
  }
  void LaunchReviewFlow(const services::ReviewFlowInfo&, std::function<void(int)> done) override { done(0); }
};

using SetteiHostileTest = SetteiTest;

TEST_F(SetteiHostileTest, AFairyRecordItCannotReadIsNeverRenamedOver) {
  SaveData::SetString(save_keys::fairy(0), "[1]");
  SaveData::Save();
  driver.LoadScene("SetteiScene");
  EXPECT_EQ(driver.Logged("fairy0"), 1);
  driver.ClickButton("fname_b");
  driver.TypeInto("単語追加", "もも");
  driver.ClickButton("fname_ok");
  EXPECT_TRUE(driver.Shown("alert"));
  EXPECT_EQ(Label("alert_t"), kCannot);
  ReloadFromFile();
  EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), "[1]");

  // The player's own name is another record: it is renamed as usual.
  driver.LoadScene("SetteiScene");
  driver.ClickButton("mname_b");
  driver.TypeInto("単語追加", "りん");
  driver.ClickButton("mname_ok");
  EXPECT_FALSE(driver.Shown("alert"));
  EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());
}

// Quiet hours that an edited save holds outside 0 to 23, up to the ends of the int's range, show as the
// nearest hour (ten digits ran over the panel) and step from what is shown.
TEST_F(SetteiHostileTest, QuietHoursOutsideTheDayShowAsTheNearestHourAndStepFromIt) {
  struct Case {
    int stored;
    const char* shown;
    const char* button;
    int stepped;
  } cases[] = {{INT_MAX, "23", "stt/plus", 0}, {INT_MIN, "0", "stt/minus", 23},
               {INT_MAX, "23", "end/plus", 0}, {INT_MAX, "23", "stt/minus", 22},
               {INT_MIN, "0", "end/plus", 1},  {24, "23", "end/minus", 22},
               {-1, "0", "stt/plus", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + std::string(" from ") + std::to_string(c.stored));
    SaveData::SetInt(save_keys::no_pushtime_start, c.stored);
    SaveData::SetInt(save_keys::no_pushtime_end, c.stored);
    driver.ClickButton("push_b");
    EXPECT_EQ(Label("nopushjikan/stt/Text"), c.shown);
    EXPECT_EQ(Label("nopushjikan/end/Text"), c.shown);
    driver.ClickButton(std::string("nopushjikan/") + c.button);
    const bool start = std::string(c.button).starts_with("stt");
    EXPECT_EQ(SaveData::GetInt(start ? save_keys::no_pushtime_start : save_keys::no_pushtime_end, -1),
              c.stepped);
    EXPECT_EQ(Label(start ? "nopushjikan/stt/Text" : "nopushjikan/end/Text"), std::to_string(c.stepped));
    driver.ClickButton("push/tojiru");
  }
}

// A backup whose ownership list is no list would be set aside as unreadable by the next start, after it had
// replaced the game: it is refused, and the game stays as it was. A backup whose fairy record does not read
// is taken whole, the record kept as it came, the rest padded and planned.
TEST_F(SetteiHostileTest, ABackupWithRecordsItCannotReadIsRefusedOrTakenAsTheNextStartWouldTakeIt) {
  const fs::path file = engine::Application::DataFolder() / "in" / SaveData::SaveFileName();
  fs::create_directories(file.parent_path());
  const std::string mine = SaveData::BackupSave();
  auto offer = [&](const char* ownedList) {
    SaveData::Clear();
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetString(save_keys::fairy(0), "[1]");
    if (ownedList) SaveData::SetString(save_keys::gohan_number, ownedList);
    std::ofstream(file) << SaveData::BackupSave() << "\n";
    SaveData::Clear();
    std::ofstream(file.parent_path() / "mine.tmp") << mine << "\n";
    SaveData::Buckup_Load((file.parent_path() / "mine.tmp").string());
    SaveData::Save();
    dialogs->answer = {true, file.string()};
    driver.ClickButton("load_b");
    driver.ClickButton("データ読み込み");
    driver.Step();
  };

  offer("abc");
  EXPECT_EQ(Label("alert_t"), "\nこのファイルは\n読み込めませんでした");
  EXPECT_EQ(SaveData::BackupSave(), mine);
  SaveData::Unload();
  EXPECT_EQ(SaveData::BackupSave(), mine) << "the file too";
  driver.ClickButton("alert/tojiru");
  driver.ClearLog();

  offer(nullptr);
  EXPECT_EQ(Label("alert_t"), "\nデータ読み込みに\n成功しました！");
  EXPECT_EQ(SaveData::GetList<int>(save_keys::acce_number, {}).size(), DataBase().Acce_list().size() + 1);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::kabegami_number, {}).at(0), 1);
  EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());

  // The loaded fairy's record is not renamed over either.
  driver.ClickButton("save_o");
  driver.ClickButton("fname_b");
  driver.TypeInto("単語追加", "もも");
  driver.ClickButton("fname_ok");
  EXPECT_EQ(Label("alert_t"), kCannot);
  EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), "[1]");
}

// A second press while a file dialog or the review flow is open opens no second one.
TEST_F(SetteiHostileTest, ASecondPressWhileADialogIsOpenOpensNone) {
  auto* held = new HeldFileDialogs;
  services::Current().fileDialogs.reset(held);
  driver.ClickButton("load_b");
  driver.ClickButton("データ読み込み");
  driver.ClickButton("データ読み込み");
  EXPECT_EQ(held->open.size(), 1u);
  held->open[0]({false, ""});
  driver.Step();
  EXPECT_FALSE(driver.Shown("alert"));

  driver.ClickButton("backup_b");
  driver.ClickButton("folder_pick");
  driver.ClickButton("folder_pick");
  EXPECT_EQ(held->open.size(), 2u);
  held->open[1]({true, "/tmp"});
  driver.Step();
  driver.ClickButton("folder_pick");  // answered: the next press opens the dialog again
  EXPECT_EQ(held->open.size(), 3u);

  held->open[2]({false, ""});
  driver.ClickButton("alert/tojiru");
  auto* review = new HeldReview;
  services::Current().storeReview.reset(review);
  driver.ClickButton("review_b");
  driver.ClickButton("review_b");
  EXPECT_EQ(review->requests.size(), 1u);
  review->requests[0]({1, ""});
  driver.Step();
  driver.ClickButton("review_b");
  EXPECT_EQ(review->requests.size(), 2u);
}

// A file dialog left open when the player leaves the scene stays the one open dialog on the next visit, and
// its answer, when it comes, is dropped with a log line: no backup is read into the game and no field of
// the new visit is filled.
TEST_F(SetteiHostileTest, AFileDialogLeftOpenIsTheOnlyOneAndItsLateAnswerIsDropped) {
  const fs::path backup = engine::Application::DataFolder() / "in" / SaveData::SaveFileName();
  fs::create_directories(backup.parent_path());
  std::ofstream(backup) << SaveData::BackupSave() << "\n";
  SaveData::SetString(save_keys::master_name, "ゆい");
  SaveData::Save();
  const struct {
    const char* panel;
    const char* button;
    services::FileDialogResult late;
  } cases[] = {{"load_b", "データ読み込み", {true, backup.string()}},
               {"backup_b", "folder_pick", {true, "/tmp"}}};
  auto* held = new HeldFileDialogs;
  services::Current().fileDialogs.reset(held);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    held->open.clear();
    driver.ClickButton(c.panel);
    driver.ClickButton(c.button);
    ASSERT_EQ(held->open.size(), 1u);
    driver.PressBack();
    driver.Step();
    ASSERT_EQ(driver.sceneName(), "MainScene");
    driver.LoadScene("SetteiScene");
    for (const auto& other : cases) {
      driver.ClickButton(other.panel);
      driver.ClickButton(other.button);
      driver.ClickButton("alert/tojiru");
    }
    EXPECT_EQ(held->open.size(), 1u) << "a second dialog opened";

    driver.ClickButton("backup_b");
    driver.ClearLog();
    held->open[0](c.late);
    driver.StepSeconds(0.2f);
    EXPECT_EQ(driver.Logged("answer is dropped"), 1);
    EXPECT_EQ(SaveData::GetString(save_keys::master_name, ""), "ゆい");
    EXPECT_EQ(engine::GameObject::FindOrThrow("単語追加").GetComponent<engine::InputField>()->text(), "");
    driver.ClickButton("folder_pick");  // answered: the next press opens one again
    EXPECT_EQ(held->open.size(), 2u);
    held->open[1]({false, ""});
    driver.ClickButton("alert/tojiru");
  }

  // The game's own picker goes with the scene it was drawn in: the next visit opens one again.
  services::Current().fileDialogs =
      std::make_unique<stand_ins::FilePicker>(services::DocumentFolders(backup.parent_path(), {}));
  driver.ClickButton("load_b");
  driver.ClickButton("データ読み込み");
  ASSERT_TRUE(driver.Shown("file_picker"));
  driver.PressBack();
  driver.Step();
  driver.LoadScene("SetteiScene");
  driver.ClickButton("load_b");
  driver.ClickButton("データ読み込み");
  EXPECT_TRUE(driver.Shown("file_picker"));
}

// The how-to pages' "とじる" lies over "もどる": the second press of a double tap on it left the scene.
TEST_F(SetteiHostileTest, ADoubleTapOnAPanelsCloseButtonStaysInTheScene) {
  driver.ClickButton("asobikata_b");
  const engine::Vector2 close = driver.ScreenPointOf("setumei/tojiru");
  driver.TapAt(close);
  ASSERT_TRUE(driver.ScreenRectOf("modoru").Contains(close));
  driver.TapAt(close);
  driver.StepSeconds(0.5f);
  EXPECT_EQ(driver.sceneName(), "SetteiScene");
  EXPECT_FALSE(driver.Shown("setumei"));
  driver.ClickButton("modoru");  // a moment later it leaves
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

}  // namespace
}  // namespace settei_test
