#include "settings/settei_start.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "game_links.h"
#include "model/data_folder.h"
#include "model/owned_lists.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/input_field.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/services/services.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"
#include "settings/contact_form.h"

namespace {

constexpr char kField[] = "単語追加";
constexpr char kNotValid[] = "\n有効なファイルでは\nありません";
constexpr char kLoaded[] = "\nデータ読み込みに\n成功しました！";
constexpr char kUnreadable[] = "\nこのファイルは\n読み込めませんでした";
constexpr char kImportNotSaved[] = "\n保存できなかったので\n読み込みませんでした";

engine::InputField* Field() {
  engine::GameObject* object = engine::GameObject::Find(kField);
  return object ? object->GetComponent<engine::InputField>() : nullptr;
}

void SetLabel(const char* path, const std::string& text) {
  if (engine::GameObject* object = engine::GameObject::Find(path)) {
    if (auto* label = object->GetComponent<engine::Text>()) label->text = text;
  }
}

void SetAlertText(const std::string& text) {
  SetLabel("alert_t", text);
}

void HideAlert() {
  if (engine::GameObject* alert = engine::GameObject::Find("alert")) alert->SetActive(false);
}

void SetSliderValue(const char* path, float value) {
  if (engine::GameObject* object = engine::GameObject::Find(path)) {
    if (auto* slider = object->GetComponent<engine::Slider>()) slider->SetValue(value);
  }
}

// Steps a quiet-hours key by value from the hour the label shows (the one the reminders plan with): below 0
// wraps to 23, past 23 to 0.
void StepHour(const char* key, const char* label, int value) {
  const long long stepped = static_cast<long long>(Set_c::QuietHour(key)) + value;
  const int v = stepped <= -1 ? 23 : stepped >= 24 ? 0 : static_cast<int>(stepped);
  SaveData::SetInt(key, v);
  SetLabel(label, std::to_string(v));
}

// The how-to pages in their order.
constexpr const char* kPages[] = {"saisyosetumei", "kisekaesetumei", "moyougaesetumei", "camerasetumei"};

constexpr char kNoBrowser[] = "ブラウザをひらけませんでした";

// The file dialog the settings opened last. It is the platform's, not the scene's: it may still be open after
// the player left the scene and came back, and answer when the scene that asked has gone. The dialog holds
// its callback and the callback holds this mark, so the mark lasts until the dialog answers or the platform
// drops it unanswered.
struct DialogMark {
  bool answered = false;
};

std::weak_ptr<DialogMark>& LastDialog() {
  static std::weak_ptr<DialogMark> last;
  return last;
}

// True while a file dialog the settings opened, in this visit or an earlier one, has not answered.
bool DialogOpen() {
  const std::shared_ptr<DialogMark> mark = LastDialog().lock();
  return mark && !mark->answered;
}

}  // namespace

std::function<void(const services::FileDialogResult&)> SetteiStart::DialogCallback(
    std::function<void(const services::FileDialogResult&)> give) {
  auto mark = std::make_shared<DialogMark>();
  LastDialog() = mark;
  return [mark, scene = std::weak_ptr<const bool>(here_),
          give = std::move(give)](const services::FileDialogResult& result) {
    mark->answered = true;
    // The scene that asked has gone (the player left while the dialog was open): nothing of the answer is
    // used, a backup chosen then is not read into a game that is running elsewhere.
    if (scene.expired()) {
      engine::Log::Warning(
          "settings: a file dialog answered after its scene was left, the answer is dropped (" +
          std::string(result.confirmed ? "True" : "False") + " " + result.path + ")");
      return;
    }
    give(result);
  };
}

bool SetteiStart::MayOpenDialog() const {
  if (asking_) return false;
  if (!DialogOpen()) return true;
  engine::Log::Info("settings: a file dialog opened in an earlier visit is still open, no second one opens");
  return false;
}

void SetteiStart::Start() {
  ReadFairy();
}

bool SetteiStart::ReadFairy() {
  const std::string key = save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0));
  getCharacter = Character();
  fairyRead_ = scene_rules::Rebuild("settings: the fairy being raised " + key,
                                    [&] { getCharacter = SaveData::GetClass<Character>(key, Character()); });
  return fairyRead_;
}

