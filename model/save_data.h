#pragma once

// The save store: the whole game state as one dictionary from text keys to text values, kept in memory by
// one store per process and written to the encrypted save file on request.
//
//   int coin = SaveData::GetInt("coin", 0);
//   SaveData::SetInt("coin", coin + 10);
//   std::vector<int> owned = SaveData::GetList<int>("gohan_number", {});
//   owned.push_back(0);
//   SaveData::SetList("gohan_number", owned);
//   SaveData::Save();
//
// Values are held as text: ints as "1000", floats in the general form with at most 7 significant digits
// ("0.3333333", "1E-05"), lists as {"target":[...]}, records (BH_RECORD_FIELDS) as their JSON object.
// Reads of lists and records give fresh values; changes reach the store only when set again, and the file
// only on Save().

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ordered_dictionary.h"
#include "model/record_json.h"

// A save or backup file that exists but cannot be read, decrypted or parsed.
class SaveFileError : public std::runtime_error {
 public:
  SaveFileError(std::filesystem::path file, const std::string& reason);
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

class SaveData {
 public:
  SaveData() = delete;

  // Serialization<T>: a list in the store, {"target":[...]}. Serialization<TKey, TValue>: the save file's
  // document {"keys":[...],"values":[...]}.
  template <class T, class TValue = void>
  class Serialization;

  class SaveDataBase;

  // The live store; the first call creates the store, which loads the save file. Throws SaveFileError when
  // the file exists but cannot be loaded: no store is kept then, the file stays as it was and the next call
  // tries again.
  static SaveDataBase& Savedatabase();

  // Every operation below works on the live store. Keyed operations throw std::invalid_argument
  // ("invalid key!!") for an empty key and change nothing then.
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(std::string_view key, std::string _default);
  static void SetInt(const std::string& key, int value);
  // _default when the key is absent, 0 when its text is not an int.
  static int GetInt(std::string_view key, int _default);
  static void SetFloat(const std::string& key, float value);
  // _default when the key is absent, 0 when its text is not a number.
  static float GetFloat(std::string_view key, float _default);
  // T is int, float or std::string.
  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& list);
  // A new list from the stored JSON, or _default itself when the key is absent (so the caller can fill it and
  // set it). Throws the JSON library's error when the stored text is not a list.
  template <class T>
  static std::vector<T> GetList(const std::string& key, std::vector<T> _default);
  // T declares its fields with BH_RECORD_FIELDS.
  template <class T>
  static void SetClass(const std::string& key, const T& record);
  // A new record (constructor defaults, then what the JSON holds), or _default itself when the key is absent.
  template <class T>
  static T GetClass(const std::string& key, T _default);
  // No key check: an empty key is simply absent.
  static bool ContainsKey(const std::string& _key);
  // The keys in the order of their first insertion.
  static std::vector<std::string> Keys();
  static void Remove(const std::string& key);
  static void Clear();
  // Writes the whole store to the save file atomically; throws std::system_error when that fails, and the
  // old file then stays intact. Inside a SaveBatch it only marks the store for the batch's one write.
  static void Save();

  // A player's action on the store that reaches the file whole or not at all:
  //
  //   SaveData::Change change;
  //   SaveData::SetInt("coin", coin - price);
  //   SaveData::SetList("gohan_number", owned);
  //   if (!change.Commit()) return ShowNotSaved();
  //
  // Commit saves; when the write fails, every key is put back as it was when the change began, the
  // failure is logged and Commit returns false. A change that ends without Commit (a step threw, the
  // action gave up) puts the store back as well. Inside a SaveBatch, Commit only marks the batch's write.
  //
  // A change begun while another is open (one that waits for the end of the frame) joins it: what is put
  // back is the store as it was when the first of them began, moved on by every write since that reached
  // the file. So nothing a write put in the file is ever taken back, and a change whose keys were taken
  // back with another's failure says so: its Commit returns false and writes nothing.
  class Change {
   public:
    Change();
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    // Saves; true when the file holds the change.
    bool Commit();

   private:
    // Puts the store back for every open change (ours included) and ends this one.
    void Undo();
    // Ends this change; the last open one ends their group.
    void Leave();
    std::uint64_t group_ = 0;  // the group of open changes this one joined; 0 without a store
    std::uint64_t undos_ = 0;  // the group's undos when this one joined
  };

