/*
 * Builds the scenes' objects from code: UI pieces placed by pixel boxes and world pieces placed by
 * local position. On the UI side MakeImage and MakeText create an object and hand its rectangle to
 * Place; MakeFrame lays stretchable art over a plain image, and panels, buttons and input fields
 * start from it. The slider and the input field then replace the placed rectangles of their inner
 * parts with anchored ones that follow the parent's size. Callers get a pointer to what was built
 * and may adjust it afterwards; nothing is remembered here between calls.
 */
#include "scenekit/ui_kit.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"

namespace ui_kit {

// The camera is found by its name in the given scene. If the object or its camera component is
// absent, the colour is dropped silently.
void SetBackground(engine::Scene& scene, engine::Color color) {
  if (engine::GameObject* object = scene.Find("Main Camera")) {
    if (auto* camera = object->GetComponent<engine::Camera>()) camera->backgroundColor = color;
  }
}

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::CreateUI(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

void Place(engine::GameObject* object, Box box) {
  engine::RectTransform* rt = object->rectTransform();
  if (!rt) return;
  rt->SetAnchors({0, 0});
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {box.x, box.y};
  rt->SetSize({box.w, box.h});
}

engine::Image* MakeImage(engine::Transform* parent, const std::string& name, Box box, std::string_view sprite,
                         engine::Color color) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  Place(object, box);
  auto* image = object->AddComponent<engine::Image>();
  // With an empty path no sprite is set, and the rectangle shows the colour alone; with a sprite
  // the same colour tints it.
  if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
  image->color = color;
  return image;
}

namespace {

// A stretchable frame from the art, or the fallback colour when the art is missing.
engine::Image* MakeFrame(engine::Transform* parent, const std::string& name, Box box, std::string_view frame,
                         engine::Color fallback) {
  engine::Image* image = MakeImage(parent, name, box, "", fallback);
  if (auto sprite = engine::Resources::LoadSprite(frame)) {
    image->sprite = sprite;
    image->type = engine::Image::Type::Sliced;
    // The image was made in the fallback colour, which would tint the art; white shows the art in
    // its own colours.
    image->color = engine::Color::white();
  }
  return image;
}

}  // namespace

engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Box box,
                         std::string_view frame) {
  return MakeFrame(parent, name, box, frame, kCream);
}

Modal MakeModal(engine::Transform* parent, const std::string& name, Box panel, std::string_view frame,
                const std::string& frameName) {
  // The shade, not the panel, is the parent of later content. The panel is added here first, so
  // parts added afterwards are drawn over it.
  engine::Image* shade = MakeImage(parent, name, kFullScreen, "", kShade);
  MakePanel(&shade->transform(), frameName, panel, frame);
  // The offset is the panel's bottom-left corner in the shade's pixels. A panel of {540, 980, 920,
  // 640} gives 540 - 460 = 80 and 980 - 320 = 660, so at() moves a part centred on (460, 390) to
  // (540, 1050).
  return {shade->gameObject(), &shade->transform(), panel.x - panel.w / 2, panel.y - panel.h / 2};
}

engine::Text* MakeText(engine::Transform* parent, const std::string& name, Box box, const std::string& text,
                       int fontSize, engine::TextAnchor alignment, engine::Color color) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  Place(object, box);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  // Labels let presses through, so that a button's text does not take the press meant for its
  // face.
  label->raycastTarget = false;
  return label;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, Box box,
                           const std::string& label, std::function<void()> onClick, std::string_view frame,
                           int fontSize) {
  // The face is both the picture and the press target: the button sits on the same object, and
  // targetGraphic points back to it.
  engine::Image* face = MakeFrame(parent, name, box, frame, kPink);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The label's box is measured inside the face, so its centre is half the button's size and not
  // box.x and box.y. An empty label creates no "Text" child.
  if (!label.empty())
    MakeText(&face->transform(), "Text", {box.w / 2, box.h / 2, box.w, box.h}, label, fontSize);
  return button;
}

void FitToWidth(engine::Text& label, int smallest) {
  const engine::RectTransform* rt = label.rectTransform();
  if (!rt) return;
  // A little room is kept for the font's size being rounded to whole pixels on the screen.
  const float width = rt->rect().width * 0.92f;
  // Each pass takes off about a tenth and measures again: 48 becomes 43, then 38. With smallest at
  // 40 the second step stops at 40 and the loop ends, even if the text is still too wide. A label
  // already at or below smallest is not touched.
  while (label.fontSize > smallest && label.preferredWidth() > width)
    label.fontSize = std::max(smallest, std::min(label.fontSize - 1, label.fontSize * 9 / 10));
}

engine::InputField* MakeInput(engine::Transform* parent, const std::string& name, Box box,
                              const std::string& placeholder, int characterLimit) {
  engine::Image* face = MakeFrame(parent, name, box, "ui/input", engine::Color::white());
  auto* field = face->gameObject()->AddComponent<engine::InputField>();
  // Leaves 20 pixels free at the left and at the right of the text.
  const Box inner{box.w / 2, box.h / 2, box.w - 40, box.h};
  engine::Text* hint = MakeText(&face->transform(), "Placeholder", inner, placeholder, 44,
                                engine::TextAnchor::MiddleLeft, engine::Color{0.6f, 0.55f, 0.55f, 1});
  engine::Text* text = MakeText(&face->transform(), "Text", inner, "", 44, engine::TextAnchor::MiddleLeft);
  // The texts fill the field less a margin at either side, also when a layout moves or resizes it.
  for (engine::Text* t : {hint, text}) {
    // Replaces the fixed rectangle that MakeText set. The anchors now span the whole field and
    // sizeDelta counts relative to it, so a field 600 wide gives a text of 560, and one resized to
    // 800 gives 760. The pivot is still the centre, which splits the 40 pixels evenly.
    engine::RectTransform* rt = t->gameObject()->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {-40, 0};
  }
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = characterLimit;
  return field;
}

