// Frame time of a busy scene (300 sprites, 40 text labels) drawn by the desktop backend with SDL's
// software renderer into an offscreen 540 x 960 window. Reports the median and 99th percentile.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

void BuildBusyScene(Scene&) {
  const char* art[] = {"sample/hana", "sample/tamago", "sample/waku"};
  GameObject::Create("haikei")->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("sample/sora");
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("s" + std::to_string(i));
    go->transform().SetLocalPosition({-2.6f + (i % 15) * 0.37f, -4.6f + (i / 15) * 0.46f, 0});
    go->transform().SetLocalEulerAngles({0, 0, static_cast<float>((i * 37) % 360)});
    go->transform().SetLocalScale({0.6f, 0.6f, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(art[i % 3]);
    r->sortingOrder = i % 7;
    if (i % 5 == 0) r->material().SetFloat("_Hue", static_cast<float>((i * 40) % 360));
  }
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 40; ++i) {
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
    SceneManager::RegisterScene("Busy", BuildBusyScene);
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
BENCHMARK(BM_BusySceneFrame)->Iterations(1000)->Unit(benchmark::kMillisecond);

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