  // The first of the ownership lists (save_keys::owned_lists) that the store holds as something other than
  // a list of whole numbers, or nullptr: a file with one is not taken in.
  static const char* FirstUnreadableOwnedList();

  // For writes the game makes on its own (a timer, a stamp): saves and returns true, or logs the failure
  // and returns false, the store keeping its changes for the next save. Of a run of failed writes only the
  // first is logged.
  static bool TrySave();

  // A save asked for inside a batch: the file's bytes as they were then.
  struct BatchedWrite {
    std::string file, bytes;
  };

  // Gathers the saves asked for while it lives into one write, for set-up code that saves after every step
  // (a scene's Start): the file ends as the last of those saves would leave it (changes made after it wait
  // for the next save, as without a batch), and is written and synced once instead of once a step. Batches
  // nest; the outermost one writes. A batch that ends without Commit (a step threw) still writes what was
  // saved, and logs a failed write instead of throwing.
  class SaveBatch {
   public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // Ends the batch: writes the store if a save was asked for in it; throws as Save() does.
    void Commit();
    // Ends the batch as Commit does, but the file is written and synced on another thread while the game
    // goes on. Every later operation that reaches the file (a save, a load, a new path, the quit path)
    // waits for that write first, so the file always ends as the last save left it; a write that failed is
    // logged when it is waited for (and the next save writes the whole store again).
    void CommitInBackground();

   private:
    // The write the batch owes, if it is the outermost one and a save was asked for; ends the batch.
    std::optional<BatchedWrite> Close();
    bool open_ = true;
  };
  // The encrypted text of the whole store, as Save() writes it between byte-order mark and line feed.
  static std::string BackupSave();
  // Replaces the whole store by the backup file at b_path; nothing happens when there is no file there.
  // Throws SaveFileError when it cannot be loaded, or is far longer than any backup (refused unread), and
  // the store then keeps its contents. Nothing is saved.
  static void Buckup_Load(const std::string& b_path);
  // Later saves of this process go to s_path + "/" + the save file's name.
  static void Set_Path(const std::string& s_path);

  // The last step of the quit path, in place of a save at static destruction: saves the live store if there
  // is one. It never creates the store, so a save file that could not be loaded stays untouched. Throws as
  // Save() does.
  static void SaveOnQuit();

  // For the start-up scene. Creates the store if needed and returns the error when the save file exists but
  // cannot be loaded (SaveFileError::File() names it); nothing when the store is live.
  static std::optional<SaveFileError> LoadFailure();
  // For the start-up scene: the loaded save file holds a value the game cannot read (a list key holding no
  // list). The live store is dropped without saving, and from then on the file counts as unreadable: every
  // operation throws SaveFileError(file, reason) until SetAsideUnreadableSave or Unload.
  static void RejectLoadedSave(const std::string& reason);
  // After the player confirmed: moves the unreadable save file to the first free name
  // "<save file>.unreadable-N" in its folder and starts an empty store. Returns the new name, or an empty
  // path when the store is already live. Throws std::system_error when the file cannot be moved.
  static std::filesystem::path SetAsideUnreadableSave();

  // Drops the live store (or a rejection) without saving; the next operation loads the save file again
  // (tests, a new game run within one process).
  static void Unload();

  // The save file's name: company + "." + product + ".savedata.json".
  static std::string SaveFileName();

  // A count that moves on with every change to what the store holds, made through its operations: a set,
  // a removal, a clear, a load, the store dropped or rejected. A reader that asks for the same keys every
  // frame may keep what it read while the count stays.
  static std::uint64_t Changes() { return changes; }

 private:
  static std::unique_ptr<SaveDataBase> savedatabase;
  static std::optional<SaveFileError> rejected;
  static int batchDepth;  // open SaveBatch objects
  static std::optional<BatchedWrite> batched;
  static std::future<void> writing;  // a batch's write on another thread
  static std::uint64_t changes;      // see Changes()
  static bool saveFailing;           // the last write asked for by TrySave or a Change failed
  // The open changes: the store they began on, what an undo puts back, how many are open and how often
  // their keys were put back.
  struct OpenChanges {
    std::uint64_t group = 0;
    const SaveDataBase* store = nullptr;
    OrderedDictionary<std::string, std::string> since;
    int open = 0;
    std::uint64_t undos = 0;
  };
  static std::optional<OpenChanges> openChanges;
  static std::uint64_t changeGroups;  // groups begun in this process
  // Waits for the write on another thread, if there is one, and logs its failure.
  static void FinishWriting();
};

