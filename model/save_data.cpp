/*
 * Keeps the game state as one text-to-text dictionary and moves it between memory and an encrypted
 * file. The static functions reach the store through Savedatabase(), which loads it on first use,
 * and a save runs back from dictionary to JSON, encryption and an atomic file write. Batches hold
 * such writes back and may hand the last one to another thread, so code about to touch the file
 * calls FinishWriting first. Changes share one snapshot of the dictionary that a failed write
 * restores. This state is static and has no lock; the background write works only on its own copy
 * of the bytes.
 */
#include "model/save_data.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "model/data_folder.h"
#include "model/encryption.h"
#include "model/save_keys.h"
#include "model/value_text.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"

std::unique_ptr<SaveData::SaveDataBase> SaveData::savedatabase;
std::optional<SaveFileError> SaveData::rejected;
int SaveData::batchDepth = 0;
std::optional<SaveData::BatchedWrite> SaveData::batched;
std::future<void> SaveData::writing;
std::uint64_t SaveData::changes = 0;
bool SaveData::saveFailing = false;
std::optional<SaveData::OpenChanges> SaveData::openChanges;
std::uint64_t SaveData::changeGroups = 0;

namespace {

using Document = SaveData::Serialization<std::string, std::string>;

// FileBytes puts these three bytes in front of the text and ReadSaveFile strips them if present,
// so a text without them is read as well.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far beyond any real backup (the whole game's save is well under a megabyte).
constexpr std::uintmax_t kMaxBackupBytes = 16u << 20;

// The compact JSON of the whole store, in dictionary order: the document {"keys":[...],"values":[...]},
// built straight from the entries rather than through a copy of the dictionary.
std::string DocumentText(const SaveData::SaveDataBase::Dictionary& dictionary) {
  // Both loops walk the same entries in the same order, so keys[i] belongs to values[i]: a store
  // with only coin at 1000 gives {"keys":["coin"],"values":["1000"]}.
  record_json::Writer writer;
  writer.BeginObject();
  writer.Key("keys");
  writer.BeginArray();
  for (const auto& entry : dictionary.Entries())
    writer.Value(std::string_view(entry.first));
  writer.EndArray();
  writer.Key("values");
  writer.BeginArray();
  for (const auto& entry : dictionary.Entries())
    writer.Value(std::string_view(entry.second));
  writer.EndArray();
  writer.EndObject();
  return writer.Text();
}

// Reads, decrypts and parses a save or backup file into a dictionary.
SaveData::SaveDataBase::Dictionary ReadSaveFile(const std::filesystem::path& file) {
  try {
    // A pipe would keep the game waiting for a writer, a device such as /dev/zero would be read without end.
    std::error_code ec;
    // With ec a failed query gives false instead of throwing, so it ends in the same plain reason.
    // Links are followed: one that leads to a regular file passes.
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("it is not a file");
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("it cannot be opened");
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw std::runtime_error("it cannot be read");
    std::string_view base64 = text;
    if (base64.starts_with(kByteOrderMark)) base64.remove_prefix(kByteOrderMark.size());

    record_json::Document json(Encryption::DecryptString(base64));
    const record_json::Node root = json.Root();
    // Read leaves a missing member at its default, so without this check a text such as {} would
    // load as an empty store.
    if (!root.Find("keys") || !root.Find("values")) {
      throw std::runtime_error("it does not hold the keys and values of a save");
    }
    Document document;
    record_json::Read(root, document);
    // Pairs the two lists up: 3 keys with 2 values give 2 entries, and a repeated key throws,
    // which refuses the whole file.
    document.OnAfterDeserialize();
    return std::move(document.ToDictionary());
  } catch (const std::exception& error) {
    // File, decryption, JSON and pairing errors all leave here as one type, which is what
    // LoadFailure and SetAsideUnreadableSave catch.
    throw SaveFileError(file, error.what());
  }
}

// Only a definite "not found" counts as absent. A dangling link or a failed query (no permission
// for the folder, say) counts as present, so Load reports an error instead of starting an empty
// store that a later save would write over the file.
bool FileExists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

// The base is initialised before file_, so the message is built while the parameter still holds
// the path.
SaveFileError::SaveFileError(std::filesystem::path file, const std::string& reason)
    : std::runtime_error("the save file " + file.string() + " cannot be loaded: " + reason),
      file_(std::move(file)) {}

// ---- the store

SaveData::SaveDataBase::SaveDataBase(std::string path, std::string fileName)
    : path(std::move(path)), fileName(std::move(fileName)) {
  // If this throws, construction fails and Savedatabase() never assigns its pointer, so the next
  // call tries the load again.
  Load();
}

void SaveData::SaveDataBase::CheckKey(std::string_view key) {
  if (key.empty()) throw std::invalid_argument("invalid key!!");
}

// SetInt and SetFloat come through here for the key check and the count. The count moves even when
// the new text equals the old.
void SaveData::SaveDataBase::SetString(const std::string& key, const std::string& value) {
  CheckKey(key);
  saveDictionary.Set(key, value);
  ++changes;
}

std::string SaveData::SaveDataBase::GetString(std::string_view key, std::string _default) const {
  CheckKey(key);
  const std::string* value = saveDictionary.Find(key);
  return value == nullptr ? std::move(_default) : *value;
}

void SaveData::SaveDataBase::SetInt(const std::string& key, int value) {
  SetString(key, value_text::FormatInt(value));
}

int SaveData::SaveDataBase::GetInt(std::string_view key, int _default) const {
  CheckKey(key);
  const std::string* value = saveDictionary.Find(key);
  return value == nullptr ? _default : value_text::ParseInt(*value);
}

void SaveData::SaveDataBase::SetFloat(const std::string& key, float value) {
  SetString(key, value_text::FormatFloat(value));
}

float SaveData::SaveDataBase::GetFloat(std::string_view key, float _default) const {
  CheckKey(key);
  const std::string* value = saveDictionary.Find(key);
  return value == nullptr ? _default : value_text::ParseFloat(*value);
}

std::optional<std::string> SaveData::SaveDataBase::GetJsonString(const std::string& key) const {
  CheckKey(key);
  const std::string* value = saveDictionary.Find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

bool SaveData::SaveDataBase::ContainsKey(const std::string& _key) const {
  return saveDictionary.ContainsKey(_key);
}

std::vector<std::string> SaveData::SaveDataBase::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(saveDictionary.Count());
  for (const auto& entry : saveDictionary.Entries())
    keys.push_back(entry.first);
  return keys;
}

void SaveData::SaveDataBase::Remove(const std::string& key) {
  CheckKey(key);
  saveDictionary.Remove(key);
  ++changes;
}

void SaveData::SaveDataBase::Clear() {
  saveDictionary.Clear();
  ++changes;
}

// Writes at once, whatever batch is open; waiting for a background write is left to the caller.
void SaveData::SaveDataBase::Save() {
  engine::WriteFileAtomically(File(), FileBytes());
}

std::string SaveData::SaveDataBase::FileBytes() const {
  std::string bytes(kByteOrderMark);
  bytes += BackupSave();
  bytes += '\n';
  return bytes;
}

void SaveData::SaveDataBase::Load() {
  const std::filesystem::path file = path + fileName;
  // Counted before the read, so a load that throws moves the count too. The dictionary is assigned
  // only once ReadSaveFile has returned.
  ++changes;
  if (!FileExists(file)) {
    saveDictionary = Dictionary();
    return;
  }
  saveDictionary = ReadSaveFile(file);
}

std::string SaveData::SaveDataBase::BackupSave() const {
  return Encryption::EncryptString(DocumentText(saveDictionary));
}

void SaveData::SaveDataBase::Buckup_Load(const std::string& b_path) {
  if (!FileExists(b_path)) return;
  // Refused unread: a backup is the text of one save, well under a megabyte.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(b_path, ec);
  // On failure file_size returns the largest value of its type, so ec is tested first; such a path
  // goes on to ReadSaveFile, which gives the proper reason. A file of exactly 16,777,216 bytes is
  // still accepted.
  if (!ec && size > kMaxBackupBytes) {
    throw SaveFileError(b_path, "it is " + std::to_string(size) + " bytes long, far longer than any backup");
  }
  saveDictionary = ReadSaveFile(b_path);
  ++changes;
}

void SaveData::SaveDataBase::Set_Path(const std::string& s_path) {
  path = s_path + "/";
}

// ---- the facade

std::string SaveData::SaveFileName() {
  return std::string(kCompanyName) + "." + kProductName + ".savedata.json";
}

SaveData::SaveDataBase& SaveData::Savedatabase() {
  // Throws a copy, so the rejection stays in force for later calls.
  if (rejected) throw *rejected;
  if (!savedatabase) {
    // A store may have been dropped while its last write was under way; loading before that write
    // ends could read the older file.
    FinishWriting();
    const std::string folder = PersistentDataFolder().string() + "/";
    savedatabase = std::make_unique<SaveDataBase>(folder, SaveFileName());
  }
  return *savedatabase;
}

void SaveData::SetString(const std::string& key, const std::string& value) {
  Savedatabase().SetString(key, value);
}
std::string SaveData::GetString(std::string_view key, std::string _default) {
  return Savedatabase().GetString(key, std::move(_default));
}
void SaveData::SetInt(const std::string& key, int value) {
  Savedatabase().SetInt(key, value);
}
int SaveData::GetInt(std::string_view key, int _default) {
  return Savedatabase().GetInt(key, _default);
}
void SaveData::SetFloat(const std::string& key, float value) {
  Savedatabase().SetFloat(key, value);
}
float SaveData::GetFloat(std::string_view key, float _default) {
  return Savedatabase().GetFloat(key, _default);
}
bool SaveData::ContainsKey(const std::string& _key) {
  return Savedatabase().ContainsKey(_key);
}
std::vector<std::string> SaveData::Keys() {
  return Savedatabase().Keys();
}
void SaveData::Remove(const std::string& key) {
  Savedatabase().Remove(key);
}
void SaveData::Clear() {
  Savedatabase().Clear();
}
void SaveData::Save() {
  SaveDataBase& store = Savedatabase();
  if (batchDepth > 0) {
    // The bytes are taken now, not when the batch ends, and replace those of an earlier save in
    // the batch.
    batched = BatchedWrite{store.File(), store.FileBytes()};
    return;
  }
  // Otherwise an older background write could finish after this one and leave the older state in
  // the file.
  FinishWriting();
  store.Save();
  // What the file now holds is never put back by an open change.
  if (openChanges && openChanges->store == &store) openChanges->since = store.saveDictionary;
}

SaveData::Change::Change() {
  const SaveDataBase* store = nullptr;
  try {
    store = &Savedatabase();
  } catch (const SaveFileError&) {
    // group_ stays 0, which turns Undo and Leave into no-ops. Real groups start at 1, since
    // changeGroups is raised before it is used.
    return;  // no store to change: every operation of the action throws the same error
  }
  // A group left by a store dropped or loaded again meanwhile is not this store's.
  if (!openChanges || openChanges->store != store)
    openChanges = OpenChanges{++changeGroups, store, store->saveDictionary, 0, 0};
  ++openChanges->open;
  group_ = openChanges->group;
  // Commit compares this with the group's current number. With A and B open at 0, a failed write
  // in A raises it to 1, and B then finds 1 against its own 0 and gives up.
  undos_ = openChanges->undos;
}

SaveData::Change::~Change() {
  // Does nothing after Commit, which has set group_ to 0 on each of its paths.
  Undo();
}

bool SaveData::Change::Commit() {
  if (group_ != 0 && openChanges && openChanges->group == group_ && openChanges->undos != undos_) {
    // What it set since is taken back too: the store stays as the file has it.
    engine::Log::Error("save skipped: the change was undone with another that could not be saved");
    Undo();
    return false;
  }
  try {
    Save();
    // Comes after Save, which moves the shared snapshot on for the changes still open; leaving
    // first could drop the group before the write has succeeded.
    Leave();
    saveFailing = false;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("save failed, the change is undone: ") + e.what());
  }
  saveFailing = true;
  Undo();
  return false;
}

