#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/board/level_file.h"

using namespace game;

TEST(LevelFile, TheEmptyRecordIsOneCompactLine) {
  // The first 0 is written here and the loop adds 63 more, each with its comma in front.
  std::string expected = "{\"Level\":[0";
  for (int i = 1; i < 64; ++i) expected += ",0";
  expected += "],\"BlockPrepare\":[-1,-1,-1],\"ListStarActive\":[-1,-1,-1]}";
  EXPECT_EQ(WriteLevelText(DataJs::Empty(true)), expected);
}

TEST(LevelFile, AnAbsentMemberIsWrittenAsAnEmptyArray) {
  const std::string text = WriteLevelText(DataJs::Empty(false));
  // Empty(false) fills the board and the tray and leaves out the star list, while a plain DataJs
  // has no member at all.
  EXPECT_NE(text.find("\"BlockPrepare\":[-1,-1,-1],\"ListStarActive\":[]}"), std::string::npos);
  EXPECT_EQ(WriteLevelText(DataJs{}), "{\"Level\":[],\"BlockPrepare\":[],\"ListStarActive\":[]}");
}

TEST(LevelFile, TheReaderTakesAnyOrderWhiteSpaceAndUnknownMembers) {
  std::string level = "[5";
  for (int i = 1; i < 64; ++i) level += ", 0";
  level += "]";
  // The unknown member holds an object of its own, so the reader has to skip a nested value and
  // not just a number.
  const std::string text = "{ \"extra\": {\"a\": 1},\n \"BlockPrepare\" : [ 2, -1, 17 ],\n \"Level\": " + level + " }";
  DataJs d;
  std::string error;
  ASSERT_TRUE(ParseLevelText(text, d, error)) << error;
  EXPECT_EQ((*d.Level)[0], 5);
  EXPECT_EQ(*d.BlockPrepare, (std::vector<std::int32_t>{2, -1, 17}));
  EXPECT_FALSE(d.ListStarActive.has_value()) << "a missing member stays absent";
}

TEST(LevelFile, WrittenRecordsReadBackTheSame) {
  DataJs d = DataJs::Empty(true);
  (*d.Level)[7] = 131;
  (*d.Level)[56] = -2;
  d.BlockPrepare = {4, -1, 11};
  d.ListStarActive = {0, 99, -1};
  DataJs back;
  std::string error;
  ASSERT_TRUE(ParseLevelText(WriteLevelText(d), back, error));
  EXPECT_EQ(*back.Level, *d.Level);
  EXPECT_EQ(*back.BlockPrepare, *d.BlockPrepare);
  EXPECT_EQ(*back.ListStarActive, *d.ListStarActive);
}

// "[0,0,...]" with n zeros, the first replaced by first.
std::string Codes(int n, const std::string& first = "0") {
  // The text of first goes in as it stands, so a caller can place a quoted string, a fraction or a
  // number that is too large in an otherwise good array.
  std::string s = "[" + first;
  for (int i = 1; i < n; ++i) s += ",0";
  return s + "]";
}

TEST(LevelFile, TextsABoardCannotBeBuiltFromAreRefused) {
  // The tray begins with a comma and closes the object, so it can follow a Level array directly.
  // Each case then differs from a good text in one point.
  const std::string tray = ",\"BlockPrepare\":[-1,-1,-1]}";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{\"Level\":[0,0"},
      {"not an object", "[1,2,3]"},
      {"empty text", ""},
      {"63 cells", "{\"Level\":" + Codes(63) + tray},
      {"65 cells", "{\"Level\":" + Codes(65) + tray},
      {"no Level", "{\"BlockPrepare\":[-1,-1,-1]}"},
      {"two tray slots", "{\"Level\":" + Codes(64) + ",\"BlockPrepare\":[-1,-1]}"},
      {"no tray", "{\"Level\":" + Codes(64) + "}"},
      {"a string code", "{\"Level\":" + Codes(64, "\"5\"") + tray},
      {"a fraction", "{\"Level\":" + Codes(64, "0.5") + tray},
      {"beyond 32 bits", "{\"Level\":" + Codes(64, "4294967296") + tray},
      {"tray not an array", "{\"Level\":" + Codes(64) + ",\"BlockPrepare\":3}"},
  };
  for (const auto& [what, text] : cases) {
    DataJs d;
    std::string error;
    EXPECT_FALSE(ParseLevelText(text, d, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  // The other side of the range check: the lowest 32-bit value is still taken, while 4294967296
  // above, which would become 0 if cut to 32 bits, is refused.
  DataJs d;
  std::string error;
  EXPECT_TRUE(ParseLevelText("{\"Level\":" + Codes(64, "-2147483648") + tray, d, error)) << error;
}

TEST(LevelFile, ASavedGameCarriesItsScoresAfterTheBoardAndTray) {
  DataJs d = DataJs::Empty(true);
  d.Score = 63;
  d.HightScore = 2147483647;
  const std::string text = WriteLevelText(d);
  EXPECT_EQ(text.substr(text.find("\"ListStarActive\"")),
            "\"ListStarActive\":[-1,-1,-1],\"Score\":63,\"HightScore\":2147483647}");
  DataJs back;
  std::string error;
  ASSERT_TRUE(ParseLevelText(text, back, error)) << error;
  EXPECT_EQ(back.Score, 63);
  EXPECT_EQ(back.HightScore, 2147483647);

  ASSERT_TRUE(ParseLevelText(WriteLevelText(DataJs::Empty(true)), back, error));
  EXPECT_FALSE(back.Score.has_value()) << "a record without scores, as older files are";
  EXPECT_FALSE(back.HightScore.has_value());
}

TEST(LevelFile, BadScoresAreLoggedAndIgnoredAndTheBoardStillLoads) {
  const std::string board = "{\"Level\":" + Codes(64, "12") + ",\"BlockPrepare\":[1,-1,-1]";
  struct Case {
    const char* what;
    std::string members;
    std::optional<std::int32_t> score, best;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"negative", ",\"Score\":-5,\"HightScore\":40", std::nullopt, 40, "\"Score\" is not a score of 0 or more (-5)"},
      {"a fraction", ",\"Score\":12,\"HightScore\":40.5", 12, std::nullopt, "\"HightScore\" is not a score of 0 or more (40.5)"},
      {"a string", ",\"Score\":\"12\",\"HightScore\":40", std::nullopt, 40, "\"Score\" is not a score of 0 or more (string)"},
      {"beyond 32 bits", ",\"Score\":4294967296", std::nullopt, std::nullopt,
       "\"Score\" is not a score of 0 or more (4294967296)"},
      {"an array", ",\"HightScore\":[40]", std::nullopt, std::nullopt, "\"HightScore\" is not a score of 0 or more (array)"},
      {"best below the score", ",\"Score\":50,\"HightScore\":40", 50, 50, "best score 40 below the score 50"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    DataJs d;
    std::string error;
    ASSERT_TRUE(ParseLevelText(board + c.members + "}", d, error)) << c.what << ": " << error;
    EXPECT_EQ((*d.Level)[0], 12) << c.what;
    EXPECT_EQ(d.Score, c.score) << c.what;
    EXPECT_EQ(d.HightScore, c.best) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  }
}