engine::Slider* MakeSlider(engine::Transform* parent, const std::string& name, Box box, float maxValue,
                           const SliderStyle& style) {
  // A stretchable frame tinted by the colour, or the colour alone.
  auto part = [](engine::Transform* under, const std::string& partName, Box at, std::string_view frame,
                 engine::Color color) {
    engine::Image* image = MakeImage(under, partName, at, "", color);
    // Unlike MakeFrame, this keeps the colour when the art loads, so one frame can serve in
    // several tints.
    if (auto sprite = frame.empty() ? nullptr : engine::Resources::LoadSprite(frame)) {
      image->sprite = sprite;
      image->type = engine::Image::Type::Sliced;
    }
    return image;
  };
  engine::Image* track = part(parent, name, box, style.track, style.trackColor);
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->targetGraphic = track;
  slider->minValue = 0;
  slider->maxValue = maxValue;
  slider->wholeNumbers = true;
  const float half = style.knobSize.x / 2;

  // Areas in which the value places the knob's centre and the fill's end: the track less half a knob at
  // either end (the fill starts at the track's left end and reaches the knob's centre).
  auto area = [&](const std::string& areaName, float left, float right) {
    engine::GameObject* a = engine::GameObject::CreateUI(areaName, &track->transform());
    engine::RectTransform* rt = a->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // The area's centre moves by half the difference of the two margins, and its width shrinks by
    // their sum. On a 600 pixel track with a 64 pixel knob, the handle's margins of 32 and 32 give
    // no shift and 536 pixels; the fill's 0 and 64 give a shift of -32 and the same 536, starting
    // at the track's left end.
    rt->anchoredPosition = {(left - right) / 2, 0};
    rt->sizeDelta = {-(left + right), 0};
    return &a->transform();
  };
  // A clear fill colour creates no fill object and leaves the slider's fillRect unset.
  if (style.fill.a > 0) {
    engine::Image* fill = MakeImage(area("Fill Area", 0, 2 * half), "Fill", box, "", style.fill);
    engine::RectTransform* fr = fill->gameObject()->rectTransform();
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0, 1};
    fr->pivot = {0, 0.5f};
    // The fill's area lies half a knob further left than the handle's, and this extra width makes
    // up for it. With the 64 pixel knob at half value, the fill is 268 + 32 = 300 wide and the
    // knob's centre is at 32 + 268 = 300.
    fr->sizeDelta = {half, 0};
    fr->anchoredPosition = {0, 0};
    // The fill and the knob ignore presses, so that these land on the track, which carries the
    // slider.
    fill->raycastTarget = false;
    slider->fillRect = fr;
  }
  engine::Image* knob =
      part(area("Handle Slide Area", half, half), "Handle", box, style.knob, style.knobColor);
  engine::RectTransform* hr = knob->gameObject()->rectTransform();
  // Anchored to the middle height instead of stretched, the knob keeps its own size and may be
  // taller than the track.
  hr->anchorMin = {0, 0.5f};
  hr->anchorMax = {0, 0.5f};
  hr->sizeDelta = style.knobSize;
  hr->anchoredPosition = {0, 0};
  knob->raycastTarget = false;
  slider->handleRect = hr;
  return slider;
}

engine::SpriteRenderer* MakeSprite(engine::Transform* parent, const std::string& name,
                                   std::string_view sprite, engine::Vector3 position, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  if (!sprite.empty()) renderer->sprite = engine::Resources::LoadSprite(sprite);
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

}  // namespace ui_kit

namespace ui_kit {

// The release must still be inside the box, so sliding off before letting go cancels the tap.
// Without a box every release counts.
void WorldButton::OnPointerUp(engine::PointerEventData& e) {
  auto* hit = GetComponent<engine::BoxCollider2D>();
  if (hit && !hit->OverlapPoint(e.worldPosition)) return;
  if (onTap) onTap();
}

void BlockPresses(engine::GameObject* object, engine::Vector2 size) {
  object->AddComponent<engine::BoxCollider2D>()->size = size;
  // With onTap left empty the release does nothing.
  object->AddComponent<WorldButton>();
}

engine::TextMesh* MakeWorldText(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                                const std::string& text, float size, int sortingOrder, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  auto* label = object->AddComponent<engine::TextMesh>();
  label->text = text;
  // The font size is the same for every world label; the drawn size is set through characterSize
  // alone.
  label->fontSize = 64;
  label->characterSize = size;
  label->sortingOrder = sortingOrder;
  label->color = color;
  return label;
}

engine::GameObject* MakeWorldButton(engine::Transform* parent, const std::string& name,
                                    engine::Vector3 position, engine::Vector2 size, const std::string& label,
                                    int sortingOrder, std::function<void()> onTap, std::string_view frame) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  auto* face = object->AddComponent<engine::SpriteRenderer>();
  face->sprite = engine::Resources::LoadSprite(frame);
  face->drawMode = engine::SpriteDrawMode::Sliced;
  face->size = size;
  face->sortingOrder = sortingOrder;
  auto* hit = object->AddComponent<engine::BoxCollider2D>();
  // The hit box has the same size as the drawn frame, so the area that takes taps is the one the
  // player sees.
  hit->size = size;
  auto* button = object->AddComponent<WorldButton>();
  button->onTap = std::move(onTap);
  // One sorting order higher than the face, or the label could be drawn behind it. Callers
  // stacking world objects should leave that order free.
  MakeWorldText(&object->transform(), "Text", {0, 0, 0}, label, 0.4f, sortingOrder + 1);
  return object;
}

}  // namespace ui_kit
