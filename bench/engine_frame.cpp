// One headless frame of a busy scene: 300 world sprites, a scroll view of 100 list rows, 20 running waits.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

namespace {

using namespace engine;

// Steady coroutine load. At 60 frames a second the 0.05 s wait spans about three frames and
// NextFrame adds one, so each loop wakes twice in roughly four frames.
struct Blinker : Behaviour {
  int ticks = 0;
  Coroutine Loop() {
    for (;;) {
      co_await Wait(0.05f);
      ++ticks;
      co_await NextFrame();
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};

// Moves a fixed step per Update, whatever the frame time, so its transform changes every frame.
// Wrapping from 2 to -2 keeps it in range however many iterations run.
struct Wanderer : Behaviour {
  void Update() override {
    Vector3 p = transform().localPosition();
    p.x += 0.001f;
    if (p.x > 2) p.x = -2;
    transform().SetLocalPosition(p);
  }
};

void BuildBusyScene(Scene& s) {
  // Only the size is filled in, and all sprites and icons share this one texture.
  auto square = std::make_shared<Texture>();
  square->width = square->height = 64;
  SpritePtr sprite = Sprite::FromTexture(square);
  for (int i = 0; i < 300; ++i) {
    GameObject* g = s.CreateGameObject("i_items (" + std::to_string(i) + ")");
    // Twenty columns and fifteen rows: i = 27 is column 7, row 1, so x = -0.75 and y = -3.9.
    g->transform().SetPosition({(i % 20) * 0.25f - 2.5f, (i / 20) * 0.6f - 4.5f, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    // Neighbours get different orders, -150 to -144, so creation order is not drawing order.
    sr->sortingOrder = i % 7 - 150;
    if (i % 10 == 0) g->AddComponent<Wanderer>();
  }
  GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  GameObject* view = s.CreateGameObject("scroll", &canvas->transform(), true);
  view->rectTransform()->sizeDelta = {900, 1200};
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = s.CreateGameObject("Contentinn", &view->transform(), true);
  // Anchored and pivoted at the top centre, so a change of height extends the content downwards
  // from the top of the view.
  content->rectTransform()->anchorMin = content->rectTransform()->anchorMax =
      content->rectTransform()->pivot = {0.5f, 1};
  content->rectTransform()->sizeDelta = {900, 100};
  scroll->content = content->rectTransform();
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {280, 80};
  grid->spacing = {8, 8};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Three cells and two gaps take 3 × 280 + 2 × 8 = 856 of the 900 width. A hundred items make 34
  // lines, 2984 high, far more than the 1200 of the view.
  grid->constraintCount = 3;
  content->AddComponent<ContentSizeFitter>();
  for (int i = 1; i <= 100; ++i) {
    GameObject* row = s.CreateGameObject("items (" + std::to_string(i) + ")", &content->transform(), true);
    row->AddComponent<Image>()->color = {1, 1, 1, 0.31f};
    GameObject* icon = s.CreateGameObject("icon", &row->transform(), true);
    icon->rectTransform()->sizeDelta = {64, 64};
    icon->AddComponent<Image>()->sprite = sprite;
    GameObject* value = s.CreateGameObject("value", &row->transform(), true);
    value->rectTransform()->sizeDelta = {160, 60};
    auto* t = value->AddComponent<Text>();
    t->text = "×" + std::to_string(i);
    t->fontSize = 36;
  }
  for (int i = 0; i < 20; ++i)
    s.CreateGameObject("waiter")->AddComponent<Blinker>();
}

void BM_EngineFrame(benchmark::State& state) {
  NullRenderBackend render;
  NullAudioBackend audio;
  Engine engine(render, audio);
  // The engine must exist and the name be registered before LoadSceneNow asks for it.
  SceneManager::RegisterScene("busy", BuildBusyScene);
  engine.LoadSceneNow("busy");
  // Unmeasured frames, so that one-off work after loading stays out of the timing. The step is a
  // fixed 60th of a second, not real time.
  for (int i = 0; i < 10; ++i)
    engine.Frame(1.f / 60);
  for (auto _ : state)
    engine.Frame(1.f / 60);
  // Size of the last frame's draw list, which shows whether two runs drew the same amount.
  state.counters["draws"] = static_cast<double>(render.lastFrame().size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
