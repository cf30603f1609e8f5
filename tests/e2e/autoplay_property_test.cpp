// Many seeded games, played through the pointer by a bot that mixes the greedy choice with random
// legal moves. After every settled move: no row or column of the board is full, the score is the
// sum of the moves' points, and the saved game holds the board's cells; every few moves the app is
// started again and the saved game must come back as the same board and score.
#include <algorithm>
#include <optional>

#include "app/autoplay.h"
#include "app/autoplay_choice.h"
#include "engine/store/files.h"
#include "game/board/grid_data.h"
#include "game/board/level_file.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"

using engine::Preferences;

namespace {

constexpr int kGames = 5;
constexpr int kLaunchesPerGame = 3;  // a game still going after these is left there
constexpr int kMovesPerLaunch = 7;
constexpr int kFramesPerLaunch = 3000;
constexpr float kRandomMoveShare = 0.4f;
const app::DragPace kQuick{2, 2};

// The cells of a level text with a block, as the bot's board bits; none when it cannot be read.
std::optional<std::uint64_t> SavedCells(const std::string& text) {
  game::DataJs d;
  std::string error;
  if (!game::ParseLevelText(text, d, error)) return std::nullopt;
  app::BoardModel board;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if ((*d.Level)[game::LevelIndex(x, y)] > 0) board.Fill(x, y);
  return board.Bits();
}

// The game as the rules say it goes: the board, and one point per block plus the line points,
// times the combo from the second clearing move in a row on.
struct Expected {
  app::BoardModel board;
  int score = 0;
  int combo = 0;
  int bestCombo = 0;  // so a run shows that combos were played

  void Play(const app::PieceShape& piece, const app::Move& m) {
    const int lines = board.Place(piece, m.x, m.y);
    combo = lines > 0 ? combo + 1 : 0;
    bestCombo = std::max(bestCombo, combo);
    score += piece.blocks + 10 * lines * (lines + 1) / 2 * (combo >= 2 ? combo : 1);
  }
};

class AutoplayProperty : public e2e::GameScene {
 protected:
  // A player for one launch: checks the game each time it is asked for a move (the previous move
  // has then settled), then picks the next one.
  struct Player {
    AutoplayProperty* test;
    Expected* expected;
    engine::Random random;
    const app::Autoplay* bot = nullptr;
    std::optional<std::pair<app::Move, app::PieceShape>> chosen;
    int counted = 0;  // moves of this launch taken into the expectation
    bool gameOver = false;

    void CountLanded() {
      if (bot->MovesPlayed() == counted || !chosen) return;
      ASSERT_EQ(bot->MovesPlayed(), counted + 1);
      expected->Play(chosen->second, chosen->first);
      ++counted;
      chosen.reset();
    }

    std::optional<app::Move> Next(const app::GameView& view) {
      CountLanded();
      test->CheckSettledGame(view, *expected);
      const std::vector<app::TrayPiece> tray = view.Tray();
      const std::vector<app::Move> legal = app::LegalMoves(view.Board(), tray, false);
      if (legal.empty()) gameOver = true;
      if (legal.empty() || counted >= kMovesPerLaunch) return std::nullopt;
      std::optional<app::Move> m;
      if (random.Value() < kRandomMoveShare)
        m = legal[random.Range(0, static_cast<int>(legal.size()))];
      else
        m = app::ChooseMove(view.Board(), tray, false, random);
      for (const auto& p : tray)
        if (p.slot == m->slot) chosen = {{*m, p.shape}};
      return m;
    }
  };

  void StartNewGame() {
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("StartRunGame", 1);  // past the tutorial
    Preferences::SetInt("Score", 0);
    Preferences::Close();
    engine::Files::Remove(data.Join("GamePlay.json"));
  }

