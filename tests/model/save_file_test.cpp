/*
 * Drives SaveData against real files in a fresh data folder: the bytes of the save, damaged or odd
 * files, failing writes, batches, changes that can be taken back, and backups. The store lives in
 * memory and is loaded on first use, so the tests call Unload to play the next process and prove
 * what really reached the disk. A save is a byte-order mark, the encrypted JSON document as
 * Base64, and a line feed. Helpers build or read those bytes directly, so the expected results do
 * not rest on SaveData alone.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/data_folder.h"
#include "model/encryption.h"
#include "model/save_data.h"
#include "platform/engine/log.h"
#include "save_cipher_config.h"
#include "tests/support/fresh_state.h"
#include "tests/support/full_disk.h"

namespace {

namespace fs = std::filesystem;

// The UTF-8 byte-order mark, three bytes long, which is why tests skip it with substr(3).
const std::string kMark = "\xEF\xBB\xBF";

// A missing file reads as an empty string, so tests that care whether the file is there ask
// fs::exists instead.
std::string ReadBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary that closes at the end of its statement,
// so the bytes are in the file before the caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The file the game would write for this JSON document.
std::string SaveFileOf(const std::string& document) {
  // The document is encrypted unchecked, so tests can also wrap text that is no valid save and
  // reach the checks behind decryption.
  return kMark + Encryption::EncryptString(document) + "\n";
}

struct Named {
  std::string name;
  int love = 0;
  BH_RECORD_FIELDS(name, love)
};

class SaveFile : public testing_support::FreshStateTest {
 protected:
  // Declared before file_, which is built from it; members are initialized in the order of
  // declaration.
  const fs::path folder_ = PersistentDataFolder();
  const fs::path file_ = folder_ / "nelvaStudio.BloomHollow.savedata.json";
};

TEST_F(SaveFile, AnEmptyStoreIsMarkTwoCipherBlocksAndALineFeed) {
  EXPECT_FALSE(fs::exists(file_));
  SaveData::Save();
  const std::string bytes = ReadBytes(file_);
  // The empty document has 23 bytes. Padding fills it to two blocks of 16, and those 32 bytes
  // become 44 Base64 characters between the mark and the line feed.
  ASSERT_EQ(bytes.size(), 3u + 44u + 1u);
  EXPECT_EQ(bytes.substr(0, 3), kMark);
  EXPECT_EQ(bytes.back(), '\n');
  EXPECT_EQ(Encryption::DecryptString(bytes.substr(3, 44)), R"({"keys":[],"values":[]})");
}

TEST_F(SaveFile, SavesAreByteIdenticalAndLoadBackInTheirOrder) {
  SaveData::SetInt("start", 1);
  SaveData::SetInt("coin", 1000);
  SaveData::SetList<int>("zukan_list", {0, 1, 0});
  SaveData::SetString("master_name", "あおい \"🌸\"");
  SaveData::Save();
  const std::string first = ReadBytes(file_);
  SaveData::Save();
  // The same contents must encrypt to the same bytes, so nothing random may enter the file.
  EXPECT_EQ(ReadBytes(file_), first);
  // Values are kept as text whatever their type, and a list is wrapped in an object under
  // "target". The line feed is still attached to the text here, so decryption has to accept it.
  EXPECT_EQ(Encryption::DecryptString(first.substr(3)),
            R"({"keys":["start","coin","zukan_list","master_name"],)"
            R"("values":["1","1000","{\"target\":[0,1,0]}","あおい \"🌸\""]})");

  SaveData::Unload();  // the next process
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "coin", "zukan_list", "master_name"}));
  EXPECT_EQ(SaveData::GetList<int>("zukan_list", {}), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(SaveData::GetString("master_name", ""), "あおい \"🌸\"");
}

TEST_F(SaveFile, ReadsFilesInTheFormsOtherWritersUse) {
  const std::string base64 = Encryption::EncryptString(R"({"keys":["a","b","c"],"values":["1","2","3"]})");
  std::string wrapped;
  // Breaks the text into pieces of 16 characters with Windows line ends, which the loader has to
  // drop before decoding.
  for (size_t i = 0; i < base64.size(); i += 16)
    wrapped += base64.substr(i, 16) + "\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no byte-order mark", base64 + "\n"},
      {"no line feed", kMark + base64},
      {"line breaks inside the Base64", kMark + wrapped},
      {"spaces and tabs around it", kMark + " \t" + base64 + " \n\n"},
  };
  for (const Case& c : cases) {
    // Without this the next read would answer from the store of the case before and never open the
    // new file.
    SaveData::Unload();
    WriteBytes(file_, c.bytes);
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"a", "b", "c"})) << c.name;
    EXPECT_EQ(SaveData::GetInt("c", 0), 3) << c.name;
  }
}

TEST_F(SaveFile, UnequalArraysLoadTheShorterCount) {
  WriteBytes(file_, SaveFileOf(R"({"keys":["a","b","c"],"values":["1","2"]})"));
  // Keys and values are paired by position, and the third key has no partner, so it is dropped
  // rather than given an empty value.
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"a", "b"}));
  SaveData::Unload();
  WriteBytes(file_, SaveFileOf(R"({"keys":["a"],"values":["1","2"]})"));
  EXPECT_EQ(SaveData::Keys(), std::vector<std::string>{"a"});
}

TEST_F(SaveFile, AStrayByteInANameReadsAsAReplacementCharacter) {
  // A record edited by hand: its name holds one byte that is not UTF-8.
  WriteBytes(file_,
             SaveFileOf("{\"keys\":[\"fairy0\",\"master_name\"],"
                        "\"values\":[\"{\\\"name\\\":\\\"ぴ\xFFよ\\\",\\\"love\\\":7}\",\"あ\xC0\"]}"));
  const Named fairy = SaveData::GetClass<Named>("fairy0", Named());
  EXPECT_EQ(fairy.name, "ぴ\xEF\xBF\xBDよ");
  EXPECT_EQ(fairy.love, 7);
  // The bad byte stands right before the closing quote. It must become one mark without swallowing
  // the quote, or the document would no longer parse.
  EXPECT_EQ(SaveData::GetString("master_name", ""), "あ\xEF\xBF\xBD");
  SaveData::Save();  // and what is written back is valid text
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetString("master_name", ""), "あ\xEF\xBF\xBD");
}

TEST_F(SaveFile, ALinkedSaveIsWrittenToItsTarget) {
  // The save file is a link into another folder: the link stays and its target gets the saves.
  const fs::path elsewhere = folder_.string() + "-elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(folder_);
  WriteBytes(elsewhere / "real.json", SaveFileOf(R"({"keys":["coin"],"values":["5"]})"));
  // The target is relative and resolves from the folder that holds the link, so ".." leads to the
  // neighbouring folder.
  fs::create_symlink(fs::path("..") / elsewhere.filename() / "real.json", file_);
  EXPECT_EQ(SaveData::GetInt("coin", 0), 5);
  SaveData::SetInt("coin", 6);
  SaveData::Save();
  EXPECT_TRUE(fs::is_symlink(file_));
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetInt("coin", 0), 6);
  // A temporary file left beside the target would show up here as a second entry.
  for (const auto& entry : fs::directory_iterator(elsewhere))
    EXPECT_EQ(entry.path().filename(), "real.json");
  // The other folder lies beside the data folder, not inside it, so the test removes it itself.
  fs::remove(file_);
  fs::remove_all(elsewhere);
}

TEST_F(SaveFile, AnUnreadableFileFailsEveryOperationAndIsNeverOverwritten) {
  const std::string valid = Encryption::EncryptString(R"({"keys":["a"],"values":["1"]})");
  std::string badPadding = Encryption::EncryptString("x");  // one block whose last byte we spoil
  // One block of 16 bytes makes 24 Base64 characters, and character 20 carries the top six bits of
  // the last byte. Choosing between A and B guarantees that the character really changes.
  badPadding[20] = badPadding[20] == 'A' ? 'B' : 'A';
  // The cases fail at successive stages: no text, bad Base64, a bad cipher length, bad padding,
  // bad JSON, and JSON that breaks the rules of a save. For the cipher length, twelve characters
  // decode to 9 bytes, which is no multiple of 16.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"only the byte-order mark", kMark},
      {"only white space", kMark + " \n"},
      {"not Base64", kMark + "this is not base64!\n"},
      {"Base64 of a bad length", kMark + valid.substr(1) + "\n"},
      {"not whole cipher blocks", kMark + "AAAAAAAAAAAA\n"},
      {"wrong padding or key", kMark + badPadding + "\n"},
      {"not JSON", SaveFileOf("keys=a")},
      {"JSON but not a save", SaveFileOf(R"({"target":[1,2]})")},
      {"values that are not text", SaveFileOf(R"({"keys":["a"],"values":[1]})")},
      {"a repeated key", SaveFileOf(R"({"keys":["a","a"],"values":["1","2"]})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData::Unload();
    WriteBytes(file_, c.bytes);
    // The value of "a" could be asked for with a fallback of 0, but a failed load must not look
    // like an empty store, since saving that store would wipe the player's file.
    EXPECT_THROW(SaveData::GetInt("a", 0), SaveFileError);
    EXPECT_THROW(SaveData::Save(), SaveFileError);
    // Quitting raises no error, yet it must not write either; the comparison of bytes below covers
    // both this call and the Save before it.
    EXPECT_NO_THROW(SaveData::SaveOnQuit());
    std::optional<SaveFileError> failure = SaveData::LoadFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->File(), file_);
    EXPECT_EQ(ReadBytes(file_), c.bytes);
  }
}

// A save file that is no file is unreadable at once and left where it is: a pipe that no one writes
// (opening it would wait for good) and a link to a device that never ends.
TEST_F(SaveFile, ASaveFileThatIsNoFileIsUnreadableAndLeftAsItIs) {
  fs::create_directories(folder_);
  for (int pipe : {1, 0}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a link to /dev/zero");
    SaveData::Unload();
    // Takes away the pipe of the first pass. For a link, fs::remove deletes the link and not its
    // target.
    fs::remove(file_);
    if (pipe) {
      ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    } else {
      fs::create_symlink("/dev/zero", file_);
    }
    EXPECT_THROW(SaveData::GetInt("a", 0), SaveFileError);
    ASSERT_TRUE(SaveData::LoadFailure().has_value());
    // symlink_status looks at the link itself, where fs::status would follow it and report the
    // device.
    EXPECT_EQ(fs::symlink_status(file_).type(), pipe ? fs::file_type::fifo : fs::file_type::symlink);
  }
  fs::remove(file_);
}

TEST_F(SaveFile, AnUnreadableFileCanBeSetAsideForAFreshStart) {
  WriteBytes(file_, kMark + "broken\n");
  // The first number is already taken, so the file set aside now has to get 2 and leave the older
  // one alone.
  WriteBytes(folder_ / "nelvaStudio.BloomHollow.savedata.json.unreadable-1", "older");
  const fs::path aside = SaveData::SetAsideUnreadableSave();
  EXPECT_EQ(aside, folder_ / "nelvaStudio.BloomHollow.savedata.json.unreadable-2");
  EXPECT_EQ(ReadBytes(aside), kMark + "broken\n");
  EXPECT_EQ(ReadBytes(folder_ / "nelvaStudio.BloomHollow.savedata.json.unreadable-1"), "older");
  // Setting the file aside also clears the failure and leaves an empty store that can be used and
  // saved again.
  EXPECT_FALSE(SaveData::LoadFailure().has_value());
  EXPECT_TRUE(SaveData::Keys().empty());
  EXPECT_EQ(SaveData::SetAsideUnreadableSave(), fs::path());  // nothing left to set aside

  SaveData::SetInt("start", 1);
  SaveData::SaveOnQuit();
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetInt("start", 0), 1);
}

TEST_F(SaveFile, AFailedWriteReachesTheCallerAndKeepsTheOldFile) {
  SaveData::SetInt("coin", 1);
  SaveData::Save();
  const std::string old = ReadBytes(file_);
  // The values alone come to 200 * 40 = 8000 bytes, well over the limit of 1024 set below, so the
  // write cannot fit.
  for (int i = 0; i < 200; ++i)
    SaveData::SetString("key" + std::to_string(i), std::string(40, 'x'));

  // A file size limit stands in for a full disk.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error code that can be turned into an exception.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowers the soft limit alone; the hard limit stays, so the old value can be put back without
  // privileges.
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(SaveData::Save(), std::system_error);
  {
    SaveData::SaveBatch batch;
    // Inside a batch Save merely notes the request, so the error comes out of Commit, where the
    // writing happens.
    EXPECT_NO_THROW(SaveData::Save());
    EXPECT_THROW(batch.Commit(), std::system_error);
  }
  // Written on another thread, the failure is logged once the next save waits for it.
  std::vector<std::string> logged;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  {
    SaveData::SaveBatch batch;
    SaveData::Save();
    EXPECT_NO_THROW(batch.CommitInBackground());
  }
  // This save first waits for the background write, whose failure is logged, and then fails on its
  // own. Its own error is thrown and not logged, which leaves exactly one line.
  EXPECT_THROW(SaveData::Save(), std::system_error);
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_TRUE(logged[0].starts_with("save failed: ")) << logged[0];
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(ReadBytes(file_), old);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    // Temporaries are recognised by a leading dot in their name; a failed write has to remove its
    // own.
    EXPECT_FALSE(entry.path().filename().string().starts_with("."))
        << "a temporary was left: " << entry.path();
  }
}

TEST_F(SaveFile, AChangeReachesTheFileWholeOrLeavesTheStoreAsItWas) {
  SaveData::SetInt("coin", 100);
  SaveData::SetList("gohan_number", std::vector<int>{0, 2});
  SaveData::Save();
  const std::string old = ReadBytes(file_);
  const std::vector<std::string> keys = SaveData::Keys();
  // Alters two existing keys and adds a new one, so taking it back has to restore old values and
  // also remove a key.
  auto buy = [] {
    SaveData::SetInt("coin", 40);
    SaveData::SetList("gohan_number", std::vector<int>{0, 3});
    SaveData::SetString("new_key", "x");
  };
  std::vector<std::string> logged;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  {
    testing_support::FullDisk full(0);
    SaveData::Change change;
    buy();
    // A failed Change reports false instead of throwing, and by then the store is back at its old
    // contents.
    EXPECT_FALSE(change.Commit());
  }
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(SaveData::GetInt("coin", 0), 100);
  EXPECT_EQ(SaveData::GetList<int>("gohan_number", {}), (std::vector<int>{0, 2}));
  EXPECT_EQ(SaveData::Keys(), keys);
  EXPECT_EQ(ReadBytes(file_), old);
  ASSERT_EQ(logged.size(), 1u);

  // An action that stops half-way leaves nothing behind either.
  try {
    // Never committed: the exception destroys the Change on its way out, and that takes back what
    // was set since it was opened.
    SaveData::Change change;
    buy();
    throw std::runtime_error("a step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(SaveData::GetInt("coin", 0), 100);
  EXPECT_FALSE(SaveData::ContainsKey("new_key"));

  {
    SaveData::Change change;
    buy();
    EXPECT_TRUE(change.Commit());
  }
  EXPECT_EQ(SaveData::GetInt("coin", 0), 40);
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetInt("coin", 0), 40);
  EXPECT_EQ(SaveData::GetString("new_key", ""), "x");
}

// Two actions open at once (one waits for the end of the frame to write): a key one of them wrote to the
// file is never taken back by the other, and one whose keys were taken back with the other's failure never
// says it was saved. Whatever the order, the store ends as the file holds it.
TEST_F(SaveFile, TwoChangesAtOnceNeverTakeBackWhatTheOtherSaved) {
  // Set writes the next numbered key, such as a1 and then a2. Commit saves, Fail commits while the
  // disk is full, and Drop destroys the Change without a commit.
  enum Step { kSetA, kSetB, kCommitA, kCommitB, kFailA, kFailB, kDropA, kDropB };
  // In the first case B's commit writes the whole store, a1 included. A then sets a2 and fails, so
  // a2 alone is taken back and A reports false though a1 stays. In the third, B's failure takes
  // back a1 as well, so A's later commit must report false even though the disk works again.
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> held;  // keys the store and the file hold at the end
    bool savedA, savedB;
  } cases[] = {
      {"the second saves, the first fails after",
       {kSetA, kSetB, kCommitB, kSetA, kFailA},
       {"a1", "b1"},
       false,
       true},
      {"the first saves, the second gives up", {kSetA, kSetB, kCommitA, kDropB}, {"a1", "b1"}, true, false},
      {"the second fails, the first saves after", {kSetA, kSetB, kFailB, kCommitA}, {}, false, false},
      {"the first gives up, the second saves after", {kSetB, kSetA, kDropA, kCommitB}, {}, false, false},
      {"one after the other", {kSetA, kCommitA, kSetB, kCommitB}, {"a1", "b1"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Clear();
    SaveData::SetInt("coin", 100);
    SaveData::Save();
    // Both are open before the first step, and pointers let a step end either one at any moment.
    auto a = std::make_unique<SaveData::Change>();
    auto b = std::make_unique<SaveData::Change>();
    int setA = 0, setB = 0;
    // Stays empty for a Change that was never committed, which counts as not saved below.
    std::optional<bool> savedA, savedB;
    for (Step step : c.steps) {
      switch (step) {
        case kSetA:
          SaveData::SetInt("a" + std::to_string(++setA), 1);
          break;
        case kSetB:
          SaveData::SetInt("b" + std::to_string(++setB), 1);
          break;
        case kCommitA:
          savedA = a->Commit();
          break;
        case kCommitB:
          savedB = b->Commit();
          break;
        case kFailA: {
          testing_support::FullDisk full(0);
          savedA = a->Commit();
          break;
        }
        case kFailB: {
          testing_support::FullDisk full(0);
          savedB = b->Commit();
          break;
        }
        case kDropA:
          a.reset();
          break;
        case kDropB:
          b.reset();
          break;
      }
    }
    // Ends whatever is still open before the store is checked; on one already dropped this does
    // nothing.
    a.reset();
    b.reset();
    EXPECT_EQ(savedA.value_or(false), c.savedA);
    EXPECT_EQ(savedB.value_or(false), c.savedB);
    std::vector<std::string> held = {"coin"};
    held.insert(held.end(), c.held.begin(), c.held.end());
    EXPECT_EQ(SaveData::Keys(), held);
    // The first check looked at the store in memory; after Unload the same keys must come from the
    // file.
    SaveData::Unload();
    EXPECT_EQ(SaveData::Keys(), held);
  }
}

TEST_F(SaveFile, AWriteOfTheGamesOwnLogsOnlyTheFirstOfARunOfFailures) {
  SaveData::SetInt("onaka", 1);
  SaveData::Save();
  std::vector<std::string> logged;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  {
    testing_support::FullDisk full(0);
    // Four failures in a row, for the values 2 to 5, must leave one log line. TrySave returns
    // false and keeps the value in the store, unlike a failed Change.
    for (int minute = 2; minute < 6; ++minute) {
      SaveData::SetInt("onaka", minute);
      EXPECT_FALSE(SaveData::TrySave());
    }
  }
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_EQ(SaveData::GetInt("onaka", 0), 5);  // kept for the next write
  // A write that succeeds ends the run of failures, so the next failure is logged again and the
  // count reaches 2.
  EXPECT_TRUE(SaveData::TrySave());
  {
    testing_support::FullDisk full(0);
    EXPECT_FALSE(SaveData::TrySave());
  }
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(logged.size(), 2u);
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetInt("onaka", 0), 5);
}

TEST_F(SaveFile, ABatchWritesItsSavesOnceWhenTheOutermostEnds) {
  // Unloading first makes the value come from the file, and it drops whatever was set but not
  // saved.
  auto stored = [] {
    SaveData::Unload();
    return SaveData::GetInt("coin", -1);
  };
  {
    SaveData::SaveBatch outer;
    SaveData::SetInt("coin", 1);
    SaveData::Save();
    {
      SaveData::SaveBatch inner;
      SaveData::SetInt("coin", 2);
      SaveData::Save();
      // With the outer batch still open, this commit passes its request on and writes nothing; the
      // file must not exist yet.
      inner.Commit();
    }
    EXPECT_FALSE(fs::exists(file_));
    SaveData::SetInt("coin", 3);  // after the last save: not written by the batch
    outer.Commit();
  }
  // The batch writes the store as it stood at the last Save, not at the commit, so the file holds
  // 2 and the later 3 is lost with the unload.
  EXPECT_EQ(stored(), 2);

  fs::remove(file_);
  {
    SaveData::SaveBatch nothingAsked;
    SaveData::SetInt("coin", 4);
    // No Save was asked for inside this batch, so committing it must not create a file.
    nothingAsked.Commit();
  }
  EXPECT_FALSE(fs::exists(file_));

  // A step that throws ends the batch early; what it saved before still reaches the file.
  try {
    SaveData::SaveBatch batch;
    SaveData::SetInt("coin", 5);
    SaveData::Save();
    throw std::runtime_error("a step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(stored(), 5);
  SaveData::SetInt("coin", 6);
  SaveData::Save();  // no batch left open
  EXPECT_EQ(stored(), 6);

  // Written on another thread: a save or a load after it waits for it, so the last save wins.
  for (const bool saveAfter : {false, true}) {
    SaveData::SaveBatch batch;
    SaveData::SetInt("coin", 7);
    SaveData::Save();
    batch.CommitInBackground();
    if (saveAfter) {
      SaveData::SetInt("coin", 8);
      SaveData::Save();
    }
    // The batch object is still in scope here, so after CommitInBackground it must no longer hold
    // saves back, or the 8 would not be in the file.
    EXPECT_EQ(stored(), saveAfter ? 8 : 7);
  }
}

// Readers keep what they read while the count stays, so every way the store's contents can change must
// move it, and nothing else may need to.
TEST_F(SaveFile, EveryChangeToTheStoreMovesItsCountOfChanges) {
  SaveData::SetInt("coin", 1);
  SaveData::Save();
  const fs::path backupFile = folder_ / "picked" / "backup.json";
  WriteBytes(backupFile, SaveFileOf(R"({"keys":["coin"],"values":["900"]})"));
  // The order matters: "load again" needs the store that the step before it unloaded, and the
  // rejection needs a loaded one. Setting the same value also has to move the count.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"set int", [] { SaveData::SetInt("coin", 2); }},
      {"set same value", [] { SaveData::SetInt("coin", 2); }},
      {"set float", [] { SaveData::SetFloat("onaka", 0.5f); }},
      {"set list", [] { SaveData::SetList<int>("zukan_list", {1}); }},
      {"set record", [] { SaveData::SetClass("kyara", SaveData::Serialization<int>(std::vector<int>{1})); }},
      {"remove", [] { SaveData::Remove("onaka"); }},
      {"clear", [] { SaveData::Clear(); }},
      {"import a backup", [&] { SaveData::Buckup_Load(backupFile.string()); }},
      {"unload", [] { SaveData::Unload(); }},
      {"load again", [] { SaveData::GetInt("coin", 0); }},
      {"reject the loaded save", [] { SaveData::RejectLoadedSave("a list key holds no list"); }},
  };
  for (const auto& [name, change] : changes) {
    const std::uint64_t before = SaveData::Changes();
    change();
    EXPECT_NE(SaveData::Changes(), before) << name;
  }
  SaveData::Unload();
  // This call loads the file first. The count is read afterwards, so that load is not mistaken for
  // a change made by the reads below.
  SaveData::SetInt("coin", 3);
  const std::uint64_t before = SaveData::Changes();
  EXPECT_EQ(SaveData::GetInt("coin", 0), 3);
  EXPECT_EQ(SaveData::GetString("coin", ""), "3");
  EXPECT_TRUE(SaveData::ContainsKey("coin"));
  SaveData::Save();
  SaveData::BackupSave();
  EXPECT_EQ(SaveData::Changes(), before) << "reads and saves change nothing";
}

TEST_F(SaveFile, BackupExportIsTheSaveTextAndImportReplacesTheWholeStore) {
  SaveData::SetInt("coin", 50);
  SaveData::SetInt("seisyouseki", 3);
  SaveData::Save();
  const std::string backup = SaveData::BackupSave();
  // The exported text is the file without its byte-order mark and line feed.
  EXPECT_EQ(ReadBytes(file_), kMark + backup + "\n");

  const fs::path backupFile = folder_ / "picked" / "nelvaStudio.BloomHollow.savedata.json";
  WriteBytes(backupFile, SaveFileOf(R"({"keys":["start","coin"],"values":["1","900"]})"));
  // Never saved, and absent from the backup, so it has to be gone after the import.
  SaveData::SetInt("hozonko_size", 3);
  SaveData::Buckup_Load(backupFile.string());
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "coin"}));
  EXPECT_EQ(SaveData::GetInt("coin", 0), 900);
  EXPECT_EQ(SaveData::GetInt("seisyouseki", -1), -1);
  // The import replaces the store in memory and leaves the file alone until the next save.
  EXPECT_EQ(ReadBytes(file_), kMark + backup + "\n") << "the import saved";

  // A path where nothing exists is no error: the call returns and the store stays as it was. A
  // file that exists but is no backup throws, as the next lines show.
  SaveData::Buckup_Load((folder_ / "nowhere.json").string());
  WriteBytes(backupFile, "not a backup");
  EXPECT_THROW(SaveData::Buckup_Load(backupFile.string()), SaveFileError);
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "coin"}));

  // What is no file is refused unread: a folder, a pipe that no one writes (opening it would wait for
  // good) and a link to a device that never ends.
  const fs::path folder = folder_ / "a" / "nelvaStudio.BloomHollow.savedata.json";
  const fs::path pipe = folder_ / "pipe.nelvaStudio.BloomHollow.savedata.json";
  const fs::path endless = folder_ / "zero.nelvaStudio.BloomHollow.savedata.json";
  fs::create_directories(folder);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", endless);
  for (const fs::path& picked : {folder, pipe, endless}) {
    SCOPED_TRACE(picked);
    EXPECT_THROW(SaveData::Buckup_Load(picked.string()), SaveFileError);
    // The import has to refuse the file before it touches the store, so the keys of the earlier
    // import are still there.
    EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "coin"}));
  }
}

TEST_F(SaveFile, SetPathSendsLaterSavesToAnotherFolder) {
  SaveData::SetInt("coin", 1);
  SaveData::Save();
  const std::string old = ReadBytes(file_);
  const fs::path other = folder_ / "typed folder";
  SaveData::Set_Path(other.string());
  SaveData::SetInt("coin", 2);
  SaveData::Save();
  EXPECT_EQ(ReadBytes(file_), old);
  // The new folder receives the whole store, while the old file keeps its earlier bytes.
  EXPECT_EQ(Encryption::DecryptString(ReadBytes(other / "nelvaStudio.BloomHollow.savedata.json").substr(3)),
            R"({"keys":["coin"],"values":["2"]})");
  SaveData::Unload();  // the next process reads the data folder again
  EXPECT_EQ(SaveData::GetInt("coin", 0), 1);
}

// The loop variable is unsigned so that bytes above 0x7F print as two digits; a negative char
// would widen to eight. The buffer has room for two digits and the final null.
std::string Hex(const std::string& text) {
  std::string hex;
  char digits[3];
  for (unsigned char c : text) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

// Gives back what the command printed, or an empty string if it could not be started. The exit
// status is not looked at, so a failing command shows up as output of the wrong length or text.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST_F(SaveFile, DecryptsWithTheOpensslCommandLineTool) {
  if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  SaveData::SetString("master_name", "あおい");
  SaveData::Save();
  // Leaves out the byte-order mark, which the command line tool would not accept as Base64.
  WriteBytes(folder_ / "cipher.b64", ReadBytes(file_).substr(3));

  // Asks for 48 bytes in one derivation: 32 for the AES-256 key and 16 for the initialization
  // vector. Passphrase and salt go over as hex, so no character in them can upset the shell.
  std::string derived =
      CommandOutput("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt iter:1000 -kdfopt hexpass:" +
                    Hex(BLOOMHOLLOW_SAVE_PASSPHRASE) + " -kdfopt hexsalt:" + Hex(BLOOMHOLLOW_SAVE_SALT) +
                    " PBKDF2 2>/dev/null");
  std::string hex;
  // The tool separates the bytes with colons; keeping the hex digits alone leaves 48 * 2 = 96
  // characters.
  for (char c : derived) {
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  }
  ASSERT_EQ(hex.size(), 96u) << derived;
  // The first 64 digits are the key and the last 32 the initialization vector. Option -A reads the
  // Base64 as a single line, the form in which it is saved.
  std::string plain = CommandOutput("openssl enc -d -aes-256-cbc -a -A -K " + hex.substr(0, 64) + " -iv " +
                                    hex.substr(64) + " -in '" + (folder_ / "cipher.b64").string() + "'");
  EXPECT_EQ(plain, R"({"keys":["master_name"],"values":["あおい"]})");
}

}  // namespace
