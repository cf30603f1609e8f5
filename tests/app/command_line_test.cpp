#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/command_line.h"

using app::CommandLine;
using app::ParseCommandLine;

namespace {

TEST(CommandLine, NoFlagsGiveTheDefaults) {
  const auto parsed = ParseCommandLine({});
  ASSERT_EQ(parsed.error, "");
  const CommandLine& o = parsed.options;
  EXPECT_FALSE(o.headless);
  // Seed and frames are optional values, so "not given" stays distinct from any number the user
  // could pass.
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.frames);
  EXPECT_EQ(o.windowWidth, 540);
  EXPECT_EQ(o.windowHeight, 960);
  EXPECT_EQ(o.screenshotEvery, 0);
  EXPECT_EQ(o.dataDir, "");
}

TEST(CommandLine, EveryFlagSetsItsOption) {
  const auto parsed = ParseCommandLine({"--data-dir",
                                        "/tmp/d",
                                        "--seed",
                                        "18446744073709551615",
                                        "--headless",
                                        "--frames",
                                        "600",
                                        "--screenshot",
                                        "last.png",
                                        "--screenshot-every",
                                        "60",
                                        "shots",
                                        "--window",
                                        "720X1280",
                                        "--autoplay",
                                        "--country",
                                        "VN",
                                        "--consent",
                                        "no",
                                        "--offers",
                                        "take",
                                        "--moves",
                                        "25",
                                        "--dump",
                                        "state.json",
                                        "--scene",
                                        "Gallery",
                                        "--ads-debug",
                                        "--help",
                                        "--version",
                                        "--clock-start",
                                        "2027-01-01T23:59:30Z",
                                        "--stand-ins",
                                        "scenario"});
  ASSERT_EQ(parsed.error, "");
  const CommandLine& o = parsed.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600u);
  EXPECT_EQ(o.screenshotFile, "last.png");
  EXPECT_EQ(o.screenshotEvery, 60);
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.country, "vn");
  EXPECT_FALSE(o.consentYes);
  EXPECT_EQ(ParseCommandLine({"--lang", "ES"}).options.lang, "es");
  EXPECT_EQ(o.takeOffers, true);
  EXPECT_EQ(o.moves, 25);
  EXPECT_EQ(o.dumpFile, "state.json");
  EXPECT_EQ(o.scene, "Gallery");
  EXPECT_TRUE(o.adsDebug);
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.clockStartMs, 1798847970000);
  EXPECT_EQ(o.standInsDir, "scenario");
}

TEST(CommandLine, ClockStartTakesAUtcDateTime) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> ms;
  };
  const Case cases[] = {
      {"2027-01-01T23:59:30Z", 1798847970000},
      {"2027-01-01T23:59:30", 1798847970000},
      {"2027-01-01 23:59", 1798847940000},
      {"2027-01-01", 1798761600000},
      {"2028-02-29T00:00Z", 1835395200000},
      {"1970-01-01", 0},
      {"2027-02-29", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-01-01T24:00", std::nullopt},
      {"2027-1-1", std::nullopt},
      {"2027-01-01T23:59:3", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseIsoDateTime(c.text), c.ms) << c.text;
}

TEST(CommandLine, BadValuesAreRefusedWithAMessageNamingTheFlag) {
  struct Case {
    std::vector<std::string> args;
    const char* message;  // a part of the error
  };
  const Case cases[] = {
      {{"--fast"}, "unknown flag '--fast'"},
      {{"level1"}, "unknown flag 'level1'"},
      {{"--seed"}, "--seed needs a whole number"},
      {{"--seed", "-3"}, "--seed needs a whole number; got '-3'"},
      {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
      {{"--frames", "0"}, "--frames needs a whole number from 1"},
      {{"--frames", "12abc"}, "got '12abc'"},
      {{"--frames", "--headless"}, "--frames needs"},
      {{"--screenshot-every", "60"}, "--screenshot-every needs a folder"},
      {{"--screenshot-every", "x", "dir"}, "--screenshot-every needs a number of frames"},
      {{"--window", "540"}, "--window needs a size WxH"},
      {{"--window", "540x"}, "got '540x'"},
      {{"--window", "10x960"}, "from 64 to 16384"},
      {{"--window", "540x960x2"}, "got '540x960x2'"},
      {{"--country", "usa"}, "--country needs a two-letter country code"},
      {{"--country", "u1"}, "got 'u1'"},
      {{"--consent", "maybe"}, "--consent needs yes or no; got 'maybe'"},
      {{"--lang", "fr"}, "--lang needs one of en, vi, es; got 'fr'"},
      {{"--lang"}, "--lang needs a language code"},
      {{"--offers", "all"}, "--offers needs take or decline; got 'all'"},
      {{"--moves", "0"}, "--moves needs"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir", ""}, "empty"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--dump"}, "--dump needs a file name"},
      {{"--scene", "Menu"}, "--scene needs Gameplay or Gallery; got 'Menu'"},
      {{"--clock-start", "2027-02-30"}, "--clock-start needs a UTC date-time YYYY-MM-DDTHH:MM[:SS][Z]"},
      {{"--stand-ins"}, "--stand-ins needs a folder"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine(c.args);
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.args[0] << ": " << parsed.error;
  }
}

TEST(CommandLine, MovesTakesACapOrAScriptFile) {
  // Text that is not a number is taken as a file name and leaves the cap unset. 2000000 is a
  // number beyond the limit, so it is refused and not tried as a file.
  EXPECT_EQ(ParseCommandLine({"--moves", "40"}).options.moves, 40);
  const auto script = ParseCommandLine({"--moves", "opening.moves"});
  EXPECT_EQ(script.error, "");
  EXPECT_EQ(script.options.movesFile, "opening.moves");
  EXPECT_FALSE(script.options.moves);
  EXPECT_NE(ParseCommandLine({"--moves", "2000000"}).error.find("or a script file"), std::string::npos);
}

TEST(CommandLine, TheHelpListsEveryFlag) {
  const std::string help = app::CommandLineHelp();
  for (const char* flag : {"--data-dir", "--seed", "--headless", "--frames", "--screenshot ", "--screenshot-every", "--window",
                           "--autoplay", "--moves", "--country", "--lang", "--dump", "--scene", "--ads-debug", "--help",
                           "--version", "--clock-start", "--stand-ins"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
