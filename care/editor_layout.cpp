/*
 * Builds interface pieces from boxes whose x and y are the centre, measured inside the parent with
 * y growing upwards. The editor screen, the bubble and the show/hide control call back into the
 * AttachEditor they are given, and the first two also store what they built in its ui_item,
 * Contentinn and fukidasi. Button callbacks hold plain pointers, so the editor and the panels must
 * live as long as the buttons. Questions and panels are handed back hidden, to be switched on
 * later by name or pointer.
 */
#include "care/editor_layout.h"

#include <utility>

#include "care/attach_editor.h"
#include "care/attach_page_scroll_rect.h"
#include "platform/engine/rect_transform.h"
#include "scenekit/menu_list.h"
#include "scenekit/rev_main_scene.h"

namespace care_scenes::editor_layout {

engine::GameObject* Hidden(engine::GameObject* object) {
  object->SetActive(false);
  return object;
}

void MakeTabRow(engine::Transform* parent, Box box, std::initializer_list<const char*> labels,
                std::function<void(const std::string&)> onTab) {
  // The width left after the gaps is shared equally. With two labels in a box 500 wide centred at
  // 290, w is (500 - 10) / 2 = 245 and the centres fall at 162.5 and 417.5.
  const float gap = 10, n = static_cast<float>(labels.size());
  const float w = (box.w - gap * (n - 1)) / n;
  float x = box.x - box.w / 2 + w / 2;
  for (const char* label : labels) {
    const std::string name(label);
    // Each button keeps its own copy of the callback and of the label, because the label list need
    // not outlive this call.
    ui_kit::MakeButton(
        parent, name, {x, box.y, w, box.h}, name, [onTab, name] { onTab(name); }, "ui/tab", 38);
    x += w + gap;
  }
}

engine::Button* MakeShowHide(float y, std::function<void()> onPress) {
  engine::Canvas* canvas1 = ui_kit::MakeCanvas("Canvas1", 5);
  engine::Button* hyouji = ui_kit::MakeButton(&canvas1->transform(), "hyouji", {930, y, 260, 80}, "",
                                              std::move(onPress), "ui/button_blue", 32);
  // The label is a separate named child and the button's own text stays empty, so the caption can
  // be found and changed as "hyoujitext". It takes no raycasts, leaving presses to the button.
  ui_kit::MakeText(&hyouji->transform(), "hyoujitext", {130, 40, 250, 70}, "UIを非表示", 32)->raycastTarget =
      false;
  return hyouji;
}

AlertFrame MakeAlertFrame(engine::Transform* canvas) {
  engine::Image* shade = ui_kit::MakeImage(canvas, "alert", ui_kit::kFullScreen, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  engine::GameObject* a = shade->gameObject();
  ui_kit::MakePanel(alert, "waku", {540, 980, 900, 640});
  auto close = [a] { a->SetActive(false); };
  engine::Text* okonly = ui_kit::MakeText(alert, "okonly", {540, 1000, 840, 560}, "", 50);
  // The OK button is a child of the text, so it appears and disappears with "okonly", while its
  // press hides the whole alert.
  ui_kit::MakeButton(&okonly->transform(), "ok", {420, 60, 320, 110}, "OK", close, "ui/button_blue");
  Hidden(okonly->gameObject());
  return {a, close};
}

engine::GameObject* MakeQuestion(engine::GameObject* alert, const std::string& name, const std::string& text,
                                 const char* yes, std::function<void()> onYes, std::function<void()> onNo) {
  engine::Text* question = ui_kit::MakeText(&alert->transform(), name, {540, 1000, 840, 560}, text, 46);
  engine::Transform* q = &question->transform();
  // Both buttons run nothing but the given callbacks, so the callers must hide the alert
  // themselves, for instance with AlertFrame's close. In the 840 wide text they span 60 to 380 and
  // 460 to 780, which leaves 60 free at either side.
  ui_kit::MakeButton(q, "hai", {220, 60, 320, 110}, yes, std::move(onYes), "ui/button_green");
  ui_kit::MakeButton(q, "iie", {620, 60, 320, 110}, "やめる", std::move(onNo));
  return Hidden(question->gameObject());
}

void ShowAlertChild(engine::GameObject* alert, std::initializer_list<const char*> children,
                    std::string_view shown) {
  // A null alert is ignored. Names that are not found are skipped, and a child missing from the
  // list keeps its state, so a new question must be added to the callers' lists or it can stay
  // visible beside another.
  if (!alert) return;
  alert->SetActive(true);
  for (const char* child : children)
    if (engine::Transform* t = alert->transform().Find(child))
      t->gameObject()->SetActive(std::string_view(child) == shown);
}

void MakeEditBubble(engine::Transform* canvas, const BubbleLook& look, AttachEditor* editor,
                    const char* removeLabel, std::function<void()> onRemove) {
  engine::GameObject* bubble = engine::GameObject::CreateUI("o_fukidasi", canvas);
  ui_kit::Place(bubble, look.box);
  const Box box = look.box;
  ui_kit::MakePanel(&bubble->transform(), "fukidasi", {box.w / 2, box.h / 2, box.w, box.h})->raycastTarget =
      false;
  // Three columns, 10 apart, in the middle of the frame.
  const float gap = 10, w = look.buttonWidth;
  // This is the centre of the left column. For a box 600 wide with buttons of 180, it is (600 -
  // 540 - 20) / 2 + 90 = 110, so the columns stand at 110, 300 and 490 with a margin of 20 on both
  // sides.
  const float first = (box.w - 3 * w - 2 * gap) / 2 + w / 2;
  // The helper captures locals by reference and is used only inside this call. The press callbacks
  // passed to it capture the editor pointer by value, since they run long after the call has
  // returned.
  auto button = [&](const char* name, int column, float y, const char* label, std::function<void()> onPress) {
    return ui_kit::MakeButton(&bubble->transform(), name,
                              {first + (w + gap) * static_cast<float>(column), y, w, 100}, label,
                              std::move(onPress), "ui/button_blue", 30);
  };
  button("1up", 0, look.upperY, "ひとつ前", [editor] { editor->H_1up(); });
  button("1down", 1, look.upperY, "ひとつ後", [editor] { editor->H_1down(); });
  button("allup", 2, look.upperY, "いちばん前", [editor] { editor->H_allup(); });
  button("alldown", 0, look.lowerY, "いちばん後", [editor] { editor->H_alldown(); });
  engine::Button* mirror = button("hanten", 1, look.lowerY, "はんてん", [editor] { editor->H_mirror(); });
  button("elase", 2, look.lowerY, removeLabel, std::move(onRemove));
  // The parent is the mirror button, so look.lock is measured from that button and not from the
  // bubble.
  ui_kit::MakeButton(
      &mirror->transform(), "kotei", look.lock, "位置の固定", [editor] { editor->H_lock(); },
      "ui/button_yellow", look.lockFontSize);
  editor->fukidasi = Hidden(bubble);
}

EditorScreen MakeEditorScreen(AttachEditor* editor, std::initializer_list<const char*> tabs,
                              std::function<void(const std::string&)> onTab,
                              std::function<void(const std::string&)> onSort, Box backBox, float showHideY) {
  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::GameObject* ui = engine::GameObject::CreateUI("ui_item", &canvas->transform());
  ui_kit::Place(ui, ui_kit::kFullScreen);
  engine::Transform* root = &ui->transform();
  MakeTabRow(root, {290, 1862, 500, 84}, tabs, std::move(onTab));
  // The sort row starts at 590, 50 to the right of where the category row ends. Both rows reach
  // down to 1820, just above the palette's top edge at 1805.
  MakeTabRow(root, {790, 1862, 400, 84}, {menu_list::kNewest, menu_list::kCatalogue}, std::move(onSort));
  // Six cells of 150, five gaps of 12 and a padding of 10 on both sides need 980 of the 1040
  // width, so a larger cell or another column needs a wider list.
  editor->Contentinn =
      menu_layout::MakeList<AttachPageScrollRect>(root, {540, 1625, 1040, 360}, kPaletteGrid);
  // The button gets no callback; leaving the screen is left to the Rev_MainScene component added
  // to it.
  engine::Button* back = ui_kit::MakeButton(root, "modoru", backBox, "もどる", nullptr, "ui/button", 38);
  back->gameObject()->AddComponent<Rev_MainScene>();
  editor->ui_item = ui;
  // The show/hide control stays when the controls are hidden.
  engine::Button* showHide = MakeShowHide(showHideY, [editor] { editor->Change_Display(); });
  return {root, showHide->gameObject()};
}

// Closing hides the panel without destroying it, so it can be shown again. The title and the close
// button have a fixed x of 480 and are therefore centred only in a box 960 wide.
engine::GameObject* MakeStartInfo(engine::Transform* canvas, Box box, const std::string& title, float titleY,
                                  const std::string& body, Box bodyBox) {
  engine::Image* info = ui_kit::MakePanel(canvas, "StartInfo", box, "ui/panel_blue");
  engine::Transform* sp = &info->transform();
  ui_kit::MakeText(sp, "midasi", {480, titleY, 880, 100}, title, 54);
  ui_kit::MakeText(sp, "setumei", bodyBox, body, 40, engine::TextAnchor::UpperLeft);
  ui_kit::MakeButton(
      sp, "tojiru", {480, 90, 320, 100}, "とじる", [info] { info->gameObject()->SetActive(false); },
      "ui/button_blue");
  return Hidden(info->gameObject());
}

}  // namespace care_scenes::editor_layout
