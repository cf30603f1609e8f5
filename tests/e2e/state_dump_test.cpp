/*
 * Parses the state dump of a freshly launched first run as JSON and checks the tutorial state,
 * board, tray and counters in it.
 */
#include "app/state_dump.h"
#include "engine/store/json.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

TEST_F(GameScene, TheDumpShowsTheBoardTrayAndProgress) {
  Launch();
  RunUntilOpen();
  engine::Json j;
  ASSERT_TRUE(engine::ParseJson(app::StateDumpText(*world), j));
  EXPECT_EQ(j["state"], "Tut1");
  EXPECT_EQ(j["Level"], "Tut_1");
  EXPECT_EQ(j["Score"], 0);
  EXPECT_EQ(j["HightScore"], 0);
  ASSERT_EQ(j["board"].size(), 8u);
  // Rows are listed top first, so row 3 of 8 from the bottom has index 8 - 1 - 3 = 4.
  EXPECT_EQ(j["board"][4][0], 13) << "row 3 from the bottom is the fifth from the top";
  EXPECT_EQ(j["board"][4][7], 104);
  EXPECT_TRUE(j["tray"][0].is_null());
  EXPECT_EQ(j["tray"][1]["template"], 12);
  EXPECT_EQ(j["tray"][1]["name"], "Block_12");
  EXPECT_EQ(j["LisBlock"], engine::Json::array({-1, -1, -1}));
  EXPECT_EQ(j["BlockCount"], 0);
}

}  // namespace
