// The words screen: the own-set switch and the copy button at the top, the four category tabs, the list
// of words with the add row, the input panel and the bottom bar.
#include "collection/scenes.h"
#include "collection/tango_start.h"
#include "model/item_data.h"
#include "platform/engine/audio.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/slider.h"
#include "scenekit/menu_layout.h"
#include "scenekit/menu_list.h"
#include "scenekit/panel_watch.h"
#include "scenekit/ui_kit.h"

namespace collection_scenes {
namespace {

// One word per line, the lines a scroll step (288) apart in pairs.
constexpr engine::Vector2 kLine{960, 120};
constexpr float kLineGap = 24;

// A line of the list: a frame with an icon and a text, carrying the item tag and the handler Row.
template <class Row>
engine::Prefab LineTemplate(std::string_view icon, const std::string& text) {
  const std::string sprite(icon);
  return engine::Prefab([sprite, text](engine::Scene& scene) {
    engine::GameObject* row = scene.CreateGameObject("items", nullptr, true);
    row->rectTransform()->sizeDelta = kLine;
    auto* frame = row->AddComponent<engine::Image>();
    frame->sprite = engine::Resources::LoadSprite("ui/row");
    frame->type = engine::Image::Type::Sliced;
    engine::Image* picture = ui_kit::MakeImage(&row->transform(), "icon", {75, 60, 84, 84}, sprite);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    ui_kit::MakeText(&row->transform(), "word", {545, 60, 830, 110}, text, 44,
                     engine::TextAnchor::MiddleLeft);
    row->AddComponent<ItemData>();
    row->AddComponent<Row>();
    return row;
  });
}

}  // namespace

void BuildTangoScene(engine::Scene& scene) {
  ui_kit::SetBackground(scene, {0.93f, 0.95f, 1.0f, 1});
  ui_kit::MakeSprite(nullptr, "haikei", "kabegami/haikei1", {0, 0, 0}, -300)->color = {1, 1, 1, 0.45f};

  engine::GameObject* script = engine::GameObject::Create("startscript");
  script->AddComponent<engine::AudioSource>();
  auto* start = script->AddComponent<TangoStart>();
  start->tango_items = LineTemplate<TangoTrush>("icons/gomibako", "");
  start->tango_add_o = LineTemplate<TangoInput>("icons/menu_tango", "＋ ことばを おしえる");

  engine::Canvas* canvas = ui_kit::MakeCanvas("Canvas");
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeText(root, "midasi", {540, 1860, 1000, 100}, "フェアリーに ことばを おしえよう", 54);

  // The own-set switch: left the shared words, right this fairy's own.
  engine::Image* kobetu = ui_kit::MakePanel(root, "kobetu", {540, 1740, 1000, 130}, "ui/panel_blue");
  engine::Transform* kp = &kobetu->transform();
  ui_kit::MakeText(kp, "setumei", {260, 65, 440, 110}, "このこだけの ことば", 40,
                   engine::TextAnchor::MiddleLeft);
  ui_kit::MakeText(kp, "off", {550, 65, 150, 100}, "つかわない", 28);
  auto* slider =
      ui_kit::MakeSlider(kp, "Slider", {730, 65, 160, 64}, 1,
                         {.track = "ui/gauge_frame", .knob = "ui/button_green", .knobSize = {72, 72}});
  slider->onValueChanged.AddListener([start](float) { start->Update_kobetu(); });
  ui_kit::MakeText(kp, "on", {890, 65, 150, 100}, "つかう", 28);

  ui_kit::MakeButton(
      root, "copy_b", {540, 1610, 760, 96}, "みんなの ことばを このこに コピー",
      [start] { start->Copy_kobetu(); }, "ui/button_yellow", 38);

  menu_layout::MakeTabs(root, {540, 1490, 1000, 96}, TangoStart::kTabs,
                        [start](const std::string& label) { start->Display_Category(label); });

  // The list: one line per word, in a single column.
  engine::GameObject* content = menu_layout::MakeList<engine::ScrollRect>(root, {540, 800, 1000, 1220});
  if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
    grid->cellSize = kLine;
    grid->spacing = {0, kLineGap};
    grid->constraintCount = 1;
    grid->paddingLeft = (1000 - kLine.x) / 2;
  }
  start->Contentinn = content;

  menu_layout::MakeBottomBar(
      root,
      [content] {
        if (content->rectTransform()) menu_list::UpScroll(*content->rectTransform());
      },
      [content] {
        if (content->rectTransform()) menu_list::DownScroll(*content->rectTransform());
      });

  // The input panel: the text field is the panel itself; the word rows wait while it is open.
  engine::Image* panel = ui_kit::MakePanel(root, "tango_addinput_o", {540, 1000, 920, 520});
  engine::Transform* pp = &panel->transform();
  auto* field = panel->gameObject()->AddComponent<engine::InputField>();
  ui_kit::MakeText(pp, "midasi", {460, 430, 840, 90}, "ことばを いれてね", 48);
  engine::Image* well = ui_kit::MakeImage(pp, "waku", {460, 290, 820, 120}, "ui/input");
  well->type = engine::Image::Type::Sliced;
  well->raycastTarget = false;
  const ui_kit::Box inner{410, 60, 780, 120};
  engine::Text* hint = ui_kit::MakeText(&well->transform(), "Placeholder", inner, "ここに かいてね", 44,
                                        engine::TextAnchor::MiddleLeft, engine::Color{0.6f, 0.55f, 0.55f, 1});
  field->textComponent =
      ui_kit::MakeText(&well->transform(), "Text", inner, "", 44, engine::TextAnchor::MiddleLeft);
  field->placeholder = hint;
  ui_kit::MakeButton(
      pp, "kettei", {290, 110, 300, 110}, "けってい", [start] { start->AddWord(); }, "ui/button_green");
  ui_kit::MakeButton(
      pp, "yameru", {630, 110, 300, 110}, "やめる", [start] { start->Display_Category(start->a_category); },
      "ui/button_blue");
  panel->gameObject()->SetActive(false);
  start->tango_addinput_o = panel->gameObject();
  start->Alert = panel->gameObject();
  // The rows wait a moment after it closes: a double tap on "けってい" must not delete the word behind it.
  PanelWatch::On(panel->gameObject());

  // The message panel: over everything, the list waits behind its shade until it is closed.
  engine::Image* shade = ui_kit::MakeImage(root, "notice", ui_kit::kFullScreen, "", ui_kit::kShade);
  engine::Transform* np = &shade->transform();
  ui_kit::MakePanel(np, "waku", {540, 980, 860, 480});
  ui_kit::MakeText(np, "notice_t", {540, 1040, 800, 240}, "", 48);
  engine::GameObject* notice = shade->gameObject();
  ui_kit::MakeButton(
      np, "ok", {540, 840, 300, 110}, "OK", [notice] { notice->SetActive(false); }, "ui/button_green");
  notice->SetActive(false);
  PanelWatch::On(notice);
  start->notice = notice;
}

}  // namespace collection_scenes