  void CheckSettledGame(const app::GameView& view, const Expected& expected) {
    const app::BoardModel board = view.Board();
    EXPECT_FALSE(board.AnyLineFull()) << "seed " << seed_;
    EXPECT_EQ(board.Bits(), expected.board.Bits()) << "seed " << seed_;
    EXPECT_EQ(Preferences::GetInt("Score"), expected.score) << "seed " << seed_;
    if (auto* score = Find<game::ScoreManager>()) {
      EXPECT_EQ(score->Score, expected.score) << "seed " << seed_;
    }
    EXPECT_EQ(SavedCells(OnDisk("GamePlay.json")), board.Bits()) << "seed " << seed_;
  }

  // One launch of the app on the game so far, played until the game ends or for a few moves;
  // true when the game ended.
  bool PlayLaunch(Expected& expected) {
    Launch(seed_);
    RunUntilOpen();
    expected.combo = 0;  // a new scene counts its combo afresh
    Player player{this, &expected, engine::Random(seed_), nullptr, std::nullopt};
    app::Autoplay bot(
        *world, [&player](const app::GameView& v) { return player.Next(v); }, 0, kQuick);
    player.bot = &bot;
    for (int i = 0; i < kFramesPerLaunch && !bot.Finished(); ++i) world->Step();
    EXPECT_TRUE(bot.Finished()) << "seed " << seed_ << " after " << bot.MovesPlayed() << " moves";
    player.CountLanded();
    moves_ += player.counted;
    if (player.counted == kMovesPerLaunch && !player.gameOver) return false;
    // The bot stops early only at the end of the game: no tray piece fits the expected board.
    EXPECT_TRUE(app::LegalMoves(expected.board, bot.View().Tray(), false).empty()) << "seed " << seed_;
    return true;
  }

  std::uint64_t seed_ = 1;
  int moves_ = 0;
};

TEST_F(AutoplayProperty, EverySettledMoveLeavesNoFullLineTheRulesScoreAndTheSameSavedBoard) {
  engine::LogCapture log;
  int bestCombo = 0, gamesOver = 0;
  for (int game = 0; game < kGames && !HasFailure(); ++game) {
    StartNewGame();
    Expected expected;
    for (int launch = 0; launch < kLaunchesPerGame && !HasFailure(); ++launch) {
      seed_ = 1000 + 97 * game + launch;
      if (PlayLaunch(expected)) {
        ++gamesOver;
        break;
      }
    }
    bestCombo = std::max(bestCombo, expected.bestCombo);
  }
  EXPECT_FALSE(log.Contains("not taken")) << "every move of the bot is put down where it aimed";
  EXPECT_GT(moves_, kGames * kMovesPerLaunch);
  EXPECT_GE(bestCombo, 2) << "the combo points were put to the test";
  EXPECT_GT(gamesOver, 0) << "a game was played to its end";
}

// A line's sweep takes its blocks away one by one; a block put on one of its freed cells before
// the sweep gets there stays.
TEST_F(AutoplayProperty, ABlockPutOnALineStillBeingSweptStays) {
  game::DataJs level = game::DataJs::Empty(true);
  for (int x = 0; x < 7; ++x) (*level.Level)[game::LevelIndex(x, 0)] = 11;
  level.BlockPrepare = {0, 0, 0};  // single blocks
  level.ListStarActive = {0, 0, 0};
  StartNewGame();
  WriteRaw(data.Join("GamePlay.json"), game::WriteLevelText(level));
  Launch();
  RunUntilOpen();
  app::Autoplay bot(*world, app::ScriptedMoves({{0, 7, 0}, {1, 0, 0}}), 0, {1, 1});
  for (int i = 0; i < 600 && !bot.Finished(); ++i) world->Step();
  ASSERT_EQ(bot.MovesPlayed(), 2);
  for (int i = 0; i < 60; ++i) world->Step();  // the sweep is long over
  auto* grid = Find<game::GridData>();
  EXPECT_TRUE(grid->BlockObjs[0][0]);
  EXPECT_TRUE(grid->BlockScripts[0][0]);
  EXPECT_EQ(SavedCells(OnDisk("GamePlay.json")), std::uint64_t{1});
}

}  // namespace