template <class T>
class SaveData::Serialization<T, void> {
 public:
  std::vector<T> target;

  Serialization() = default;
  explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
  std::vector<T>& ToList() { return target; }

  BH_RECORD_FIELDS(target)
};

template <class TKey, class TValue>
class SaveData::Serialization {
 public:
  std::vector<TKey> keys;
  std::vector<TValue> values;

  Serialization() = default;
  explicit Serialization(OrderedDictionary<TKey, TValue> dictionary) : target(std::move(dictionary)) {}
  OrderedDictionary<TKey, TValue>& ToDictionary() { return target; }

  // keys and values := the dictionary's entries in its order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    keys.reserve(target.Count());
    values.reserve(target.Count());
    for (const auto& [key, value] : target.Entries()) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // The dictionary := the first min(keys, values) pairs in order. Throws std::invalid_argument on a repeated
  // key.
  void OnAfterDeserialize() {
    const size_t count = std::min(keys.size(), values.size());
    target = OrderedDictionary<TKey, TValue>(count);
    for (size_t i = 0; i < count; ++i)
      target.Add(keys[i], values[i]);
  }

  BH_RECORD_FIELDS(keys, values)

 private:
  OrderedDictionary<TKey, TValue> target;
};

class SaveData::SaveDataBase {
 public:
  using Dictionary = OrderedDictionary<std::string, std::string>;

  // Sets the folder (ending in "/") and file name and loads the file: an empty store when there is none.
  // Throws SaveFileError when the file exists but cannot be loaded.
  SaveDataBase(std::string path, std::string fileName);

  std::string path;
  std::string fileName;
  Dictionary saveDictionary;

  void SetString(const std::string& key, const std::string& value);
  std::string GetString(std::string_view key, std::string _default) const;
  void SetInt(const std::string& key, int value);
  int GetInt(std::string_view key, int _default) const;
  void SetFloat(const std::string& key, float value);
  float GetFloat(std::string_view key, float _default) const;
  template <class T>
  void SetList(const std::string& key, const std::vector<T>& list) {
    SetClass(key, Serialization<T>(list));
  }
  template <class T>
  std::vector<T> GetList(const std::string& key, std::vector<T> _default) const {
    std::optional<std::string> text = GetJsonString(key);
    if (!text) return _default;
    return record_json::Parse<Serialization<T>>(*text).target;
  }
  template <class T>
  void SetClass(const std::string& key, const T& record) {
    CheckKey(key);
    saveDictionary.Set(key, record_json::Dump(record));
    ++changes;
  }
  template <class T>
  T GetClass(const std::string& key, T _default) const {
    std::optional<std::string> text = GetJsonString(key);
    if (!text) return _default;
    return record_json::Parse<T>(*text);
  }
  // The stored text, or nothing when the key is absent.
  std::optional<std::string> GetJsonString(const std::string& key) const;
  bool ContainsKey(const std::string& _key) const;
  std::vector<std::string> Keys() const;
  void Remove(const std::string& key);
  void Clear();

  void Save();
  // What Save() writes, and where.
  std::string FileBytes() const;
  std::string File() const { return path + fileName; }
  void Load();
  std::string BackupSave() const;
  void Buckup_Load(const std::string& b_path);
  void Set_Path(const std::string& s_path);

 private:
  static void CheckKey(std::string_view key);
};

template <class T>
void SaveData::SetList(const std::string& key, const std::vector<T>& list) {
  Savedatabase().SetList(key, list);
}

template <class T>
std::vector<T> SaveData::GetList(const std::string& key, std::vector<T> _default) {
  return Savedatabase().GetList(key, std::move(_default));
}

template <class T>
void SaveData::SetClass(const std::string& key, const T& record) {
  Savedatabase().SetClass(key, record);
}

template <class T>
T SaveData::GetClass(const std::string& key, T _default) {
  return Savedatabase().GetClass(key, std::move(_default));
}
