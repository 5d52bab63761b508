// The save document of an edited save or an imported backup: the input is the decrypted JSON, encrypted
// here as the game writes it, so that every run reaches the reader behind the cipher. The store loads it,
// every value is read as each type the game asks for, the start-up scene routes on it and pads the
// ownership lists (and the scene it routes to starts), and the store is written back.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/character.h"
#include "model/encryption.h"
#include "model/save_data.h"
#include "model/words.h"
#include "platform/engine/application.h"
#include "scenekit/scene_names.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

template <class Read>
void Try(Read read) {
  try {
    read();
  } catch (const std::exception&) {
    // a value of another type: the game's readers say so the same way
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine& game = fuzz::HeadlessEngine();
  fuzz::Reset();

  const std::string_view document(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream file(engine::Application::DataFolder() / SaveData::SaveFileName(), std::ios::binary);
    file << Encryption::EncryptString(document);
  }
  try {
    SaveData::Savedatabase();
  } catch (const SaveFileError&) {
    return 0;  // refused whole, the file kept: nothing more to read
  }
  for (const std::string& key : SaveData::Keys()) {
    Try([&] { SaveData::GetInt(key, 0); });
    Try([&] { SaveData::GetFloat(key, 0); });
    Try([&] { SaveData::GetString(key, ""); });
    Try([&] { SaveData::GetList<int>(key, {}); });
    Try([&] { SaveData::GetList<float>(key, {}); });
    Try([&] { SaveData::GetList<std::string>(key, {}); });
    Try([&] { SaveData::GetClass(key, Character()); });
    Try([&] { SaveData::GetClass(key, Words()); });
  }
  game.LoadSceneNow(scene_names::kBootScene);
  for (int frame = 0; frame < 3; ++frame)
    game.Frame(1.f / 60);
  Try([] { SaveData::Save(); });
  return 0;
}