// The browser service logs why it could not open the address; the player gets one line.
void SetteiStart::OpenAddress(const std::string& url) {
  if (!services::Current().webBrowser->OpenUrl(url)) Tell(kNoBrowser);
}

void SetteiStart::Tell(const std::string& line) {
  if (!notice) return;
  if (auto* text = notice->GetComponent<engine::Text>()) text->text = line;
  notice->SetActive(true);
}

void SetteiStart::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void SetteiStart::PlanReminders() {
  engine::GameObject* script = engine::GameObject::Find("startscript");
  Set_c* display = script ? script->GetComponent<Set_c>() : nullptr;
  if (!display) {
    engine::Log::Warning("settings: no fairy display to plan the reminders");
    return;
  }
  display->Reset_Push(getCharacter);
}

// ---- names

void SetteiStart::Display_Mname() {
  if (auto* field = Field()) field->SetText(SaveData::GetString(save_keys::master_name, ""));
  SetAlertText("新しいあなたのなまえを\nおしえてください");
}

bool SetteiStart::Written(SaveData::Change& change) {
  if (change.Commit()) return true;
  TellNotSaved();
  return false;
}

void SetteiStart::TellNotSaved() {
  // Said in the panel that is open, else on the line under the menu.
  engine::GameObject* alert = engine::GameObject::Find("alert");
  if (alert && alert->activeInHierarchy()) {
    SetAlertText(std::string("\n") + scene_rules::kNotSaved);
    return;
  }
  if (slider && slider->activeInHierarchy()) {
    if (engine::Transform* line = slider->transform().Find("notice")) {
      if (auto* text = line->gameObject()->GetComponent<engine::Text>()) text->text = scene_rules::kNotSaved;
      line->gameObject()->SetActive(true);
      return;
    }
  }
  Tell(scene_rules::kNotSaved);
}

bool SetteiStart::Set_Mname() {
  auto* field = Field();
  SaveData::Change change;
  SaveData::SetString(save_keys::master_name, field ? field->text() : std::string());
  return Written(change);
}

void SetteiStart::Display_Fname() {
  if (auto* field = Field()) field->SetText(getCharacter.name);
  SetAlertText("新しいフェアリーのなまえを\nきめてください");
}

bool SetteiStart::Set_Fname() {
  if (!fairyRead_) {
    // The rest of the record would be lost with it: it stays as stored.
    SetAlertText(std::string("\n") + scene_rules::kDataDamaged);
    return false;
  }
  auto* field = Field();
  SaveData::Change change;
  std::string name = field ? field->text() : std::string();
  std::swap(getCharacter.name, name);
  SaveData::SetClass(save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0)), getCharacter);
  if (!Written(change)) {
    getCharacter.name = std::move(name);
    return false;
  }
  PlanReminders();  // the reminder texts carry the name
  return true;
}

// ---- reminders, quiet hours, talk frequency

void SetteiStart::Display_Push() {
  SetSliderValue("onaka/Slider", SaveData::GetFloat(save_keys::gohan_push, 0));
  SetSliderValue("gokigen/Slider", SaveData::GetFloat(save_keys::gokigen_push, 0));
  SetSliderValue("tanken/Slider", SaveData::GetFloat(save_keys::tanken_push, 0));
}

void SetteiStart::Display_PushTime() {
  SetLabel("nopushjikan/stt/Text", std::to_string(Set_c::QuietHour(save_keys::no_pushtime_start)));
  SetLabel("nopushjikan/end/Text", std::to_string(Set_c::QuietHour(save_keys::no_pushtime_end)));
}

void SetteiStart::Set_PushTime_st(int value) {
  StepHour(save_keys::no_pushtime_start, "nopushjikan/stt/Text", value);
}

void SetteiStart::Set_PushTime_end(int value) {
  StepHour(save_keys::no_pushtime_end, "nopushjikan/end/Text", value);
}

void SetteiStart::Display_Serifu() {
  SetSliderValue("alert/Slider", SaveData::GetFloat(save_keys::serifu_fre, 0));
}

bool SetteiStart::Save() {
  if (slider && slider->activeInHierarchy()) PlanReminders();
  // The switches and hours are in the store already (the sliders set them): not written, they stay for
  // the next save.
  if (SaveData::TrySave()) return true;
  TellNotSaved();
  return false;
}

