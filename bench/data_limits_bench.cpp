// Start-up of the game scene to its first drawn headless frame on a data folder whose files are
// as large as the game accepts (each just under its size limit: a padded saved game, a missions
// record of as many missions as fit, a store of large values, padded remote values, local scores
// and settings), against the same start with the shipped files. The art is built before, as in
// the start-up figure of the render benchmarks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/platform/platform.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "engine/store/files.h"
#include "engine/store/preference_db.h"
#include "game/board/block_move_controller.h"
#include "game/board/level_file.h"
#include "game/flow/game_controller.h"
#include "game/missions/achievement.h"
#include "packages/cloud/remote_config.h"
#include "packages/games_service/leaderboard_store.h"
#include "sdk/device/sdk_settings.h"

namespace {

constexpr const char* kDataFolder = "/tmp/brixel-bench-data-limits";
// Under the store's limit with the pages around the values.
constexpr std::size_t kStoreBytes = engine::PreferenceDb::kMaxFileBytes * 7 / 8;
constexpr std::size_t kOtherFileBytes = 64 * 1024;

std::string Padded(std::string text, std::size_t size) {
  if (text.size() < size) text.resize(size, ' ');
  return text;
}

std::string LargestSavedGame() {
  game::DataJs saved = game::DataJs::Empty(true);
  for (int x = 0; x < 6; ++x) (*saved.Level)[game::LevelIndex(x, 0)] = 13;
  saved.BlockPrepare = {0, 1, 2};
  saved.Score = 120;
  saved.HightScore = 900;
  return Padded(game::WriteLevelText(saved), game::kMaxLevelFileBytes);
}

std::string LargestMissions() {
  game::Achievement a;
  for (int i = 0;; ++i) {
    a.Id.push_back(game::kMissionScore);
    a.Name.push_back("Mission " + std::to_string(i));
    a.Info.push_back("Reach a best score of " + std::to_string(100 * i) + "|" + std::to_string(100 * i));
    a.Gift.push_back("Reward_1");
    a.IsComplete.push_back(false);
    a.IsUserBlock.push_back(false);
    a.IsGet.push_back(true);
    if (game::WriteAchievementText(a).size() > game::kMaxAchievementFileBytes - 200) break;
  }
  return game::WriteAchievementText(a);
}

class Folder {
 public:
  explicit Folder(bool largest) : largest_(largest) {
    if (!largest_) return;
    savedGame_ = LargestSavedGame();
    missions_ = LargestMissions();
    // Values the store reads whole into memory at its start.
    const std::string value(64 * 1024, 'v');
    for (std::size_t i = 0; i * value.size() < kStoreBytes; ++i)
      engine::Preferences::SetString("Padding" + std::to_string(i), value);
  }

  // The files as the player left them; the game rewrites some of them as it starts.
  void Lay() const {
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Preferences::SetInt("TutCount", 4);
    if (!largest_) return;
    Write("GamePlay.json", savedGame_);
    Write("Achievement.json", missions_);
    Write(nimbra::RemoteConfig::kFileName, Padded("{}", 256 * 1024));
    Write(games_service::LeaderboardStore::kFileName, Padded("{\"boards\":{}}", kOtherFileBytes));
    Write(sdk::SdkSettings::kFileName, Padded("{}", kOtherFileBytes));
  }

 private:
  static void Write(const std::string& name, const std::string& text) {
    engine::Files::WriteAllText(engine::DataFolder::Join(name), text);
  }
  bool largest_;
  std::string savedGame_, missions_;
};

void BM_StartUpWithDataFiles(benchmark::State& state) {
  BenchData data(kDataFolder);
  const Folder folder(state.range(0) != 0);
  auto platform = engine::Platform::Create({.headless = true});
  engine::TtfFontRasterizer fonts;
  engine::FontRasterizer::Set(&fonts);
  for (auto _ : state) {
    state.PauseTiming();
    folder.Lay();
    engine::Preferences::Close();
    game::BlockMoveController::IsInitGame = true;
    state.ResumeTiming();

    engine::Preferences::Open(data.dir + "/prefs.db");
    auto world = std::make_unique<engine::World>();
    world->RegisterScene("Gameplay", app::BuildGameScreen);
    world->LoadScene("Gameplay");
    world->Step();
    engine::DrawList list;
    engine::CollectScene(*world, *engine::Camera::Main(), list);
    platform->Renderer().Draw(list);
    benchmark::DoNotOptimize(platform->Renderer().ReadPixels());

    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  engine::FontRasterizer::Set(nullptr);
  state.SetLabel(state.range(0) ? "largest accepted files" : "shipped files");
}
BENCHMARK(BM_StartUpWithDataFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
