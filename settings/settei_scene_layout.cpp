// The settings scene: a menu of buttons, each opening its panel: names, reminders and quiet hours, talk
// frequency, backup, import and the how-to pages; review, contact form and the ad page open outside.
#include <functional>
#include <string>

#include "model/set_c.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/slider.h"
#include "scenekit/panel_watch.h"
#include "scenekit/ui_kit.h"
#include "settings/scenes.h"
#include "settings/settei_start.h"

namespace settings_scenes {
namespace {

using ui_kit::Box;
using ui_kit::MakeModal;
using ui_kit::Modal;

// A horizontal slider on a soft track with a filled part and a handle.
engine::Slider* MakeSlider(engine::Transform* parent, const std::string& name, Box box, float maxValue) {
  // One look for two uses: the talk frequency slider has a maximum of 10, each reminder switch a
  // maximum of 1.
  static constexpr ui_kit::SliderStyle kStyle{.track = "",
                                              .trackColor = {0.93f, 0.88f, 0.86f, 1},
                                              .fill = ui_kit::kPink,
                                              .knob = "ui/button",
                                              .knobColor = {0.85f, 0.45f, 0.55f, 1},
                                              .knobSize = {64, 92}};
  return ui_kit::MakeSlider(parent, name, box, maxValue, kStyle);
}

// Closing only switches the object off and saves nothing; the buttons that save do so before they
// call this.
void Hide(engine::GameObject* object) {
  object->SetActive(false);
}

}  // namespace

// Everything is built once, up front, and the panels are switched off at the end. The panels come
// before the menu because the menu's entries capture their parts.
void BuildSetteiScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.95f, 0.92f, 0.98f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300);

  // "startscript" carries the fairy display that plans the reminders.
  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<Set_c>();
  SetteiStart* settei = script->AddComponent<SetteiStart>();

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  // A box is centre x, centre y, width and height, with y upwards: this panel spans x 40 to 1040
  // and y 180 to 1820.
  ui_kit::MakePanel(root, "menu", {540, 1000, 1000, 1640});
  ui_kit::MakeText(root, "title", {540, 1730, 900, 120}, "せってい", 80);

  // ---- the alert: names, talk frequency, backup and import share it.
  const Modal ap = MakeModal(root, "alert", {540, 960, 960, 1000});
  engine::GameObject* alert = ap.object;
  ui_kit::MakeText(ap.t, "alert_t", ap.at({480, 850, 880, 200}), "", 46);
  // The one text field: a name in the name modes, the folder path lower down in the backup mode. The
  // message's three lines stand clear of the first button of every mode below it.
  const Box nameField = ap.at({480, 600, 820, 120});
  // The name box spans y 540 to 660 and would lie across the export button (605 to 715) and the
  // folder note (525 to 585). The backup mode therefore moves the field to 410 to 510, above the
  // folder buttons at 265 to 375.
  const Box folderField = ap.at({480, 460, 820, 100});
  engine::InputField* field = ui_kit::MakeInput(ap.t, "単語追加", nameField, "ここに入力");
  engine::Slider* serifu = MakeSlider(ap.t, "Slider", ap.at({480, 620, 720, 56}), 10);
  serifu->gameObject()->AddComponent<SerifuSlider>();
  engine::Text* serifuLabels = ui_kit::MakeText(ap.t, "serifu_labels", ap.at({480, 520, 820, 70}),
                                                "すくない　　　　　　　　　おおい", 38);

  // The confirm buttons of the name, talk and import modes, and the OK button, are all centred on
  // the same spot, so no two of them may be shown together.
  auto mname = ui_kit::MakeButton(
      ap.t, "mname_ok", ap.at({480, 380, 420, 120}), "けってい",
      [settei, alert] {
        // A false result keeps the alert open with the player's entry still in it; the other
        // confirm buttons follow the same pattern.
        if (settei->Set_Mname()) Hide(alert);
      },
      "ui/button_green");
  auto fname = ui_kit::MakeButton(
      ap.t, "fname_ok", ap.at({480, 380, 420, 120}), "けってい",
      [settei, alert] {
        if (settei->Set_Fname()) Hide(alert);
      },
      "ui/button_green");
  auto serifuOk = ui_kit::MakeButton(
      ap.t, "serifu_ok", ap.at({480, 380, 420, 120}), "ほぞん",
      [settei, alert] {
        if (settei->Save()) Hide(alert);
      },
      "ui/button_green");
  // The export, folder and import buttons only call the controller: unlike the confirm buttons,
  // they do not hide the alert afterwards.
  auto backupDoc = ui_kit::MakeButton(
      ap.t, "backup_doc", ap.at({480, 660, 640, 110}), "ファイルに書き出す",
      [settei] { settei->SaveBackup(); }, "ui/button_blue");
  engine::Text* folderNote = ui_kit::MakeText(ap.t, "folder_note", ap.at({480, 555, 860, 60}),
                                              "フォルダにコピーすることもできます", 36);
  auto folderPick = ui_kit::MakeButton(
      ap.t, "folder_pick", ap.at({260, 320, 400, 110}), "フォルダをえらぶ",
      [settei] { settei->SavePath_Display(); }, "ui/button_blue", 40);
  auto folderOk = ui_kit::MakeButton(
      ap.t, "folder_ok", ap.at({700, 320, 400, 110}), "ここにコピー", [settei] { settei->Set_Path(); },
      "ui/button_green", 40);
  auto choose = ui_kit::MakeButton(
      ap.t, "データ読み込み", ap.at({480, 380, 520, 120}), "ファイルをえらぶ",
      [settei] { settei->LoadPath_Display(); }, "ui/button_blue");
  // A child of the button, so it appears and disappears with it and needs no place in the parts
  // list. Its box is relative to the button: y 240 there is y 560 in the alert.
  ui_kit::MakeText(&choose->transform(), "note", {260, 240, 860, 160},
                   "バックアップしたファイル\n「nelvaStudio.BloomHollow.savedata.json」", 34);
  // None of the menu's entries shows this button; the controller receives it as save_o at the end
  // of this function.
  auto saveO = ui_kit::MakeButton(
      ap.t, "save_o", ap.at({480, 380, 420, 120}), "OK", [alert] { Hide(alert); }, "ui/button_green");
  // Left out of the parts list, so it stays available in every mode of the alert.
  ui_kit::MakeButton(
      ap.t, "tojiru", ap.at({480, 110, 300, 100}), "とじる", [alert] { Hide(alert); }, "ui/button", 40);

  // Which parts of the alert each menu entry shows.
  engine::GameObject* parts[] = {
      field->gameObject(),      serifu->gameObject(),   serifuLabels->gameObject(), mname->gameObject(),
      fname->gameObject(),      serifuOk->gameObject(), backupDoc->gameObject(),    folderNote->gameObject(),
      folderPick->gameObject(), folderOk->gameObject(), choose->gameObject(),       saveO->gameObject()};
  // Everything is switched off first, so nothing is left over from the previous mode. A new part
  // that belongs to some modes only must be added to the list, or it stays visible in the others.
  // The lambda copies the array, which ends with this function.
  auto openAlert = [alert, parts](std::initializer_list<engine::GameObject*> shown) {
    for (engine::GameObject* part : parts)
      part->SetActive(false);
    for (engine::GameObject* part : shown)
      part->SetActive(true);
    alert->SetActive(true);
  };

  // ---- the reminder panel: three switches and the quiet hours.
  const Modal pp = MakeModal(root, "push", {540, 960, 960, 1360});
  engine::GameObject* push = pp.object;
  ui_kit::MakeText(pp.t, "title", pp.at({480, 1260, 880, 100}), "おしらせ", 60);
  struct Switch {
    const char* object;
    const char* label;
    int category;
  };
  // The category is handed to the row's PushSlider. The sliders all have the name "Slider", so the
  // row's object name and this number are what tell them apart.
  constexpr Switch kSwitches[] = {{"onaka", "おなかがすいたとき", 0},
                                  {"gokigen", "きげんがわるいとき", 1},
                                  {"tanken", "たんけんからもどったとき", 2}};
  for (int i = 0; i < 3; ++i) {
    // The rows are centred at 1110, 940 and 770. Each is 150 high, leaving gaps of 20, and the
    // last ends at 695, clear of the quiet hours' title.
    const float y = 1110 - 170.f * static_cast<float>(i);
    engine::GameObject* row = engine::GameObject::CreateUI(kSwitches[i].object, pp.t);
    ui_kit::Place(row, pp.at({480, y, 880, 150}));
    engine::Transform* r = &row->transform();
    ui_kit::MakeText(r, "label", {440, 115, 860, 60}, kSwitches[i].label, 42, engine::TextAnchor::MiddleLeft);
    ui_kit::MakeText(r, "off", {300, 40, 120, 60}, "OFF", 36);
    MakeSlider(r, "Slider", {480, 40, 220, 56}, 1)->gameObject()->AddComponent<PushSlider>()->category =
        kSwitches[i].category;
    ui_kit::MakeText(r, "on", {650, 40, 120, 60}, "ON", 36);
  }
  ui_kit::MakeText(pp.t, "quiet_title", pp.at({480, 600, 880, 80}), "おしらせしない時間", 46);
  engine::GameObject* quiet = engine::GameObject::CreateUI("nopushjikan", pp.t);
  ui_kit::Place(quiet, pp.at({480, 480, 880, 140}));
  // One end of the quiet hours: step takes the change in hours, -1 from the minus button and 1
  // from the plus button.
  struct Hour {
    const char* object;
    const char* suffix;
    float x;
    std::function<void(int)> step;
  };
  // The two boxes are 420 wide and span 10 to 430 and 450 to 870 within the 880-wide row.
  const Hour kHours[] = {{"stt", "時から", 220, [settei](int v) { settei->Set_PushTime_st(v); }},
                         {"end", "時まで", 660, [settei](int v) { settei->Set_PushTime_end(v); }}};
  for (const Hour& hour : kHours) {
    engine::GameObject* box = engine::GameObject::CreateUI(hour.object, &quiet->transform());
    ui_kit::Place(box, {hour.x, 70, 420, 140});
    engine::Transform* b = &box->transform();
    // The step function is copied into the button's handler, because kHours is local and gone by
    // the time a button is pressed.
    ui_kit::MakeButton(
        b, "minus", {50, 70, 90, 90}, "−", [step = hour.step] { step(-1); }, "ui/button_blue", 48);
    ui_kit::MakeText(b, "Text", {150, 70, 100, 90}, "0", 54);
    ui_kit::MakeText(b, "suffix", {255, 70, 130, 90}, hour.suffix, 36);
    ui_kit::MakeButton(
        b, "plus", {370, 70, 90, 90}, "＋", [step = hour.step] { step(1); }, "ui/button_blue", 48);
  }
  engine::GameObject* pushNotice =
      ui_kit::MakeText(pp.t, "notice", pp.at({480, 375, 880, 60}), "", 36)->gameObject();
  pushNotice->SetActive(false);
  ui_kit::MakeButton(
      pp.t, "hozon", pp.at({480, 280, 420, 120}), "ほぞん",
      [settei, push] {
        // The same Save() serves this panel and the talk frequency mode; here too, a false result
        // leaves the panel open.
        if (settei->Save()) Hide(push);
      },
      "ui/button_green");
  ui_kit::MakeButton(
      pp.t, "tojiru", pp.at({480, 110, 300, 100}), "とじる", [push] { Hide(push); }, "ui/button", 40);

  // ---- the how-to pages.
  const Modal sp = MakeModal(root, "setumei", {540, 960, 1000, 1600});
  engine::GameObject* setumei = sp.object;
  engine::Image* page =
      ui_kit::MakeImage(sp.t, "s_setumei", sp.at({500, 920, 760, 1000}), "button/saisyosetumei");
  // A page of another shape is fitted inside the 760 x 1000 box rather than stretched, and the
  // picture itself takes no presses.
  page->preserveAspect = true;
  page->raycastTarget = false;
  ui_kit::MakeButton(
      sp.t, "mae", sp.at({250, 280, 300, 120}), "まえへ", [settei] { settei->prev_asobikata(); },
      "ui/button_blue");
  ui_kit::MakeButton(
      sp.t, "tugi", sp.at({750, 280, 300, 120}), "つぎへ", [settei] { settei->next_asobikata(); },
      "ui/button_blue");
  ui_kit::MakeButton(
      sp.t, "tojiru", sp.at({500, 120, 300, 100}), "とじる", [setumei] { Hide(setumei); }, "ui/button", 40);

  // ---- the menu.
  struct Entry {
    const char* object;
    const char* label;
    const char* frame;
    std::function<void()> open;
  };
  // The handlers run long after this function has returned, so they capture by value: the object
  // pointers, the two field boxes and openAlert with its own copy of the parts.
  const Entry kMenu[] = {
      {"mname_b", "あなたのなまえ", "ui/button",
       [=] {
         openAlert({field->gameObject(), mname->gameObject()});
         // The field is shared, and the backup mode may have left it lower down and without a
         // limit. Each mode that uses it therefore sets both its place and its limit.
         ui_kit::Place(field->gameObject(), nameField);
         field->characterLimit = ui_kit::kPlayerNameLimit;
         settei->Display_Mname();
       }},
      {"fname_b", "フェアリーのなまえ", "ui/button",
       [=] {
         openAlert({field->gameObject(), fname->gameObject()});
         ui_kit::Place(field->gameObject(), nameField);
         field->characterLimit = ui_kit::kFairyNameLimit;
         settei->Display_Fname();
       }},
      {"push_b", "おしらせ", "ui/button_yellow",
       [=] {
         push->SetActive(true);
         // Hides a message left from the last time the panel was open, before the controller fills
         // in the switches and hours.
         pushNotice->SetActive(false);
         settei->Display_Push();
         settei->Display_PushTime();
       }},
      {"serifu_b", "おしゃべり", "ui/button_yellow",
       [=] {
         openAlert({serifu->gameObject(), serifuLabels->gameObject(), serifuOk->gameObject()});
         settei->Display_Serifu();
         // The wording is set after Display_Serifu, so it replaces whatever title the alert had
         // until then.
         if (auto* label = engine::GameObject::Find("alert_t")) {
           if (auto* text = label->GetComponent<engine::Text>())
             text->text = "フェアリーが\nおしゃべりする回数";
         }
       }},
      {"backup_b", "バックアップ", "ui/button_blue",
       [=] {
         openAlert({backupDoc->gameObject(), folderNote->gameObject(), field->gameObject(),
                    folderPick->gameObject(), folderOk->gameObject()});
         ui_kit::Place(field->gameObject(), folderField);
         field->characterLimit = 0;  // a folder path is as long as it is
         // The field may still hold a name from another mode, which must not stand there as a
         // folder path.
         field->SetText("");
         settei->Display_Path();
       }},
      {"load_b", "データよみこみ", "ui/button_blue",
       [=] {
         openAlert({choose->gameObject()});
         settei->Display_LoadPath();
       }},
      {"asobikata_b", "あそびかた", "ui/button_green", [=] { setumei->SetActive(true); }},
      {"review_b", "レビューする", "ui/button_green", [settei] { settei->RequestReview(); }},
      {"contact_b", "おといあわせ", "ui/button", [settei] { settei->OnClick_ErrorReport(); }},
      {"adpolicy_b", "こうこくについて", "ui/button", [settei] { settei->OnClick_Adpolicy(); }},
  };
  // The bound must match the number of entries. They fill two columns from the top: entry 0 is at
  // (300, 1520), entry 1 at (780, 1520) and entry 9 at (780, 600). A sixth row would be centred at
  // 370 and run into the notice and the back button.
  for (int i = 0; i < 10; ++i) {
    const float x = i % 2 == 0 ? 300.f : 780.f;
    const float y = 1520 - 230.f * static_cast<float>(i / 2);
    ui_kit::MakeButton(root, kMenu[i].object, {x, y, 440, 170}, kMenu[i].label, kMenu[i].open, kMenu[i].frame,
                       42);
  }
  // The panels' own "とじる" lie over it: the second press of a double tap on one does not leave the scene.
  ui_kit::MakeButton(root, "modoru", {540, 260, 420, 140}, "もどる", [settei, alert, push, setumei] {
    // One covering panel is enough to ignore the press. A further panel has to join this list as
    // well as the one passed to PanelWatch::On below.
    for (const engine::GameObject* modal : {alert, push, setumei})
      if (PanelWatch::Covers(modal)) return;
    settei->MoveMainScene();
  });
  // This is the menu's own line, which the controller gets as its notice; the reminder panel has a
  // separate object of the same name.
  engine::Text* notice = ui_kit::MakeText(root, "notice", {540, 420, 1000, 70}, "", 40);

  // The panels cover the menu.
  for (engine::GameObject* modal : {alert, push, setumei}) {
    // The panels were created before the menu's buttons, and later siblings are drawn on top, so
    // they have to be moved to the end.
    modal->transform().SetAsLastSibling();
    PanelWatch::On(modal);
  }

  // The member called slider receives the whole reminder panel, not a single slider.
  settei->slider = push;
  settei->save_o = saveO->gameObject();
  settei->s_setumei = page->gameObject();
  settei->notice = notice->gameObject();
  alert->SetActive(false);
  push->SetActive(false);
  setumei->SetActive(false);
}

}  // namespace settings_scenes
