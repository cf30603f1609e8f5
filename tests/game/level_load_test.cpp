#include "tests/game/board_fixture.h"

using namespace boardtest;

namespace {

class LevelLoad : public BoardScene {};

TEST_F(LevelLoad, FirstStartCopiesTheShippedTextAndLaterLoadsReadTheCopy) {
  const std::string shipped = LevelWithCodes({{{0, 7}, 13}});
  ShipLevel("Tut_1", shipped);
  LogCapture log;
  DataJs d = GridManager::LoadLevelData("Tut_1");
  EXPECT_EQ(log.Count("Load Sussess"), 1u);
  EXPECT_EQ((*d.Level)[0], 13);
  std::string copy;
  ASSERT_TRUE(Files::ReadAllText(data.Join("Tut_1.json"), copy));
  EXPECT_EQ(copy, shipped);

  ShipLevel("Tut_1", LevelWithCodes({{{0, 7}, 19}}));  // a changed resource changes nothing
  EXPECT_EQ((*GridManager::LoadLevelData("Tut_1").Level)[0], 13);
}

TEST_F(LevelLoad, NoCopyAndAnEmptyTextGiveTheDefaultAndWriteNothing) {
  const std::vector<std::pair<const char*, bool>> cases = {{"empty text", true}, {"missing text", false}};
  for (const auto& [what, ship] : cases) {
    if (ship) ShipLevel("GamePlay", "");
    LogCapture log;
    DataJs d = GridManager::LoadLevelData("GamePlay");
    EXPECT_EQ(log.Count("Load Faild"), 1u) << what;
    EXPECT_EQ(*d.Level, std::vector<std::int32_t>(64, 0)) << what;
    EXPECT_EQ(*d.BlockPrepare, (std::vector<std::int32_t>{-1, -1, -1})) << what;
    EXPECT_EQ(*d.ListStarActive, (std::vector<std::int32_t>{-1, -1, -1})) << what;
    EXPECT_FALSE(Files::Exists(data.Join("GamePlay.json"))) << what;
  }
}

TEST_F(LevelLoad, AnUnusableCopyIsMovedAsideAndTheLevelLoadsAsIfItWereMissing) {
  // Each text fails at a different point: JSON cut off inside an array, a board of 3 entries
  // instead of 64, and a list of 2 slots instead of 3. Both LevelWithCodes({}) calls give the same
  // text, so the position found in one holds in the other, and 10 is the length of [-1,-1,-1].
  const std::vector<std::pair<const char*, std::string>> broken = {
      {"truncated", "{\"Level\":[0,0,"},
      {"short board", "{\"Level\":[1,2,3],\"BlockPrepare\":[-1,-1,-1]}"},
      {"two slots", LevelWithCodes({}).replace(LevelWithCodes({}).find("[-1,-1,-1]"), 10, "[-1,-1]")},
  };
  const std::string shipped = LevelWithCodes({{{3, 3}, 15}});
  for (const auto& [what, text] : broken) {
    SCOPED_TRACE(what);
    // Clears what the pass before set aside, so that the file compared below comes from this load.
    Files::Remove(data.Join("GamePlay.json.corrupt"));
    // With a shipped text the level is seeded again from it.
    ShipLevel("GamePlay", shipped);
    Files::WriteAllText(data.Join("GamePlay.json"), text);
    LogCapture log;
    DataJs d = GridManager::LoadLevelData("GamePlay");
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_EQ(log.Count("Load Sussess"), 1u);
    EXPECT_EQ((*d.Level)[LevelIndex(3, 3)], 15);
    std::string aside;
    ASSERT_TRUE(Files::ReadAllText(data.Join("GamePlay.json.corrupt"), aside));
    EXPECT_EQ(aside, text);

    // Without one, the default record.
    ShipLevel("GamePlay", "");
    // The load above left a good copy behind. Unless it is broken again, this load would return
    // its 15 at {3, 3} instead of zeros.
    Files::WriteAllText(data.Join("GamePlay.json"), text);
    LogCapture log2;
    EXPECT_EQ(*GridManager::LoadLevelData("GamePlay").Level, std::vector<std::int32_t>(64, 0));
    EXPECT_EQ(log2.Count("Load Faild"), 1u);
  }
}

TEST_F(LevelLoad, SaveWritesTheCompactRecordWithoutALogLine) {
  LogCapture log;
  GridManager::SaveLevel("GamePlay", DataJs::Empty(true));
  std::string text;
  ASSERT_TRUE(Files::ReadAllText(data.Join("GamePlay.json"), text));
  EXPECT_EQ(text, WriteLevelText(DataJs::Empty(true)));
  EXPECT_TRUE(log.Lines().empty());
  Files::Flush();  // the read is served from the writer's queue; its .tmp is gone once it is idle
  EXPECT_FALSE(Files::Exists(data.Join("GamePlay.json.tmp")));
}

TEST_F(LevelLoad, GetLevelDataMapsEntriesToCellsAndHandsTheTrayToTheSpawner) {
  Preferences::SetInt("StartRunGame", 1);
  // Four corners with four different codes reveal a mirrored or swapped axis. A cell's entry is (7
  // - y) * 8 + x, so {7, 0} is entry 63; with x and y swapped, 11 and 14 would trade places.
  ShipLevel("GamePlay", LevelWithCodes({{{0, 7}, 11}, {{7, 7}, 12}, {{0, 0}, 13}, {{7, 0}, 14}}, {-1, 4, -1}));
  BuildScene();
  const Board8<int> grid = builder->GetLevelData();
  EXPECT_EQ(grid[0][7], 11) << "entry 0 is the top-left cell";
  EXPECT_EQ(grid[7][7], 12) << "entry 7 is the top-right cell";
  EXPECT_EQ(grid[0][0], 13) << "entry 56 is the bottom-left cell";
  EXPECT_EQ(grid[7][0], 14) << "entry 63 is the bottom-right cell";
  EXPECT_EQ(spawner->LisBlock, (std::array<std::int32_t, 3>{-1, 4, -1}));
  EXPECT_EQ(spawner->ListStarActive, (std::array<std::int32_t, 3>{-1, -1, -1})) << "the star draws are not loaded";
}

}  // namespace
