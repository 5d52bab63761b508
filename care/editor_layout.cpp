#include "care/editor_layout.h"

#include <utility>

#include "platform/engine/rect_transform.h"

namespace care_scenes::editor_layout {

engine::GameObject* Hidden(engine::GameObject* object) {
  object->SetActive(false);
  return object;
}

void MakeTabRow(engine::Transform* parent, Box box, std::initializer_list<const char*> labels,
                std::function<void(const std::string&)> onTab) {
  const float gap = 10, n = static_cast<float>(labels.size());
  const float w = (box.w - gap * (n - 1)) / n;
  float x = box.x - box.w / 2 + w / 2;
  for (const char* label : labels) {
    const std::string name(label);
    ui_kit::MakeButton(
        parent, name, {x, box.y, w, box.h}, name, [onTab, name] { onTab(name); }, "ui/tab", 38);
    x += w + gap;
  }
}

engine::Button* MakeShowHide(float y, std::function<void()> onPress) {
  engine::Canvas* canvas1 = ui_kit::MakeCanvas("Canvas1", 5);
  engine::Button* hyouji = ui_kit::MakeButton(&canvas1->transform(), "hyouji", {930, y, 260, 80}, "",
                                              std::move(onPress), "ui/button_blue", 32);
  ui_kit::MakeText(&hyouji->transform(), "hyoujitext", {130, 40, 250, 70}, "UIを非表示", 32)->raycastTarget =
      false;
  return hyouji;
}

AlertFrame MakeAlertFrame(engine::Transform* canvas) {
  engine::Image* shade = ui_kit::MakeImage(canvas, "alert", {540, 960, 1080, 1920}, "", ui_kit::kShade);
  engine::Transform* alert = &shade->transform();
  engine::GameObject* a = shade->gameObject();
  ui_kit::MakePanel(alert, "waku", {540, 980, 900, 640});
  auto close = [a] { a->SetActive(false); };
  engine::Text* okonly = ui_kit::MakeText(alert, "okonly", {540, 1000, 840, 560}, "", 50);
  ui_kit::MakeButton(&okonly->transform(), "ok", {420, 60, 320, 110}, "OK", close, "ui/button_blue");
  Hidden(okonly->gameObject());
  return {a, close};
}

engine::GameObject* MakeQuestion(engine::GameObject* alert, const std::string& name, const std::string& text,
                                 const char* yes, std::function<void()> onYes, std::function<void()> onNo) {
  engine::Text* question = ui_kit::MakeText(&alert->transform(), name, {540, 1000, 840, 560}, text, 46);
  engine::Transform* q = &question->transform();
  ui_kit::MakeButton(q, "hai", {220, 60, 320, 110}, yes, std::move(onYes), "ui/button_green");
  ui_kit::MakeButton(q, "iie", {620, 60, 320, 110}, "やめる", std::move(onNo));
  return Hidden(question->gameObject());
}

void ShowAlertChild(engine::GameObject* alert, std::initializer_list<const char*> children,
                    std::string_view shown) {
  if (!alert) return;
  alert->SetActive(true);
  for (const char* child : children)
    if (engine::Transform* t = alert->transform().Find(child))
      t->gameObject()->SetActive(std::string_view(child) == shown);
}

engine::GameObject* MakeBubbleFrame(engine::Transform* canvas, Box box) {
  engine::GameObject* bubble = engine::GameObject::CreateUI("o_fukidasi", canvas);
  ui_kit::Place(bubble, box);
  engine::Image* frame =
      ui_kit::MakePanel(&bubble->transform(), "fukidasi", {box.w / 2, box.h / 2, box.w, box.h});
  frame->raycastTarget = false;
  return bubble;
}

void MakeBubbleButton(engine::GameObject* bubble, const char* name, Box box, const char* label,
                      std::function<void()> onPress) {
  ui_kit::MakeButton(&bubble->transform(), name, box, label, std::move(onPress), "ui/button_blue", 30);
}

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