void SetteiStart::MoveMainScene() {
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}

// ---- backup

void SetteiStart::Display_Path() {
  SetAlertText("データバックアップ");
}

void SetteiStart::SaveBackup() {
  if (!MayOpenDialog()) return;
  services::Current().fileDialogs->CreateDocument(SaveData::SaveFileName(), "*/*", SaveData::BackupSave());
  if (!SaveData::TrySave()) TellNotSaved();
}

void SetteiStart::SavePath_Display() {
  if (!MayOpenDialog()) return;
  asking_ = true;
  StartCoroutine(SavePath_Choice());
}

engine::Coroutine SetteiStart::SavePath_Choice() {
  engine::CallbackAnswer<services::FileDialogResult> answer;
  services::Current().fileDialogs->PickFolder("セーブデータ出力先の選択", "決定",
                                              DialogCallback(answer.Callback()));
  co_await answer;
  asking_ = false;
  const services::FileDialogResult& result = answer.value();
  engine::Log::Info(std::string(result.confirmed ? "True" : "False") + " " + result.path);
  if (!result.confirmed) co_return;
  if (auto* field = Field()) field->SetText(result.path);
}

// The chosen folder gets a copy of the backup, so that it can be carried away from there.
void SetteiStart::Set_Path() {
  auto* field = Field();
  const std::string folder = field ? field->text() : std::string();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    engine::Log::Warning("backup folder not found: \"" + folder + "\"");
    SetAlertText("\nそのフォルダは\n見つかりませんでした");
    return;
  }
  const std::filesystem::path copy = std::filesystem::path(folder) / SaveData::SaveFileName();
  if (std::filesystem::equivalent(copy, PersistentDataFolder() / SaveData::SaveFileName(), ec)) {
    // The game's own folder: the copy would replace the live save.
    engine::Log::Warning("no backup copy into the game's own folder " + folder);
    SetAlertText("\nゲームのフォルダには\nコピーできません");
    return;
  }
  try {
    engine::WriteFileAtomically(copy, SaveData::BackupSave() + "\n");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("backup copy failed: ") + e.what());
    SetAlertText("\nそのフォルダには\n書き出せませんでした");
    return;
  }
  engine::Preferences::SetString(pref_keys::save_path, folder);
  // The copy is made; the game's own file is written again at the next save if not now.
  HideAlert();
  if (!SaveData::TrySave()) Tell(scene_rules::kNotSaved);
}

void SetteiStart::Display_LoadPath() {
  SetAlertText("セーブデータ読み込み");
}

void SetteiStart::LoadPath_Display() {
  if (!MayOpenDialog()) return;
  asking_ = true;
  StartCoroutine(LoadPath_Choice());
}

engine::Coroutine SetteiStart::LoadPath_Choice() {
  engine::CallbackAnswer<services::FileDialogResult> answer;
  services::Current().fileDialogs->PickFile("読み込むセーブデータの選択", "決定", {".json"},
                                            DialogCallback(answer.Callback()));
  co_await answer;
  asking_ = false;
  const services::FileDialogResult result = answer.value();
  engine::Log::Info(std::string(result.confirmed ? "True" : "False") + " " + result.path);

  if (save_o) save_o->SetActive(true);
  if (engine::GameObject* choose = engine::GameObject::Find("データ読み込み")) choose->SetActive(false);
  if (!result.confirmed) {
    HideAlert();
    co_return;
  }
  if (result.path.find(SaveData::SaveFileName()) == std::string::npos) {
    SetAlertText(kNotValid);
    co_return;
  }
  // An unreadable file leaves the store as it was; a file that vanished is no backup either.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(result.path, ec)) {
    engine::Log::Error("import failed: no file at " + result.path);
    SetAlertText(kUnreadable);
    co_return;
  }
  // The backup replaces the game only once it is in the save file; otherwise the game stays as it was.
  SaveData::Change change;
  try {
    SaveData::Buckup_Load(result.path);
  } catch (const SaveFileError& e) {
    engine::Log::Error(std::string("import failed: ") + e.what());
    SetAlertText(kUnreadable);
    co_return;
  }
  // A backup whose ownership lists are no lists would be set aside as unreadable by the next start, after
  // it had replaced the game: it is refused now, and the game stays as it was.
  if (const char* key = SaveData::FirstUnreadableOwnedList()) {
    engine::Log::Error("import refused, " + std::string(key) + " is no list");
    SetAlertText(kUnreadable);
    co_return;
  }
  for (const char* key : {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                          save_keys::evolution_time, save_keys::tanken_time}) {
    SaveData::SetString(key, "");
  }
  if (!change.Commit()) {
    SetAlertText(kImportNotSaved);
    co_return;
  }
  SetAlertText(kLoaded);
  ReadFairy();
  PlanReminders();

  owned_lists::Extend(owned_lists::ReadTableSizes(Data_Base));
}

