// A data folder holding a game in progress (a board, "Score" 150, best 5144, the score missions
// of 500, 2000 and 5000 complete, the reward of the last one in use), damaged one way per row,
// then a real start of the game scene: what is kept, what is moved aside, the line that says so,
// and that no intact file is written over.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "app/sound/sound_bank.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/moved_aside.h"
#include "engine/store/preference_db.h"
#include "game/board/block_spawner.h"
#include "game/flow/score_manager.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission.h"
#include "tests/e2e/game_scene_fixture.h"

namespace {

using namespace e2e;
using engine::Preferences;
namespace fs = std::filesystem;

constexpr int kScore = 150, kBest = 5144;
const char* const kScoreMissions[] = {"Warm Up", "Rising Star", "High Flyer"};
constexpr const char* kRewardInUse = "High Flyer";
constexpr const char* kRewardPiece = "Reward_4";

struct Row {
  const char* what;
  std::string damaged;  // the file damaged ("prefs.db" for the store)
  std::function<void(const TempDir&)> damage;
  std::string logLine;
  std::vector<std::string> setAside;  // copies the start leaves beside the data, the damaged one last
  bool boardKept = true;
  int best = kBest;
};

// Still a valid record: JSON allows the spaces.
std::string Padded(const std::string& text, std::size_t size) {
  return text.size() >= size ? text : text + std::string(size - text.size(), ' ');
}

class BadStorage : public GameScene {
 protected:
  static game::DataJs SavedGame() {
    game::DataJs saved = game::DataJs::Empty(true);
    for (int x = 0; x < 5; ++x) (*saved.Level)[game::LevelIndex(x, 0)] = 12;
    (*saved.Level)[game::LevelIndex(7, 7)] = 104;
    saved.BlockPrepare = {0, 1, 2};
    saved.ListStarActive = {0, 0, 0};
    saved.Score = kScore;
    saved.HightScore = kBest;
    return saved;
  }

  static std::string Missions(bool withReward = true) {
    game::Achievement a;
    std::string error;
    EXPECT_TRUE(game::ParseAchievementText(ReadRaw(std::string(BRIXEL_ASSETS_DIR) + "/Brixel/Achievement.json"), a, error));
    for (std::size_t i = 0; i < a.Count(); ++i)
      if (std::find(std::begin(kScoreMissions), std::end(kScoreMissions), a.Name[i]) != std::end(kScoreMissions)) {
        a.IsComplete[i] = true;
        a.IsUserBlock[i] = withReward && a.Name[i] == kRewardInUse;
      }
    return game::WriteAchievementText(a);
  }

  // The folder as a player leaves it after some games: written once by the game itself (the
  // missions sorted, the tray's star draws saved), the store closed cleanly.
  void PrepareFolder() {
    engine::Files::WriteAllText(data.Join("GamePlay.json"), game::WriteLevelText(SavedGame()));
    engine::Files::WriteAllText(data.Join("Achievement.json"), Missions());
    Preferences::Open(data.Join("prefs.db"));
    for (auto [key, value] : std::map<std::string, int>{{"StartRunGame", 1},
                                                        {"TutCount", 4},
                                                        {"Sounce", 1},
                                                        {"Music", 1},
                                                        {"Score", kScore},
                                                        {"HightScore", kBest},
                                                        {"Mission_1", kBest}})
      Preferences::SetInt(key, value);
    Preferences::SetString("Level", "GamePlay");
    Preferences::Close();
    Launch();
    RunUntilOpen();
    world.reset();
    Preferences::Close();
    engine::Files::Flush();  // the damage below must not be written over by a save still pending
  }

  // Every file in the folder with its bytes, but the store (its values are checked) and the
  // analytics events, which every start appends to; as on disk once the file writer has finished.
  std::map<std::string, std::string> Contents() const {
    engine::Files::Flush();
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(data.Path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && !name.starts_with("prefs.db") && name != nimbra::Analytics::kFileName)
        out[name] = ReadRaw(entry.path().string());
    }
    return out;
  }

  bool Complete(const std::string& name) const {
    const game::Achievement& a = *Find<game::AchievementCtrl>()->AchievementData;
    for (std::size_t i = 0; i < a.Count(); ++i)
      if (a.Name[i] == name) return a.IsComplete[i];
    return false;
  }

  bool InPool(const std::string& piece) const {
    const auto& pool = Find<game::BlockSpawner>()->_block;
    return std::any_of(pool.begin(), pool.end(), [&](const engine::Template& t) { return t.name == piece; });
  }

