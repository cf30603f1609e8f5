// Reading "ads_region" into region records, without the scheduler: conversions, required and
// optional fields, and the partial-parse rule.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "sdk/cloud/ads_region_parser.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::OrderedJson;
using sdk::ObjectAdsCf;
using sdk::StepList;

// The nine required fields, every one set to 1.
OrderedJson RequiredFields() {
  OrderedJson region = OrderedJson::object();
  for (const char* f : {"typeBanner", "fullTotalOfday", "fullLevelStart", "fullNumover", "fullDeltatime", "fullShowWhenReplay",
                        "giftTotalOfday", "giftDeltatime", "countLoseShowSkip"})
    region[f] = 1;
  return region;
}

// Reading a region falls back on stored configuration, so each test gets its own preferences
// database in a temporary folder. The folder member exists before the constructor body opens the
// database, and the destructor body closes the database before that member goes.
class RemoteConfigParse : public ::testing::Test {
 protected:
  RemoteConfigParse() { engine::Preferences::Open(dir.Join("prefs.db")); }
  ~RemoteConfigParse() override { engine::Preferences::Close(); }

  // The region with one field replaced by the JSON text `value`.
  static sdk::AdsRegionRead ReadWith(const char* field, const char* value) {
    // The value goes through the JSON parser so that a case can choose its JSON type: 3 arrives as
    // a number, "3" in quotes as text, null as a JSON null. The assignment replaces the valid 1,
    // which leaves the eight other required fields correct, so any problem reported comes from
    // this field.
    OrderedJson region = RequiredFields();
    region[field] = OrderedJson::parse(value);
    return sdk::readAdsRegion("vn", region);
  }

  TempDir dir;
};

TEST_F(RemoteConfigParse, IntegersRoundHalvesToEvenAndReadTextBooleansAndNull) {
  struct Case {
    const char* value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"1.5", 2},
      {"2.5", 2},
      {"-2.5", -2},
      {"3.4999", 3},
      {"\"3\"", 3},
      {"\" -7 \"", -7},
      {"\"+4\"", 4},
      {"true", 1},
      {"false", 0},
      {"null", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483648.5", -2147483647 - 1},
      {"2147483646.5", 2147483646},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto read = ReadWith("typeBanner", c.value);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.problems.front());
    EXPECT_EQ(read.record.typeBanner, c.expected);
  }
}

TEST_F(RemoteConfigParse, ValuesThatAreNotInt32IntegersDoNotConvert) {
  for (const char* value : {"2147483648", "-2147483649", "2147483647.5", "1e300", "18446744073709551615", "\"abc\"", "\"3.0\"",
                            "\"\"", "\"2147483648\"", "[]", "{}"}) {
    SCOPED_TRACE(value);
    const auto read = ReadWith("typeBanner", value);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems.front().rfind("\"typeBanner\" ", 0), 0u) << read.problems.front();
  }
}

TEST_F(RemoteConfigParse, IntervalsInSecondsAreHeldInMilliseconds) {
  struct Case {
    const char* value;
    bool ok;
    std::int32_t ms;
  };
  const Case cases[] = {{"45", true, 45000},
                        {"1.5", true, 2000},
                        {"\"20\"", true, 20000},
                        {"2147483", true, 2147483000},
                        {"-2147483", true, -2147483000},
                        {"2147484", false, 0},
                        {"-2147484", false, 0}};
  for (const char* field : {"fullDeltatime", "giftDeltatime"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(field) + " " + c.value);
      const auto read = ReadWith(field, c.value);
      EXPECT_EQ(read.ok(), c.ok);
      if (!c.ok) continue;
      EXPECT_EQ(std::string(field) == "fullDeltatime" ? read.record.fullDeltatime : read.record.giftDeltatime, c.ms);
    }
  }
}

TEST_F(RemoteConfigParse, EveryMissingRequiredFieldIsReportedInFieldOrder) {
  OrderedJson region = RequiredFields();
  region.erase("countLoseShowSkip");
  region.erase("fullNumover");
  region["typeBanner"] = "x";
  const auto read = sdk::readAdsRegion("vn", region);
  EXPECT_EQ(read.problems, (std::vector<std::string>{"\"typeBanner\" \"x\" is not a whole number", "\"fullNumover\" is missing",
                                                     "\"countLoseShowSkip\" is missing"}));
  EXPECT_EQ(sdk::readAdsRegion("vn", OrderedJson::array()).problems,
            std::vector<std::string>{"the region's value is not an object"});
}