void SaveData::Change::Undo() {
  if (group_ == 0) return;
  // The store is compared as well, so a snapshot is never put into a store other than the one it
  // was taken from.
  if (openChanges && openChanges->group == group_ && savedatabase.get() == openChanges->store) {
    // Copied, not moved: other open changes of the group may need the snapshot again.
    savedatabase->saveDictionary = openChanges->since;
    ++openChanges->undos;
    ++changes;
  }
  Leave();
}

void SaveData::Change::Leave() {
  if (group_ == 0) return;
  // The group is compared so that a change left over from a dropped group does not lower the count
  // of a newer one.
  if (openChanges && openChanges->group == group_ && --openChanges->open == 0) openChanges.reset();
  group_ = 0;
}

const char* SaveData::FirstUnreadableOwnedList() {
  for (const char* key : save_keys::owned_lists) {
    try {
      // Called only to see whether it throws; an absent key yields the empty default and passes.
      GetList<int>(key, {});
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string(key) + " is no list of counts: " + e.what());
      return key;
    }
  }
  return nullptr;
}

bool SaveData::TrySave() {
  try {
    Save();
    saveFailing = false;
    return true;
  } catch (const std::exception& e) {
    if (!saveFailing) engine::Log::Error(std::string("save failed, to be tried again: ") + e.what());
  }
  saveFailing = true;
  return false;
}

