// The fairy's lines are read once and joined again for every line it says; these measure the read, one
// table build, everything an idle line builds, and the bubble width of a line.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "home/dialogue_data.h"
#include "home/sjis_width.h"
#include "home/talks.h"

namespace {

void UsePackagedResources() {
  setenv("BLOOMHOLLOW_RESOURCES", BLOOMHOLLOW_BENCH_RESOURCES, 0);
}

Talks FilledTalks(const DialogueData& data) {
  Talks talks(data);
  talks.master = "ゆうき";
  talks.fairy = "ぷにちゃん";
  talks.aisatu = "こんにちは";
  talks.food = "もも";
  talks.surukoto = "あそび";
  talks.place = "雲の上";
  talks.oisii = "おいしい";
  talks.arigatou = "ありがとう";
  return talks;
}

void LoadAllDialogueFiles(benchmark::State& state) {
  UsePackagedResources();
  for (auto _ : state)
    benchmark::DoNotOptimize(DialogueData::Load());
}
BENCHMARK(LoadAllDialogueFiles)->Unit(benchmark::kMicrosecond);

void BuildGeneralTable(benchmark::State& state) {
  UsePackagedResources();
  const DialogueData data = DialogueData::Load();
  Talks talks = FilledTalks(data);
  for (auto _ : state)
    benchmark::DoNotOptimize(talks.Ftalk_l());
}
BENCHMARK(BuildGeneralTable)->Unit(benchmark::kMicrosecond);

// An idle line with every word list taught builds eight tables.
void BuildEverythingAnIdleLineNeeds(benchmark::State& state) {
  UsePackagedResources();
  const DialogueData data = DialogueData::Load();
  Talks talks = FilledTalks(data);
  for (auto _ : state) {
    benchmark::DoNotOptimize(talks.Ftalk_l());
    benchmark::DoNotOptimize(talks.Ftalk_daytime_l());
    benchmark::DoNotOptimize(talks.Ftalk_food_l());
    benchmark::DoNotOptimize(talks.Ftalk_surukoto_l());
    benchmark::DoNotOptimize(talks.Ftalk_place_l());
    benchmark::DoNotOptimize(talks.Ftalk_foodsurukoto_l());
    benchmark::DoNotOptimize(talks.Ftalk_surukotoplace_l());
    benchmark::DoNotOptimize(talks.Ftalk_placefood_l());
  }
}
BENCHMARK(BuildEverythingAnIdleLineNeeds)->Unit(benchmark::kMicrosecond);

void ShiftJisWidthOfARow(benchmark::State& state) {
  const std::string row = "ぷにちゃんは雲の上で";
  for (auto _ : state)
    benchmark::DoNotOptimize(SjisByteCount(row));
}
BENCHMARK(ShiftJisWidthOfARow);

}  // namespace
