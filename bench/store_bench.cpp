// Store figures: one preference set (each one a commit, checkpointed on the store's thread), the
// main thread's hand-over of a 4 KB file save, and the file writer's end-to-end latency: from the
// hand-over to the file synced, renamed into place and its folder synced.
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

void BM_FileSave4K(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.Join("GamePlay.json");
  const std::string text(4096, 'x');
  for (auto _ : state) Files::Save(path, text);
  Files::Flush();
}
BENCHMARK(BM_FileSave4K);

// With the preference store open, as in the game: its log is synced before each rename.
void BM_FileWriterEndToEnd4K(benchmark::State& state) {
  TempDir dir;
  Preferences::Open(dir.Join(Preferences::kFileName));
  Preferences::SetInt("Score", 1);
  const std::string path = dir.Join("GamePlay.json");
  const std::string text(4096, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Files::WriteAllText(path, text));
  Preferences::Close();
}
BENCHMARK(BM_FileWriterEndToEnd4K)->Unit(benchmark::kMicrosecond);

}  // namespace