void SaveData::FinishWriting() {
  if (!writing.valid()) return;
  try {
    // get() rethrows what the writing thread threw and leaves the future invalid, so the next call
    // returns at once.
    writing.get();
    saveFailing = false;
  } catch (const std::exception& e) {
    // Written on its own (a line the fairy says): of a run of failures only the first is logged.
    if (!saveFailing) engine::Log::Error(std::string("save failed: ") + e.what());
    saveFailing = true;
  }
}

SaveData::SaveBatch::SaveBatch() {
  ++batchDepth;
}

SaveData::SaveBatch::~SaveBatch() {
  if (!open_) return;
  try {
    // An exception leaving a destructor would end the program, so it is caught and logged here.
    Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("save failed: ") + e.what());
  }
}

std::optional<SaveData::BatchedWrite> SaveData::SaveBatch::Close() {
  if (!open_) return std::nullopt;
  // Cleared before any writing, so when the write in Commit throws, the destructor does not try it
  // again.
  open_ = false;
  // With two nested batches the inner one lowers the depth from 2 to 1 and leaves the pending
  // bytes alone; the outer one reaches 0 and takes them, leaving none for a later batch.
  if (--batchDepth > 0) return std::nullopt;
  return std::exchange(batched, std::nullopt);
}

void SaveData::SaveBatch::Commit() {
  if (const auto write = Close()) {
    FinishWriting();
    engine::WriteFileAtomically(write->file, write->bytes);
  }
}