  // The game in progress as the player left it, playable and past the tutorial.
  void ExpectGameInProgress(const Row& row) const {
    EXPECT_EQ(game::GameController::CurrentState, game::GameState::GamePlay) << "no tutorial";
    EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
    EXPECT_EQ(Preferences::GetInt("HightScore"), row.best);
    EXPECT_EQ(Digits(Find<game::ScoreManager>()->_hightscore.Get()), std::to_string(row.best));
    if (!row.boardKept) return;
    EXPECT_EQ(*Controller()->Snapshot().Level, *SavedGame().Level);
    EXPECT_EQ(Find<game::ScoreManager>()->Score, kScore);
    EXPECT_EQ(Digits(Find<game::ScoreManager>()->_score.Get()), std::to_string(kScore));
  }
};

void Remove(const TempDir& d, const std::string& name) { fs::remove(d.Join(name)); }

std::string Edited(const TempDir& d, const std::string& name, const std::string& from, const std::string& to) {
  std::string text = ReadRaw(d.Join(name));
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(BadStorage, EachDamageKeepsWhatCanBeKeptAndSetsTheRestAside) {
  const std::string sqliteHeader("SQLite format 3\0", 16);
  const Row rows[] = {
      {"an empty store",
       "prefs.db",
       [](const TempDir& d) { WriteRaw(d.Join("prefs.db"), ""); },
       "prefs.db is empty; starting an empty store",
       {}},
      {"a store of random bytes",
       "prefs.db",
       [](const TempDir& d) { WriteRaw(d.Join("prefs.db"), std::string(3000, '\x5a')); },
       "prefs.db is damaged",
       {"prefs.db.corrupt"}},
      {"a store header over garbage",
       "prefs.db",
       [&](const TempDir& d) { WriteRaw(d.Join("prefs.db"), sqliteHeader + std::string(8000, '\x7f')); },
       "prefs.db is damaged",
       {"prefs.db.corrupt"}},
      {"a store past its size limit",
       "prefs.db",
       [](const TempDir& d) { fs::resize_file(d.Join("prefs.db"), engine::PreferenceDb::kMaxFileBytes + 1); },
       "over its limit of " + std::to_string(engine::PreferenceDb::kMaxFileBytes) + "; starting an empty store",
       {"prefs.db.corrupt"}},
      {"the store lost",
       "prefs.db",
       [](const TempDir& d) { Remove(d, "prefs.db"); },
       "preferences started empty; recovered from the saved game: the game in progress, score 150, best score 5144",
       {}},
      {"damaged missions",
       "Achievement.json",
       [](const TempDir& d) {  // an entry too many, of the wrong type; the rest still readable
         WriteRaw(d.Join("Achievement.json"), Edited(d, "Achievement.json", "\"Id\":[", "\"Id\":[\"x\","));
       },
       "missions: 3 completed again from the stored counters",
       {"Achievement.json.corrupt"}},
      {"a saved game past its size limit",
       "GamePlay.json",
       [](const TempDir& d) {
         WriteRaw(d.Join("GamePlay.json"), Padded(ReadRaw(d.Join("GamePlay.json")), game::kMaxLevelFileBytes + 1));
       },
       "bytes, over its limit of 65536; treated as corrupt",
       {"GamePlay.json.corrupt"},
       false},
      {"a cell code no board holds",
       "GamePlay.json",
       [](const TempDir& d) { WriteRaw(d.Join("GamePlay.json"), Edited(d, "GamePlay.json", "[0,", "[2147483647,")); },
       "cell code 2147483647 at entry 0 is not one a board holds",
       {"GamePlay.json.corrupt"},
       false},
      {"a tutorial marker in the saved game",
       "GamePlay.json",
       [](const TempDir& d) { WriteRaw(d.Join("GamePlay.json"), Edited(d, "GamePlay.json", "[0,", "[-1,")); },
       "cell code -1 at entry 0 is not one a board holds",
       {"GamePlay.json.corrupt"},
       false},
      {"a tray piece past the template list",
       "GamePlay.json",
       [](const TempDir& d) {
         WriteRaw(d.Join("GamePlay.json"), Edited(d, "GamePlay.json", "\"BlockPrepare\":[0,", "\"BlockPrepare\":[999,"));
       },
       "saved tray slot 0 names piece 999 of",
       {}},
      {"a second damage of the saved game",
       "GamePlay.json",
       [](const TempDir& d) {
         WriteRaw(d.Join("GamePlay.json.corrupt"), "the player's own file, set aside before");
         WriteRaw(d.Join("GamePlay.json"), "{\"Level\":[0,");
       },
       "aside to " + data.Join("GamePlay.json.2.corrupt"),
       {"GamePlay.json.corrupt", "GamePlay.json.2.corrupt"},
       false},
      {"a temporary file left by a kill",
       "GamePlay.json.tmp",
       [](const TempDir& d) { WriteRaw(d.Join("GamePlay.json.tmp"), "{\"Level\":[0,0,"); },
       "removed " + data.Join("GamePlay.json.tmp") + ", left by a write cut short",
       {}},
      {"a best score stored after the saved game's",
       "prefs.db",
       [](const TempDir& d) {
         Preferences::Open(d.Join("prefs.db"));
         Preferences::SetInt("HightScore", kBest + 3);  // a count-up cut short by a kill
         Preferences::Close();
       },
       "Load Sussess",
       {},
       true,
       kBest + 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FreshInstall();
    PrepareFolder();
    row.damage(data);
    const auto before = Contents();
    engine::LogCapture log;
    Launch();
    world->Step();  // the start steps: the board's level is loaded

    // Each file set aside holds its own bytes, the damaged one last; no other file is written over.
    const auto after = Contents();
    for (const auto& [name, bytes] : before) {
      if (name == row.damaged) {
        if (!row.setAside.empty()) {
          const auto kept = after.find(row.setAside.back());
          EXPECT_TRUE(kept != after.end() && kept->second == bytes) << "the damaged file, kept as " << row.setAside.back();
        }
        continue;
      }
      EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name << " was written over";
    }
    for (const std::string& name : row.setAside) EXPECT_TRUE(fs::exists(data.Join(name))) << name;
    EXPECT_FALSE(fs::exists(data.Join("GamePlay.json.tmp")));

    RunUntilOpen();
    EXPECT_TRUE(log.Contains(row.logLine)) << "the line saying what happened";
    ExpectGameInProgress(row);
    for (const char* mission : kScoreMissions) EXPECT_TRUE(Complete(mission)) << mission;
    EXPECT_TRUE(InPool(kRewardPiece)) << "the reward piece stays in use";
  }
}

// Damaged missions whose copy no longer says which reward was in use: what was earned is earned
// again, its reward piece not in use until the player picks it.
TEST_F(BadStorage, MissionsCopyWithoutItsRewardFlags) {
  PrepareFolder();
  WriteRaw(data.Join("Achievement.json"), Missions().substr(0, 40));
  Launch();
  RunUntilOpen();
  for (const char* mission : kScoreMissions) EXPECT_TRUE(Complete(mission)) << mission;
  EXPECT_FALSE(Complete("Legend")) << "20000 is above the best";
  EXPECT_FALSE(InPool(kRewardPiece));
}

// A truly first start still runs the tutorial, and one whose store was lost with only the
// first-run record saved (the tutorial not yet played through) runs it again.
TEST_F(BadStorage, TheTutorialRunsOnlyWithoutASavedRealGame) {
  Launch();
  EXPECT_EQ(game::GameController::CurrentState, game::GameState::Tut1);
  engine::Files::Flush();
  const std::string firstRun = ReadRaw(data.Join("GamePlay.json"));
  world.reset();
  Preferences::Close();
  fs::remove(data.Join("prefs.db"));
  Launch();
  EXPECT_EQ(game::GameController::CurrentState, game::GameState::Tut1);
  engine::Files::Flush();
  EXPECT_EQ(ReadRaw(data.Join("GamePlay.json")), firstRun);
}

// A data folder that cannot be written (a storage remounted read-only): the save is read and
// played, the game says once that nothing will be saved, and no file changes. Run in a child
// that drops root, for whom the folder's modes would not count.
TEST_F(BadStorage, AReadOnlyFolderIsReadAndPlayedInMemory) {
  PrepareFolder();
  const auto before = Contents();
  for (const auto& entry : fs::directory_iterator(data.Path())) fs::permissions(entry.path(), fs::perms(0444));
  const std::string store = ReadRaw(data.Join("prefs.db"));
  fs::permissions(data.Path(), fs::perms(0555));
  // The launch above started making the effects on a thread of their own: a child forked before
  // they are made would wait for them for ever at its first sound.
  app::GetSounds().EffectNames();
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    Launch();
    RunUntilOpen();
    Drag(0, FingerOver(0, 0, 4));
    StepFor(1.5);
    const bool played = game::GameController::CurrentState == game::GameState::GamePlay &&
                        Find<game::ScoreManager>()->Score > kScore && Preferences::GetInt("HightScore") == kBest;
    const bool toldOnce = std::count_if(log.Lines().begin(), log.Lines().end(),
                                        [](const std::string& l) {
                                          return l.find("cannot be written (") != std::string::npos &&
                                                 l.find("nothing will be saved") != std::string::npos;
                                        }) == 1 &&
                          log.Contains("preferences: " + data.Join("prefs.db") + " read from a folder that cannot be written");
    const bool quiet = std::none_of(log.Lines().begin(), log.Lines().end(),
                                    [](const std::string& l) { return l.find("files: cannot") != std::string::npos; });
    _exit(played ? (toldOnce ? (quiet ? 0 : 6) : 5) : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(data.Path(), fs::perms(0755));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: cannot drop root, 4: the save was not played, 5: not told once, "
                                       "6: a write failure was logged";
  EXPECT_EQ(Contents(), before) << "nothing on disk changes";
  EXPECT_EQ(ReadRaw(data.Join("prefs.db")), store);
}

}  // namespace
