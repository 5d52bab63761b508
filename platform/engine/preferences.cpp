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

PrefsState& P() {
  static PrefsState s;
  return s;
}

nlohmann::json& Data() {
  PrefsState& s = P();
  std::filesystem::path file = Preferences::File();
  if (s.data && s.file == file) return *s.data;
  s.file = file;
  s.data = nlohmann::json::object();
  std::ifstream in(file, std::ios::binary);
  if (!in) return *s.data;
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    auto j = nlohmann::json::parse(buf.str());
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

bool Write() {
  PrefsState& s = P();
  try {
    WriteFileAtomically(s.file, s.data->dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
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

int Preferences::GetInt(std::string_view key, int def) {
  auto& d = Data();
  auto it = d.find(key);
  if (it == d.end() || !it->is_number_integer()) return def;
  return it->get<int>();
}

bool Preferences::SetInt(std::string_view key, int value) {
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
  P().data.reset();
}

}  // namespace engine
