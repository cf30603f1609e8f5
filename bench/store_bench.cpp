// Store figures: one preference set (each one a commit), an atomic 4 KB file write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/files.h"
#include "engine/store/preferences.h"

using namespace engine;

namespace {

class BenchDir {
 public:
  BenchDir() {
    char name[] = "/tmp/brixel-bench-XXXXXX";
    if (mkdtemp(name)) path_ = name;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string Join(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Every value differs from the last, so every set is a commit.
void BM_PreferenceSetInt(benchmark::State& state) {
  BenchDir dir;
  Preferences::Open(dir.Join(Preferences::kFileName));
  int value = 0;
  for (auto _ : state) Preferences::SetInt("HightScore", ++value);
  Preferences::Close();
}
BENCHMARK(BM_PreferenceSetInt);

void BM_PreferenceSetString(benchmark::State& state) {
  BenchDir dir;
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
  BenchDir dir;
  const std::string path = dir.Join("GamePlay.json");
  const std::string text(4096, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(Files::WriteAllText(path, text));
}
BENCHMARK(BM_FileWriteAtomic4K);

}  // namespace
