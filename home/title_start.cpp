/*
 * Handles the ways on from the title scene: a new game, the import of a backup and another save
 * folder. New game and import write under a SaveData::Change and load the next scene once its
 * Commit succeeds; a failure is told on the shared alert panel and the title stays. The import is
 * a coroutine that waits for the file dialog, checks the file, clears stored times and requeues
 * the reminders. The folder switch writes the store to the new place first and returns to the old
 * one if that fails. The player's name arrives through a label that input_text fills from the
 * input field.
 */
#include "home/title_start.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/input_field.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/services.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"

namespace {

constexpr char kUnreadableBackup[] =
    "このファイルは読み込めませんでした。\n壊れているか、ほかのゲームのファイルです。";

// The settings every new game starts with; the player's name comes from the title's label.
void WriteNewGameDefaults() {
  SaveData::SetInt(save_keys::coin, 1000);
  SaveData::SetInt(save_keys::seisyouseki, 0);
  SaveData::SetInt(save_keys::hozonko_size, 3);
  SaveData::SetFloat(save_keys::serifu_fre, 5);
  SaveData::SetFloat(save_keys::gohan_push, 1);
  SaveData::SetFloat(save_keys::gokigen_push, 1);
  SaveData::SetFloat(save_keys::tanken_push, 1);
}

// A missing label counts as an empty name, so a new game can start without one.
std::string LabelText(const engine::Text* label) {
  return label ? label->text : std::string();
}

void ShowAlertMessage(engine::GameObject* alert, const std::string& message) {
  if (!alert) return;
  // The panel is shown even if its "message" label is missing; the text is set first so that an
  // old message does not appear.
  if (auto* label = alert->transform().Find("message")) {
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->text = message;
  }
  alert->SetActive(true);
}

}  // namespace

void TitleStart::Start() {
  static constexpr std::pair<const char*, const char*> kTitleFairies[] = {
      {"kurione", "kurione1"}, {"nido", "nido1"}, {"pi", "pi1"},
      {"powan", "powan1"},     {"poni", "poni1"}, {"doran", "doran1"},
  };
  // The names must match the objects the title layout builds; a fairy that is not found is skipped
  // and the others still get their greeting.
  for (const auto& [name, trigger] : kTitleFairies) {
    if (auto* fairy = engine::GameObject::Find(name)) {
      if (auto* animator = fairy->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
    }
  }
}

void TitleStart::Move_Tamago() {
  // Opened before the first write, so the name, the wallpaper and the defaults are committed
  // together.
  SaveData::Change change;
  SaveData::SetString(save_keys::master_name, LabelText(text));
  SaveData::SetString(save_keys::kabegami(0), "haikei1");
  WriteNewGameDefaults();
  if (!change.Commit()) return ShowAlertMessage(alert, scene_rules::kNotSaved);
  engine::SceneManager::LoadScene(scene_names::kTamagoScene);
}

void TitleStart::LoadPath_Display() {
  if (asking_) return;
  asking_ = true;
  StartCoroutine(ImportSequence());
}

engine::Coroutine TitleStart::ImportSequence() {
  engine::CallbackAnswer<services::FileDialogResult> answer;
  services::Current().fileDialogs->PickFile("読み込むセーブデータの選択", "決定", {".json"},
                                            answer.Callback());
  co_await answer;
  // Cleared as soon as the dialog answers, ahead of the early exits below, so a cancelled or
  // refused file can be followed by another try.
  asking_ = false;
  // The reference stays valid to the end because answer is a local of this coroutine.
  const services::FileDialogResult& result = answer.value();
  engine::Log::Info(std::string(result.confirmed ? "True" : "False") + " " + result.path);

  if (!result.confirmed) {
    if (canv_a) canv_a->SetActive(false);
    co_return;
  }
  // The save file's name may stand anywhere in the path, so this is a first filter; whether the
  // content can be read is decided by the load below.
  if (result.path.find(SaveData::SaveFileName()) == std::string::npos) {
    ShowAlertMessage(alert, "選んだファイルはセーブデータではありません。\nファイル名が「" +
                                std::string(SaveData::SaveFileName()) + "」のファイルを選んでください。");
    co_return;
  }
  engine::Log::Info("yomikomi1");
  // The game becomes the file's only once the save file holds it.
  SaveData::Change change;
  try {
    // From here on, leaving without Commit gives up the loaded data, which is what the refusals
    // below rely on.
    SaveData::Buckup_Load(result.path);
  } catch (const SaveFileError& e) {
    engine::Log::Error(std::string("import failed: ") + e.what());
    ShowAlertMessage(alert, kUnreadableBackup);
    co_return;
  }
  engine::Log::Info("yomikomi2");
  // A backup whose ownership lists are no lists would be refused as unreadable by the next start, after it
  // had replaced the game: it is refused now, and the game stays as it was.
  if (const char* key = SaveData::FirstUnreadableOwnedList()) {
    engine::Log::Error("import refused, " + std::string(key) + " is no list");
    ShowAlertMessage(alert, kUnreadableBackup);
    co_return;
  }
  // These times are emptied after the load, which would otherwise bring back the file's values,
  // and before the commit, so that the file's game and the cleared times are saved together.
  for (const char* key : {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                          save_keys::evolution_time, save_keys::tanken_time}) {
    SaveData::SetString(key, "");
  }
  if (!change.Commit()) {
    ShowAlertMessage(alert, scene_rules::kNotSaved);
    co_return;
  }
  // A file without a current id falls back to slot 0, and a slot without a record to a default
  // Character.
  getCharacter = SaveData::GetClass<Character>(save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0)),
                                               Character());
  engine::Log::Info("yomikomi3");
  // The reminders are requeued before the scene change because "startscript" is an object of the
  // title scene.
  if (auto* script = engine::GameObject::Find("startscript")) {
    if (auto* display = script->GetComponent<Set_c>()) display->Reset_Push(getCharacter);
  }
  engine::Log::Info("yomikomi4");
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void TitleStart::Set_Path() {
  std::string folder;
  if (auto* input = engine::GameObject::Find("単語追加")) {
    if (auto* field = input->GetComponent<engine::InputField>()) folder = field->text();
  }
  // Only an existing folder is used: an empty or mistyped path would send the saves somewhere unexpected.
  std::error_code ec;
  // The overload with an error code returns false instead of throwing when the path cannot be
  // examined, so that case gets the same message as a missing folder.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    engine::Log::Warning("save folder not found: \"" + folder + "\"");
    ShowAlertMessage(alert, "そのフォルダは見つかりませんでした。\nあるフォルダの場所を入力してください。");
    return;
  }
  // The saves go there only once the whole store was written there.
  std::string before = SaveData::Savedatabase().path;
  // The old folder is remembered without its closing slash, "/data/saves/" as "/data/saves", for
  // the way back in the catch block.
  if (before.ends_with('/')) before.pop_back();
  // Save writes to the current path, so the path has to change first and be put back if the write
  // throws.
  SaveData::Set_Path(folder);
  try {
    SaveData::Save();
  } catch (const std::exception& e) {
    engine::Log::Error("save folder " + folder + " not used: " + e.what());
    SaveData::Set_Path(before);
    ShowAlertMessage(alert, std::string(scene_rules::kNotSaved) + "。\nほかのフォルダを入力してください。");
    return;
  }
  // Stored after the successful write, so a folder that failed is not remembered.
  engine::Preferences::SetString(pref_keys::save_path, folder);
  if (alert) alert->SetActive(false);
}