// ---- review, contact form, how-to pages

void SetteiStart::RequestReview() {
  if (asking_) return;
  asking_ = true;
  StartCoroutine(RequestReviewAndroid());
}

engine::Coroutine SetteiStart::RequestReviewAndroid() {
  engine::CallbackAnswer<services::ReviewFlowInfo> request;
  services::Current().storeReview->RequestReviewFlow(request.Callback());
  co_await request;
  if (request.value().errorCode != 0) {
    asking_ = false;
    co_return;
  }

  engine::CallbackAnswer<int> launched;
  services::Current().storeReview->LaunchReviewFlow(request.value(), launched.Callback());
  co_await launched;
  asking_ = false;
  // On the desktop the review is the store page in the browser: say so when there is none.
  if (launched.value() != 0) Tell(kNoBrowser);
}

void SetteiStart::OnClick_ErrorReport() {
  services::DeviceInfo& device = *services::Current().deviceInfo;
  const std::string os = contact_form::OsText(device.OperatingSystem());
  const std::string values[4] = {os, os, device.DeviceModel(), device.AppVersion()};
  OpenAddress(contact_form::Fill(game_links::kContactForm, values));
}

void SetteiStart::OnClick_Adpolicy() {
  OpenAddress(game_links::kAdOptOut);
}

void SetteiStart::next_asobikata() {
  ShowPage(true);
}

void SetteiStart::prev_asobikata() {
  ShowPage(false);
}

void SetteiStart::ShowPage(bool next) {
  if (!s_setumei) return;
  auto* image = s_setumei->GetComponent<engine::Image>();
  auto* renderer = image ? nullptr : s_setumei->GetComponent<engine::SpriteRenderer>();
  const engine::SpritePtr shown = image ? image->sprite : renderer ? renderer->sprite.value() : nullptr;
  if (!shown) return;
  const std::string name = std::filesystem::path(shown->path).filename().string();
  constexpr int kCount = static_cast<int>(std::size(kPages));
  for (int i = 0; i < kCount; ++i) {
    if (name != kPages[i]) continue;
    const int to = (i + (next ? 1 : kCount - 1)) % kCount;
    engine::SpritePtr page = engine::Resources::LoadSprite(std::string("button/") + kPages[to]);
    if (image) {
      image->sprite = page;
    } else {
      renderer->sprite = page;
    }
    return;
  }
}

// ---- sliders

namespace {

const char* PushKey(int category) {
  switch (category) {
    case 0:
      return save_keys::gohan_push;
    case 1:
      return save_keys::gokigen_push;
    case 2:
      return save_keys::tanken_push;
    default:
      return nullptr;
  }
}

}  // namespace

void PushSlider::Start() {
  slider = GetComponent<engine::Slider>();
  if (!slider) return;
  if (const char* key = PushKey(category)) slider->SetValue(SaveData::GetFloat(key, 0));
  level = slider->value();
}

void PushSlider::Update() {
  if (!slider || slider->value() == level) return;
  level = slider->value();
  if (const char* key = PushKey(category)) SaveData::SetFloat(key, level);
}

void SerifuSlider::Start() {
  slider = GetComponent<engine::Slider>();
  if (!slider) return;
  slider->SetValue(SaveData::GetFloat(save_keys::serifu_fre, 0));
  level = slider->value();
}

void SerifuSlider::Update() {
  if (!slider || slider->value() == level) return;
  level = slider->value();
  SaveData::SetFloat(save_keys::serifu_fre, level);
}
