#include <gtest/gtest.h>

#include "game/board/level_file.h"

using namespace game;

TEST(LevelFile, TheEmptyRecordIsOneCompactLine) {
  std::string expected = "{\"Level\":[0";
  for (int i = 1; i < 64; ++i) expected += ",0";
  expected += "],\"BlockPrepare\":[-1,-1,-1],\"ListStarActive\":[-1,-1,-1]}";
  EXPECT_EQ(WriteLevelText(DataJs::Empty(true)), expected);
}

TEST(LevelFile, AnAbsentMemberIsWrittenAsAnEmptyArray) {
  const std::string text = WriteLevelText(DataJs::Empty(false));
  EXPECT_NE(text.find("\"BlockPrepare\":[-1,-1,-1],\"ListStarActive\":[]}"), std::string::npos);
  EXPECT_EQ(WriteLevelText(DataJs{}), "{\"Level\":[],\"BlockPrepare\":[],\"ListStarActive\":[]}");
}

TEST(LevelFile, TheReaderTakesAnyOrderWhiteSpaceAndUnknownMembers) {
  std::string level = "[5";
  for (int i = 1; i < 64; ++i) level += ", 0";
  level += "]";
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
  std::string s = "[" + first;
  for (int i = 1; i < n; ++i) s += ",0";
  return s + "]";
}

TEST(LevelFile, TextsABoardCannotBeBuiltFromAreRefused) {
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
  DataJs d;
  std::string error;
  EXPECT_TRUE(ParseLevelText("{\"Level\":" + Codes(64, "-2147483648") + tray, d, error)) << error;
}
