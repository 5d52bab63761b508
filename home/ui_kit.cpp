/*
 * Builds ready-made interface objects and sprites in code, so that scene layouts need just a
 * parent, a name and a box. Interface elements go through Place, which gives their boxes one
 * meaning; panels, buttons and input fields start as a MakeImage face and add a frame sprite,
 * components and child texts to it. MakeSprite stands apart: it makes a scene object with a
 * position and no box.
 */
#include "home/ui_kit.h"

#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"

namespace ui_kit {

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::CreateUI(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

void Place(engine::GameObject* object, Box box) {
  engine::RectTransform* rt = object->rectTransform();
  if (!rt) return;
  // With the anchor in the parent's corner and the pivot in the middle, a box's x and y give the
  // element's centre, measured from that corner. Child boxes below depend on this.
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
  // Without a sprite name the image stays a plain area of the given colour.
  if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
  image->color = color;
  return image;
}

engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Box box, engine::Color color) {
  engine::Image* image = MakeImage(parent, name, box, "", color);
  // If the frame sprite cannot be loaded, the panel remains usable as a flat coloured area.
  if (auto frame = engine::Resources::LoadSprite("ui/panel")) {
    image->sprite = frame;
    // Sliced drawing keeps the frame's corners from being stretched when one sprite serves boxes
    // of different sizes.
    image->type = engine::Image::Type::Sliced;
  }
  return image;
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
  // Texts let presses through; otherwise a label would catch the press meant for the button or
  // input field under it.
  label->raycastTarget = false;
  return label;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, Box box, const std::string& label,
                           std::function<void()> onClick, engine::Color color, int fontSize) {
  engine::Image* face = MakeImage(parent, name, box, "", color);
  if (auto frame = engine::Resources::LoadSprite("ui/button")) {
    face->sprite = frame;
    face->type = engine::Image::Type::Sliced;
  }
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  // The button shows its pressed and disabled states on this image.
  button->targetGraphic = face;
  // An empty function is not registered, so a button may be made without an action and get its
  // listeners later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The label fills the face: on a 520 by 140 button its box is centred at 260, 70 with the same
  // size.
  if (!label.empty()) MakeText(&face->transform(), "Text", {box.w / 2, box.h / 2, box.w, box.h}, label, fontSize);
  return button;
}

engine::InputField* MakeInput(engine::Transform* parent, const std::string& name, Box box,
                              const std::string& placeholder, int characterLimit) {
  engine::Image* face = MakeImage(parent, name, box, "", engine::Color{1, 1, 1, 1});
  if (auto frame = engine::Resources::LoadSprite("ui/input")) {
    face->sprite = frame;
    face->type = engine::Image::Type::Sliced;
  }
  auto* field = face->gameObject()->AddComponent<engine::InputField>();
  // Being 40 narrower but still centred leaves 20 free on each side: a field 760 wide gets text
  // 720 wide.
  const Box inner{box.w / 2, box.h / 2, box.w - 40, box.h};
  engine::Text* hint = MakeText(&face->transform(), "Placeholder", inner, placeholder, 44,
                                engine::TextAnchor::MiddleLeft, engine::Color{0.6f, 0.55f, 0.55f, 1});
  engine::Text* text = MakeText(&face->transform(), "Text", inner, "", 44, engine::TextAnchor::MiddleLeft);
  // The hint and the typed text share one box, and the field needs both references: one to write
  // the input into, the other to show while it is empty.
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = characterLimit;
  return field;
}

engine::SpriteRenderer* MakeSprite(engine::Transform* parent, const std::string& name, std::string_view sprite,
                                   engine::Vector3 position, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  if (!sprite.empty()) renderer->sprite = engine::Resources::LoadSprite(sprite);
  // Among sprites a higher order is drawn in front, so a background needs a low value such as the
  // title's -300.
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

}  // namespace ui_kit
