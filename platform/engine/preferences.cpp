/*
 * Keeps preferences as one JSON object in prefs.json, with a copy in memory shared by the whole
 * process. Data() loads the file on first use, and the getters then read from memory. Each change
 * is made in memory first and then saved by rewriting the whole file, and the returned bool tells
 * whether that worked. There is no lock around the shared state.
 */
#include "platform/engine/preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"

namespace engine {

namespace {
struct PrefsState {
  std::optional<nlohmann::json> data;
  std::filesystem::path file;
  bool failing = false;  // the last write failed
};

// A local static is built on first use, so it is ready even when called while other statics are
// being set up.
PrefsState& P() {
  static PrefsState s;
  return s;
}

nlohmann::json& Data() {
  PrefsState& s = P();
  std::filesystem::path file = Preferences::File();
  // The path is compared on each call, so a change of data folder loads the other file instead of
  // writing the old values there.
  if (s.data && s.file == file) return *s.data;
  s.file = file;
  // Set before reading, so a missing or unreadable file leaves an empty object and the getters
  // return their defaults.
  s.data = nlohmann::json::object();
  std::ifstream in(file, std::ios::binary);
  if (!in) return *s.data;
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    // The preferences are a flat object. Values nested deeper than any the game writes are left out as
    // they are read: writing the file back recurses through every level it holds.
    constexpr int kDeepest = 32;
    bool leftOut = false;
    auto j = nlohmann::json::parse(buf.str(),
                                   [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                                     // The outermost object starts at depth 0, so levels 0 to 31
                                     // stay, 32 in all. Returning false for a start drops that
                                     // object or array with all it holds.
                                     if (depth < kDeepest) return true;
                                     if (event != nlohmann::json::parse_event_t::object_start &&
                                         event != nlohmann::json::parse_event_t::array_start)
                                       return true;
                                     leftOut = true;
                                     return false;
                                   });
    if (leftOut) Log::Warning("prefs.json: values nested deeper than 32 levels left out");
    if (j.is_object()) {
      s.data = std::move(j);
    } else {
      Log::Warning("prefs.json is not an object; starting empty");
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("prefs.json unreadable, starting empty: ") + e.what());
  }
  return *s.data;
}

// Data() must have run first, since this reads the loaded values and their path. Invalid UTF-8 is
// written as replacement characters instead of throwing.
bool Write() {
  PrefsState& s = P();
  try {
    WriteFileAtomically(s.file, s.data->dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    // Ends a run of failures, so the next one is logged again.
    s.failing = false;
    return true;
  } catch (const std::exception& e) {
    // A full disk fails every write the reminders make: one line says so.
    if (!s.failing) Log::Error(std::string("prefs.json not written: ") + e.what());
  }
  s.failing = true;
  return false;
}
}  // namespace

// A stored value of another type gives the default too, such as 3.5 or "3".
int Preferences::GetInt(std::string_view key, int def) {
  auto& d = Data();
  auto it = d.find(key);
  if (it == d.end() || !it->is_number_integer()) return def;
  return it->get<int>();
}

bool Preferences::SetInt(std::string_view key, int value) {
  // The value stays in memory even if the write fails: the getters return it, and the next write
  // that works saves it.
  Data()[std::string(key)] = value;
  return Write();
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
  auto& d = Data();
  auto it = d.find(key);
  if (it == d.end() || !it->is_string()) return std::string(def);
  return it->get<std::string>();
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  Data()[std::string(key)] = std::string(value);
  return Write();
}

bool Preferences::HasKey(std::string_view key) {
  return Data().contains(key);
}

bool Preferences::DeleteKey(std::string_view key) {
  auto& d = Data();
  auto it = d.find(key);
  // Nothing to erase, so nothing is written. After a failed write the file may still hold the key,
  // so the result is false until a write works.
  if (it == d.end()) return !P().failing;
  d.erase(it);
  return Write();
}

bool Preferences::DeleteAll() {
  Data() = nlohmann::json::object();
  return Write();
}

std::filesystem::path Preferences::File() {
  return Application::DataFolder() / "prefs.json";
}

void Preferences::Reload() {
  // The next call reads the file again. Changes whose write failed are lost with the copy in
  // memory.
  P().data.reset();
}

}  // namespace engine
