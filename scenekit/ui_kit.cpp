#include "scenekit/ui_kit.h"

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"

namespace ui_kit {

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
    image->color = engine::Color::white();
  }
  return image;
}

}  // namespace

engine::Image* MakePanel(engine::Transform* parent, const std::string& name, Box box,
                         std::string_view frame) {
  return MakeFrame(parent, name, box, frame, kCream);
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
  label->raycastTarget = false;
  return label;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, Box box,
                           const std::string& label, std::function<void()> onClick, std::string_view frame,
                           int fontSize) {
  engine::Image* face = MakeFrame(parent, name, box, frame, kPink);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = face;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!label.empty())
    MakeText(&face->transform(), "Text", {box.w / 2, box.h / 2, box.w, box.h}, label, fontSize);
  return button;
}

engine::InputField* MakeInput(engine::Transform* parent, const std::string& name, Box box,
                              const std::string& placeholder, int characterLimit) {
  engine::Image* face = MakeFrame(parent, name, box, "ui/input", engine::Color::white());
  auto* field = face->gameObject()->AddComponent<engine::InputField>();
  const Box inner{box.w / 2, box.h / 2, box.w - 40, box.h};
  engine::Text* hint = MakeText(&face->transform(), "Placeholder", inner, placeholder, 44,
                                engine::TextAnchor::MiddleLeft, engine::Color{0.6f, 0.55f, 0.55f, 1});
  engine::Text* text = MakeText(&face->transform(), "Text", inner, "", 44, engine::TextAnchor::MiddleLeft);
  field->textComponent = text;
  field->placeholder = hint;
  field->characterLimit = characterLimit;
  return field;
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

void WorldButton::OnPointerUp(engine::PointerEventData& e) {
  auto* hit = GetComponent<engine::BoxCollider2D>();
  if (hit && !hit->OverlapPoint(e.worldPosition)) return;
  if (onTap) onTap();
}

void BlockPresses(engine::GameObject* object, engine::Vector2 size) {
  object->AddComponent<engine::BoxCollider2D>()->size = size;
  object->AddComponent<WorldButton>();
}

engine::TextMesh* MakeWorldText(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                                const std::string& text, float size, int sortingOrder, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(position);
  auto* label = object->AddComponent<engine::TextMesh>();
  label->text = text;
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
  hit->size = size;
  auto* button = object->AddComponent<WorldButton>();
  button->onTap = std::move(onTap);
  MakeWorldText(&object->transform(), "Text", {0, 0, 0}, label, 0.4f, sortingOrder + 1);
  return object;
}

}  // namespace ui_kit