void SaveData::SaveBatch::CommitInBackground() {
  if (auto write = Close()) {
    // Keeps the writes in order and logs an earlier failure, which would be lost if the old future
    // were simply replaced.
    FinishWriting();
    try {
      writing = std::async(std::launch::async,
                           [w = std::move(*write)] { engine::WriteFileAtomically(w.file, w.bytes); });
    } catch (const std::system_error&) {
      engine::WriteFileAtomically(write->file, write->bytes);  // no thread to be had: written here
    }
  }
}
std::string SaveData::BackupSave() {
  return Savedatabase().BackupSave();
}
void SaveData::Buckup_Load(const std::string& b_path) {
  FinishWriting();
  Savedatabase().Buckup_Load(b_path);
}
void SaveData::Set_Path(const std::string& s_path) {
  FinishWriting();
  Savedatabase().Set_Path(s_path);
}

void SaveData::SaveOnQuit() {
  FinishWriting();
  // Calls the store's own Save, so an open batch does not hold this write back.
  if (savedatabase) savedatabase->Save();
}

std::optional<SaveFileError> SaveData::LoadFailure() {
  try {
    Savedatabase();
    return std::nullopt;
  } catch (const SaveFileError& error) {
    engine::Log::Warning(error.what());
    return error;
  }
}

std::filesystem::path SaveData::SetAsideUnreadableSave() {
  try {
    Savedatabase();
    return {};
  } catch (const SaveFileError&) {
    // the file is unreadable: move it aside below
  }
  FinishWriting();
  const std::filesystem::path folder = PersistentDataFolder();
  const std::filesystem::path file = folder / SaveFileName();
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = folder / (SaveFileName() + ".unreadable-" + std::to_string(n));
    // Renaming onto an existing file can replace it, so taken names are skipped: with -1 and -2
    // present the file becomes -3.
    if (!FileExists(aside)) break;
  }
  std::filesystem::rename(file, aside);
  engine::Log::Info("moved the unreadable save file to " + aside.string());
  // Only after the rename: if that throws, a rejection stays in force. Left set, it would make the
  // next line throw instead of creating the empty store.
  rejected.reset();
  Savedatabase();
  return aside;
}

void SaveData::RejectLoadedSave(const std::string& reason) {
  FinishWriting();
  rejected.emplace(PersistentDataFolder() / SaveFileName(), reason);
  savedatabase.reset();
  openChanges.reset();
  // Without this an open batch would still write the rejected contents over the file when it ends.
  batched.reset();
  ++changes;
}

void SaveData::Unload() {
  FinishWriting();
  saveFailing = false;
  savedatabase.reset();
  openChanges.reset();
  rejected.reset();
  batched.reset();
  // The count moves on and is never reset, so a reader cannot take values of the dropped store for
  // current ones. batchDepth is left alone, because batches still open lower it themselves.
  ++changes;
}
