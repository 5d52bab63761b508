// The title scene: the name input, the new game, the import of a backup and six fairies saying hello.
#include "home/scenes.h"
#include "home/title_start.h"
#include "model/set_c.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/ui_kit.h"

namespace home_scenes {

void BuildTitleScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.85f, 0.93f, 1.0f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300);

  // "startscript" carries the fairy display that requeues the reminders after an import.
  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<Set_c>();
  auto* title = script->AddComponent<TitleStart>();
  auto* freshStart = script->AddComponent<MoveTamagoScene>();

  static constexpr const char* kFairies[] = {"kurione", "nido", "pi", "powan", "poni", "doran"};
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* fairy = fairy_rig::Build(kFairies[i]);
    const float x = -1.7f + 1.7f * static_cast<float>(i % 3);
    const float y = i < 3 ? 1.3f : -0.5f;
    const float facing = i % 3 == 2 ? -1.0f : 1.0f;
    fairy->transform().SetPosition({x, y, 0});
    fairy->transform().SetLocalScale({80 * facing, 80, 1});
  }

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeText(root, "logo", {540, 1690, 1000, 170}, "BloomHollow", 120, engine::TextAnchor::MiddleCenter,
                   {0.85f, 0.45f, 0.55f, 1});
  ui_kit::MakeText(root, "subtitle", {540, 1560, 1000, 80}, "ちいさな妖精をそだてよう", 52);

  engine::InputField* name =
      ui_kit::MakeInput(root, "namae", {540, 640, 760, 120}, "あなたのなまえ", ui_kit::kPlayerNameLimit);
  engine::Text* nameLabel = ui_kit::MakeText(root, "master_name", {540, 760, 760, 70}, "", 40);
  nameLabel->gameObject()->SetActive(false);
  auto* copy = name->gameObject()->AddComponent<input_text>();
  copy->inputField_o = name->gameObject();
  copy->text_o = nameLabel->gameObject();
  name->onValueChanged.AddListener([copy](const std::string&) { copy->InputText(); });
  title->text = nameLabel;
  freshStart->text = nameLabel;

  ui_kit::MakeButton(root, "start", {540, 470, 520, 140}, "はじめる", [title] { title->Move_Tamago(); });

  // The import panel, above the name field; its shade keeps the buttons behind from a press.
  const ui_kit::Modal ip =
      ui_kit::MakeModal(root, "canv_a", {540, 1070, 920, 680}, "ui/panel_blue", "canv_a_w");
  engine::GameObject* importPanel = ip.object;
  ui_kit::MakeText(ip.t, "title", ip.at({460, 600, 820, 90}), "データのひきつぎ", 56);
  ui_kit::MakeText(
      ip.t, "message", ip.at({460, 420, 820, 260}),
      "バックアップしたセーブデータ\nnelvaStudio.BloomHollow.savedata.json\nをえらんでください。", 36);
  ui_kit::MakeButton(
      ip.t, "sentaku", ip.at({460, 200, 480, 120}), "ファイルをえらぶ",
      [title] { title->LoadPath_Display(); }, "ui/button_blue");
  ui_kit::MakeButton(
      ip.t, "modoru", ip.at({460, 70, 300, 90}), "もどる", [importPanel] { importPanel->SetActive(false); },
      "ui/button", 40);
  ui_kit::MakeButton(
      root, "hikitugi", {540, 300, 520, 110}, "データをひきつぐ",
      [importPanel] { importPanel->SetActive(true); }, "ui/button_blue", 42);

  // The alert: a file that is no save file, with the folder input as the other way. It covers the import
  // panel and the name field and stands clear of the start button below them; its shade covers them all.
  const ui_kit::Modal ap = ui_kit::MakeModal(root, "alert", {540, 990, 940, 840}, "ui/panel", "alert_w");
  engine::GameObject* alert = ap.object;
  ui_kit::MakeText(ap.t, "message", ap.at({470, 650, 840, 260}), "", 40);
  ui_kit::MakeText(ap.t, "folder_note", ap.at({470, 440, 840, 110}),
                   "セーブデータを保存するフォルダを\n入力することもできます。", 36);
  ui_kit::MakeInput(ap.t, "単語追加", ap.at({470, 310, 800, 110}), "フォルダの場所");
  ui_kit::MakeButton(
      ap.t, "set_path", ap.at({300, 120, 360, 110}), "このフォルダ", [title] { title->Set_Path(); },
      "ui/button_green", 40);
  ui_kit::MakeButton(
      ap.t, "tojiru", ap.at({660, 120, 300, 110}), "とじる", [alert] { alert->SetActive(false); },
      "ui/button", 40);

  // The panels cover every button of the title, the alert the import panel too.
  for (engine::GameObject* modal : {importPanel, alert})
    modal->transform().SetAsLastSibling();

  title->canv_a = importPanel;
  title->alert = alert;
  freshStart->alert = alert;
  importPanel->SetActive(false);
  alert->SetActive(false);
}

}  // namespace home_scenes
