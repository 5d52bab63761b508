// A hand-edited or damaged placement record on its way through the home scene's rebuild of the worn
// accessories and the room, and one frame of the desktop renderer drawing what was built.
//
// Input: lines as the save store holds them. Lines 1 and 2 are the records "accessory0_0" and
// "accessory0_1" of the fairy's two worn ribbons, lines 3 and 4 the records "interior0_0" and
// "interior0_1" of a chair and a desk in the room; line 5, when present, names the ribbons' body parts,
// comma-separated. A missing line leaves its key out of the save.
#include <string>
#include <vector>

#include "home/scenes.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine* game = fuzz::DesktopEngine();
  if (game == nullptr) return 0;
  static const bool registered = (home_scenes::Register(), true);
  (void)registered;
  fuzz::Reset();

  const std::vector<std::string> lines = fuzz::Lines(data, size, 5);
  // A hatched first-stage fairy whose daily rewards are taken, so the home scene opens on it quietly.
  Character fairy;
  fairy.name = "ぷに";
  fairy.species = "ぴよぴよたまご";
  fairy.now_species = "ぴよたま";
  fairy.fairy_growth = 1;
  fairy.accessory_name_list = {"ribon_aka", "ribon_ao"};
  fairy.accessory_parent_list = {"head", "kyara"};
  if (lines.size() >= 5) {
    fairy.accessory_parent_list.clear();
    std::string_view parts = lines[4];
    while (true) {
      size_t comma = parts.find(',');
      fairy.accessory_parent_list.emplace_back(parts.substr(0, comma));
      if (comma == std::string_view::npos) break;
      parts.remove_prefix(comma + 1);
    }
  }
  SaveData::SetInt(save_keys::start, 1);
  SaveData::SetInt(save_keys::current_id, 0);
  SaveData::SetClass(save_keys::fairy(0), fairy);
  SaveData::SetInt(save_keys::reward_time, 99991231);
  SaveData::SetInt(save_keys::specialget_count, 2);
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
