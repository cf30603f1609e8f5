// Store figures: one preference set (each one a commit), an atomic 4 KB file write.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace {

// Every value differs from the last, so every set is a commit.
void BM_PreferenceSetInt(benchmark::State& state) {
  TempDir dir;
  Preferences::Open(dir.Join(Preferences::kFileName));
  int value = 0;
  for (auto _ : state) Preferences::SetInt("HightScore", ++value);
  Preferences::Close();
}
BENCHMARK(BM_PreferenceSetInt);

void BM_PreferenceSetString(benchmark::State& state) {
  TempDir dir;
  Preferences::Open(dir.Join(Preferences::kFileName));
  std::string value = R"({"ads":[1,2,3],"day":0})";
  int n = 0;
  for (auto _ : state) {
    value.back() = static_cast<char>('a' + (++n % 26));
    Preferences::SetString("mem_list_other_game", value);
  }
  Preferences::Close();
}
BENCHMARK(BM_PreferenceSetString);

void BM_FileWriteAtomic4K(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.Join("GamePlay.json");
  const std::string text(4096, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Files::WriteAllText(path, text));
}
BENCHMARK(BM_FileWriteAtomic4K);

}  // namespace