TEST_F(RemoteConfigParse, AbsentOptionalFieldsKeepTheStoredConfiguration) {
  // The values are saved through a record made for "default", then expected in the record read for
  // "vn", which has nothing saved under its own name here. They differ from one another, so a
  // mix-up of fields would show.
  ObjectAdsCf stored("default");
  stored.fullStepShow = {3, 2};
  stored.bannerStepShow = {0};
  stored.isFullCircle = 1;
  stored.countLoseShowFull = 9;
  stored.cfShowSplash = "1";
  stored.saveStash();

  OrderedJson region = RequiredFields();
  region["step_show_banner"] = nullptr;  // no text: the list stays
  // An entry that is not a number is dropped without a problem and the others keep their order,
  // giving 4, 0. A bad list entry is thus treated more gently than a bad integer field, which
  // fails the whole region.
  region["step_show_gift"] = "4,x,0";
  region["gift_circle"] = 1;
  region["not_a_field"] = "ignored";
  const auto read = sdk::readAdsRegion("vn", region);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.record.fullStepShow, (StepList{3, 2}));
  EXPECT_EQ(read.record.bannerStepShow, (StepList{0}));
  EXPECT_EQ(read.record.giftStepShow, (StepList{4, 0}));
  EXPECT_EQ(read.record.isFullCircle, 1);
  EXPECT_EQ(read.record.isGiftCircle, 1);
  EXPECT_EQ(read.record.countLoseShowFull, 9);
  EXPECT_EQ(read.record.cfShowSplash, "1");
  EXPECT_EQ(read.record.fullDeltatime, 1000);
}

TEST_F(RemoteConfigParse, TextFieldsTakeTextOrNullOnly) {
  OrderedJson region = RequiredFields();
  region["show_splash"] = nullptr;
  EXPECT_EQ(sdk::readAdsRegion("vn", region).record.cfShowSplash, "");
  region["show_splash"] = "2";
  EXPECT_EQ(sdk::readAdsRegion("vn", region).record.cfShowSplash, "2");
  for (const char* field : {"step_show_full", "show_splash"}) {
    SCOPED_TRACE(field);
    region = RequiredFields();
    region[field] = 3;
    EXPECT_EQ(sdk::readAdsRegion("vn", region).problems,
              std::vector<std::string>{std::string("\"") + field + "\" 3 is not text"});
  }
}

TEST_F(RemoteConfigParse, TheFirstFailingRegionStopsTheTableWithTheEarlierOnesKept) {
  // The ordered JSON type keeps insertion order, so the regions are read as vn, default, th, us.
  // The third one fails, which leaves two in the table, and the valid "us" after it is not
  // reached.
  OrderedJson regions = OrderedJson::object();
  regions["vn"] = RequiredFields();
  regions["default"] = RequiredFields();
  regions["default"]["fullTotalOfday"] = 7;
  regions["th"] = RequiredFields();
  regions["th"].erase("countLoseShowSkip");
  regions["us"] = RequiredFields();
  std::map<std::string, ObjectAdsCf> table;
  // An entry from before the parse. The final size of 2 shows that it is gone, so filling replaces
  // the old table even when it ends in an exception.
  table.emplace("start-up", ObjectAdsCf("default"));

  try {
    sdk::fillRegionTable(regions, table);
    FAIL() << "the parse went through";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ads_region region \"th\": \"countLoseShowSkip\" is missing");
  }
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.count("vn"), 1u);
  EXPECT_EQ(table.at("default").fullTotalOfday, 7);
}

TEST_F(RemoteConfigParse, OnlyAJsonObjectDecodes) {
  // A region without any fields passes, since decoding checks only the outer shape and leaves the
  // fields to the region reader.
  EXPECT_TRUE(sdk::decodeAdsRegion(R"({"vn": {}})").is_object());
  // Well-formed JSON of another kind and malformed text end in the same exception type, so a
  // caller needs one handler for both.
  for (const char* text : {"[1,2]", "5", "\"vn\"", "{bad", "null"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(sdk::decodeAdsRegion(text), std::runtime_error);
  }
}

TEST_F(RemoteConfigParse, TheShippedExamplesKeepEveryRegionOrDropFromTheBrokenOne) {
  struct Case {
    const char* file;
    std::vector<std::string> kept;
  };
  for (const Case& c :
       {Case{"ads_region_example.json", {"default", "vn"}}, Case{"ads_region_broken_example.json", {"default"}}}) {
    SCOPED_TRACE(c.file);
    const OrderedJson regions = sdk::decodeAdsRegion(ReadRaw(std::string(BRIXEL_ASSETS_DIR) + "/" + c.file));
    std::map<std::string, ObjectAdsCf> table;
    bool stopped = false;
    try {
      sdk::fillRegionTable(regions, table);
    } catch (const std::runtime_error&) {
      stopped = true;
    }
    std::vector<std::string> kept;
    for (const auto& [key, record] : table) kept.push_back(key);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(stopped, kept.size() < regions.size());
  }
}

}  // namespace
