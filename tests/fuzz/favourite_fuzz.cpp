// A favourite room layout from a hand-edited save or an imported backup, loaded in the room editor: its
// tile's picture on the favourites panel, the layout replacing the room, the use counts, and the room saved
// again, with the desktop renderer drawing each step.
//
// Input: lines as the save store holds them: "interior_name_list1", "interior1_0", "interior1_1",
// "kabegami1" and "interior_use_number"; what follows the fifth line is the favourite's picture file. A
// missing line leaves its key out of the save.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "care/moyougae_start.h"
#include "care/room_screenshot.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine* game = fuzz::DesktopEngine();
  if (game == nullptr) return 0;
  fuzz::Reset();

  const std::vector<std::string> lines = fuzz::Lines(data, size, 6);
  SaveData::SetInt(save_keys::moyougaestart, 1);
  std::vector<int> owned(40, 2);
  SaveData::SetList(save_keys::interior_number, owned);
  SaveData::SetList<std::string>(save_keys::interior_name_list(0), {"isu"});
  SaveData::SetList<float>(save_keys::interior(0, 0), {0, -2, 0, 1, 1, 1, 1, -150, 0, 0, 0, 0});
  const std::string keys[] = {save_keys::interior_name_list(1), save_keys::interior(1, 0),
                              save_keys::interior(1, 1), save_keys::kabegami(1),
                              save_keys::interior_use_number};
  for (size_t i = 0; i < 5 && i < lines.size(); ++i)
    SaveData::SetString(keys[i], lines[i]);
  if (lines.size() == 6) {
    std::ofstream picture(room_screenshot::Path(1), std::ios::binary);
    picture << lines[5];
  }

  game->LoadSceneNow("MoyougaeScene");
  game->Frame(1.f / 60);
  engine::GameObject* script = engine::GameObject::Find("startscript");
  MoyougaeStart* editor = script ? script->GetComponent<MoyougaeStart>() : nullptr;
  if (editor == nullptr) return 0;
  // The panel's buttons call these; a handler that throws ends there, as the engine's button entry does.
  engine::Guard("Read_Fav", [&] { editor->Read_Fav(); });
  game->Frame(1.f / 60);
  editor->fav_id = 1;
  engine::Guard("Attach_Fav", [&] { editor->Attach_Fav(); });
  game->Frame(1.f / 60);
  engine::Guard("Save_Interior", [&] { editor->Save_Interior(0); });
  for (int frame = 0; frame < 3; ++frame)
    game->Frame(1.f / 60);
  return 0;
}
