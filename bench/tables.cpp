// The tables are read and split again on every call; these measure what one read and one species lookup
// cost with the packaged catalogue.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "model/character.h"
#include "model/data_base.h"

namespace {

void UsePackagedResources() {
  setenv("BLOOMHOLLOW_RESOURCES", BLOOMHOLLOW_BENCH_RESOURCES, 0);
}

void ReadSpeciesTable(benchmark::State& state) {
  UsePackagedResources();
  DataBase data;
  for (auto _ : state)
    benchmark::DoNotOptimize(data.Zukan_list());
}
BENCHMARK(ReadSpeciesTable);

void ReadFoodTable(benchmark::State& state) {
  UsePackagedResources();
  DataBase data;
  for (auto _ : state)
    benchmark::DoNotOptimize(data.Gohan_list());
}
BENCHMARK(ReadFoodTable);

// The last species is the slowest to find.
void SpeciesIdOfTheLastSpecies(benchmark::State& state) {
  UsePackagedResources();
  std::string name = DataBase().Zukan_list().back().at(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(Character::Species_id(name));
}
BENCHMARK(SpeciesIdOfTheLastSpecies);

}  // namespace