void MoveTamagoScene::Move_Tamago() {
  SaveData::Change change;
  SaveData::SetString(save_keys::master_name, text ? text->text : std::string());
  SaveData::SetString(save_keys::kabegami(0), "haikei1");
  auto zeros = [](std::size_t n) { return std::vector<int>(n, 0); };
  const std::size_t foods = Data_Base.Gohan_list().size();
  const std::size_t accessories = Data_Base.Acce_list().size();
  const std::size_t interiors = Data_Base.Interior_list().size();
  const std::size_t wallpapers = Data_Base.Kabegami_list().size();
  // One entry more than the food table has rows: with 10 foods the indexes run from 0 to 10, so an
  // index equal to the table's size is still valid.
  SaveData::SetList(save_keys::gohan_number, zeros(foods + 1));
  SaveData::SetList(save_keys::acce_number, zeros(accessories + 1));
  SaveData::SetList(save_keys::interior_number, zeros(interiors + 1));
  // The extra entries also guarantee that indexes 0 and 1 exist for the next line, even with an
  // empty wallpaper table. With 5 wallpapers the list has 8 entries, the first two set to 1.
  std::vector<int> walls = zeros(wallpapers + 3);
  walls[0] = walls[1] = 1;
  SaveData::SetList(save_keys::kabegami_number, walls);
  SaveData::SetList(save_keys::accessory_use_number, zeros(accessories + 1));
  SaveData::SetList(save_keys::interior_use_number, zeros(interiors + 1));
  SaveData::SetList(save_keys::zukan_list, zeros(Data_Base.Zukan_list().size()));
  WriteNewGameDefaults();
  if (!change.Commit()) {
    ShowAlertMessage(alert, scene_rules::kNotSaved);
    return;
  }
  engine::SceneManager::LoadScene(scene_names::kTamagoScene);
}

void input_text::Start() {
  // The layout hands over objects, and their components are looked up here; until then InputText
  // does nothing.
  if (inputField_o) inputField = inputField_o->GetComponent<engine::InputField>();
  if (text_o) text = text_o->GetComponent<engine::Text>();
}

void input_text::InputText() {
  if (inputField && text) text->text = inputField->text();
}
