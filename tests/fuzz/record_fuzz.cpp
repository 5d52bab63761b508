// A hand-edited or damaged placement record on its way through the home scene's rebuild of the worn
// accessories and the room, and one frame of the desktop renderer drawing what was built.
//
// Input: lines as the save store holds them. Lines 1 and 2 are the records "accessory0_0" and
// "accessory0_1" of the fairy's two worn ribbons, lines 3 and 4 the records "interior0_0" and
// "interior0_1" of a chair and a desk in the room; line 5, when present, names the ribbons' body parts,
// comma-separated. A missing line leaves its key out of the save.
#include <string>
#include <vector>

#include "model/save_data.h"
#include "model/save_keys.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine* game = fuzz::DesktopEngine();
  if (game == nullptr) return 0;
  fuzz::Reset();

  const std::vector<std::string> lines = fuzz::Lines(data, size, 5);
  fuzz::SaveHomeStart([&](Character& fairy) {
    fairy.accessory_name_list = {"ribon_aka", "ribon_ao"};
    fairy.accessory_parent_list = {"head", "kyara"};
    if (lines.size() < 5) return;
    fairy.accessory_parent_list.clear();
    std::string_view parts = lines[4];
    while (true) {
      size_t comma = parts.find(',');
      fairy.accessory_parent_list.emplace_back(parts.substr(0, comma));
      if (comma == std::string_view::npos) break;
      parts.remove_prefix(comma + 1);
    }
  });
  SaveData::SetList<std::string>(save_keys::interior_name_list(0), {"isu", "tukue"});
  const std::string keys[] = {save_keys::accessory(0, 0), save_keys::accessory(0, 1),
                              save_keys::interior(0, 0), save_keys::interior(0, 1)};
  for (size_t i = 0; i < 4 && i < lines.size(); ++i)
    SaveData::SetString(keys[i], lines[i]);

  game->LoadSceneNow("MainScene");
  for (int frame = 0; frame < 3; ++frame)
    game->Frame(1.f / 60);
  return 0;
}
