/*
 * Builds a whole scene in code: world sprites first, then a canvas with a panel and labels, and
 * last the component that reacts to input. The two helpers return the renderer or text they made,
 * so BuildSampleScene can adjust it or hand it on. The director gets the middle fairy's transform,
 * the counter label and the tap sound that way, and from then on its Update is the only code here
 * that changes the scene.
 */
#include "app/sample_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/all.h"
#include "platform/services/services.h"

namespace app {
namespace {

using namespace engine;

// Counts taps, wobbles the fairy when tapped and asks before quitting on the back key.
class SampleDirector : public Behaviour {
 public:
  // Neither pointer is owned. BuildSampleScene sets them after the component is added, and Update
  // skips whichever is null.
  Transform* wobbler = nullptr;
  Text* counter = nullptr;
  std::shared_ptr<const AudioClip> tap;

  void Update() override {
    // A tap makes the fairy wobble for a second and a half, dying down.
    if (wobbler != nullptr && wobble_ > 0) {
      // Clamping at 0 makes the last step set an angle of exactly 0, so the fairy ends upright.
      wobble_ = std::max(0.f, wobble_ - Time::deltaTime());
      // The time left drives both swing and size: at most 8 × 1.5 = 12 degrees just after a tap, 4
      // degrees with half a second left.
      wobbler->SetLocalEulerAngles({0, 0, 8 * wobble_ * std::sin(wobble_ * 18)});
    }
    if (Input::GetMouseButtonDown(0)) {
      ++taps_;
      // Set, not added: a tap during a wobble restarts it at full length. The turning starts on
      // the next Update, as the step above has already run.
      wobble_ = 1.5f;
      if (counter != nullptr) counter->text = "タップ " + std::to_string(taps_) + " かい";
      if (tap) Engine::Current().audio().PlayOneShot(*tap, 1);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
      // Needs services with a yesNoDialog installed beforehand. The callback captures nothing, so
      // it does not depend on this component when the answer comes.
      services::Current().yesNoDialog->Ask("しゅうりょう", "ゲームをおわりますか？", "はい", "いいえ",
                                           [](bool yes) {
                                             if (yes) Application::Quit();
                                           });
    }
  }

 private:
  int taps_ = 0;
  float wobble_ = 0;
};

SpriteRenderer* AddSprite(const char* name, const char* sprite, Vector3 position, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetLocalPosition(position);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Resources::LoadSprite(sprite);
  r->sortingOrder = order;
  return r;
}

// Both anchors sit at the parent's centre, so position is an offset from there and size is
// absolute.
Text* AddLabel(const char* name, Transform& parent, const std::string& text, Vector2 position, Vector2 size,
               int fontSize, Color color) {
  GameObject* go = GameObject::CreateUI(name, &parent);
  RectTransform* rt = go->rectTransform();
  rt->SetAnchors({0.5f, 0.5f});
  rt->anchoredPosition = position;
  rt->SetSize(size);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

void BuildSampleScene(Scene&) {
  AddSprite("haikei", "kabegami/haikei1", {0, 0, 0}, -200);
  AddSprite("beddo", "interior/beddo", {-1.5f, -2.9f, 0}, -150);
  AddSprite("hondana", "interior/hondana", {1.7f, -2.5f, 0}, -149);
  const char* foods[] = {"gohan/itigo", "gohan/keki", "gohan/dango", "gohan/amedama"};
  for (int i = 0; i < 4; ++i) {
    // Four places 1.2 apart and even about the middle: x = -1.8, -0.6, 0.6, 1.8, with orders -100
    // to -97, between the furniture and the fairies.
    SpriteRenderer* food = AddSprite("gohan", foods[i], {-1.8f + i * 1.2f, 0.2f, 0}, -100 + i);
    food->transform().SetLocalScale({0.6f, 0.6f, 1});
  }
  AddSprite("fairy_l", "title/fairy1", {-1.7f, -4.6f, 0}, 0);
  AddSprite("fairy_r", "title/fairy3", {1.7f, -4.6f, 0}, 1);
  SpriteRenderer* fairy = AddSprite("kyara", "title/fairy2", {0, -4.4f, 0}, 2);
  fairy->material().SetFloat("_Hue", 40);  // the same art in another colour

  GameObject* canvasObject = GameObject::CreateUI("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* panel = GameObject::CreateUI("waku", &canvasObject->transform());
  panel->rectTransform()->SetAnchors({0.5f, 0.5f});
  panel->rectTransform()->anchoredPosition = {0, 640};
  panel->rectTransform()->SetSize({900, 400});
  auto* frame = panel->AddComponent<Image>();
  frame->sprite = Resources::LoadSprite("ui/panel");
  frame->type = Image::Type::Sliced;

  const Color ink{0.3f, 0.22f, 0.15f, 1};
  AddLabel("title", panel->transform(), "ようせいの森へ ようこそ！", {0, 80}, {820, 110}, 64, ink);
  AddLabel("setumei", panel->transform(),
           "ようせいを たいせつに そだててね。\nやさしく タップすると よろこぶよ。", {0, -70}, {820, 170}, 40,
           ink);
  // The starting text matches what Update writes, with a count of 0. It hangs on the canvas, not
  // on the panel.
  Text* counter = AddLabel("count", canvasObject->transform(), "タップ 0 かい", {0, 330}, {800, 90}, 52, ink);

  auto* director = GameObject::Create("startscript")->AddComponent<SampleDirector>();
  director->wobbler = &fairy->transform();
  director->counter = counter;
  director->tap = Resources::LoadAudioClip("sounds/tap");
}

}  // namespace app
