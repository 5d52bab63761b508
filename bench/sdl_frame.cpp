// Frame time of a busy scene drawn by the desktop backend with SDL's software renderer into an offscreen
// 540 x 960 window: a full-screen background, 300 sprites of 60 to 140 pixels that all move (20 of them
// turning), 40 text labels. Reports the median and 99th percentile of whole engine frames.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/recolor.h"
#include "platform/sdl/sdl_render_backend.h"

namespace {

using namespace engine;

// Moves every sprite a little each frame, so that no frame equals the one before, and turns the first
// twenty as a fairy's parts turn.
class Mover : public Behaviour {
 public:
  std::vector<Transform*> moved;
  std::size_t turning = 20;
  void Update() override {
    const float dx = 0.002f * std::sin(Time::time() * 4);
    for (std::size_t i = 0; i < moved.size(); ++i) {
      Transform* t = moved[i];
      t->SetLocalPosition(t->localPosition() + Vector3{dx, 0, 0});
      if (i < turning) t->SetLocalEulerAngles({0, 0, 6 * std::sin(Time::time() * 3 + i)});
    }
  }
};

void BuildBusyScene(int sprites, int labels, int turning) {
  auto* mover = GameObject::Create("mover")->AddComponent<Mover>();
  mover->turning = static_cast<std::size_t>(turning);
  const char* art[] = {"gohan/itigo", "title/fairy2", "interior/hondana"};
  GameObject* haikei = GameObject::Create("haikei");
  haikei->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("kabegami/haikei1");
  for (int i = 0; i < sprites; ++i) {
    GameObject* go = GameObject::Create("s" + std::to_string(i));
    go->transform().SetLocalPosition({-2.6f + (i % 15) * 0.37f, -4.6f + (i / 15) * 0.46f, 0});
    go->transform().SetLocalScale({0.6f, 0.6f, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(art[i % 3]);
    r->sortingOrder = i % 7;
    mover->moved.push_back(&go->transform());
    if (i % 5 == 0) r->material().SetFloat("_Hue", static_cast<float>((i * 40) % 360));
  }
  mover->moved.push_back(&haikei->transform());  // last: moves, never turns
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < labels; ++i) {
    GameObject* go = GameObject::CreateUI("t" + std::to_string(i), &canvas->transform());
    go->rectTransform()->SetAnchors({0.5f, 0.5f});
    go->rectTransform()->anchoredPosition = {static_cast<float>(-270 + (i % 2) * 540), -900.f + i * 45};
    go->rectTransform()->SetSize({520, 44});
    auto* t = go->AddComponent<Text>();
    t->text = "ようせい " + std::to_string(i) + " ばん：ごはんをたべたよ";
    t->fontSize = 36;
  }
}

void BM_BusySceneFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  SDL_Init(0);
  TTF_Init();
  Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
  std::string error;
  auto window = sdl::DesktopWindow::Open({540, 960, false}, error);
  auto font = sdl::FindJapaneseFont();
  if (!window || !font) {
    state.SkipWithError(window ? "no Japanese font" : error.c_str());
    return;
  }
  {
    sdl::SdlRenderBackend render(window->renderer(), *font, [&w = *window] { return w.Area(); });
    NullAudioBackend audio;
    Engine engine(render, audio);
    SceneManager::RegisterScene("Busy", [&state](Scene&) {
      BuildBusyScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
    });
    engine.LoadSceneNow("Busy");
    for (int i = 0; i < 30; ++i)
      engine.Frame(1.f / 60);  // caches warm
    std::vector<double> ms;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      engine.Frame(1.f / 60);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  window.reset();
  TTF_Quit();
  SDL_Quit();
}
// Arguments: sprites, text labels, turning sprites. The first is the busy scene; the others split its cost.
BENCHMARK(BM_BusySceneFrame)
    ->Args({300, 40, 20})
    ->Args({300, 40, 0})
    ->Args({300, 0, 0})
    ->Args({0, 40, 0})
    ->Args({0, 0, 0})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

// The CPU recolour of one 256 x 256 sprite ("_Hue" 120, "_Sat" 0.8), done once per cached texture.
void BM_Recolor256(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(256 * 256 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i * 7 + (i >> 10));
  const sdl::RecolorMatrix m = sdl::HueSaturationMatrix(120, 0.8f);
  for (auto _ : state) {
    sdl::Recolor(pixels.data(), 256, 256, 256 * 4, m);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_Recolor256)->Unit(benchmark::kMicrosecond);

}  // namespace
