#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/json.h"
#include "packages/cloud/analytics.h"
#include "tests/packages/cloud_fixture.h"

namespace {

using CloudAnalytics = CloudStandIn;

// "2024-05-01T12:00:00.123Z": UTC, ISO 8601 with milliseconds.
bool IsUtcTime(const std::string& text) {
  // Each d stands for a digit, and every other character has to match exactly.
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

// A line that isn't valid JSON makes the parser throw, which fails the test.
std::vector<engine::Json> EventLines(const std::string& path) {
  std::istringstream in(ReadRaw(path));
  std::vector<engine::Json> events;
  for (std::string line; std::getline(in, line);) events.push_back(engine::Json::parse(line));
  return events;
}

TEST_F(CloudAnalytics, EventsAreAppendedAsJsonLinesWithTimeAndName) {
  // A line from before the first call, which must survive: logging appends rather than starting
  // the file anew.
  WriteRaw(data.Join(nimbra::Analytics::kFileName), "{\"time\":\"2024-01-01T00:00:00.000Z\",\"name\":\"earlier\"}\n");
  nimbra::Analytics::LogEvent(nimbra::Analytics::kEventLogin);
  nimbra::Analytics::LogEvent("Show_ads_full");
  // The quotes have to be escaped in the file, or its line wouldn't parse back to this name.
  nimbra::Analytics::LogEvent("a \"quoted\" name");

  const auto events = EventLines(data.Join(nimbra::Analytics::kFileName));
  ASSERT_EQ(events.size(), 4u);
  const std::vector<std::string> names{"earlier", "login", "Show_ads_full", "a \"quoted\" name"};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["name"], names[i]);
    EXPECT_TRUE(IsUtcTime(events[i]["time"].get<std::string>())) << events[i];
  }
}

}  // namespace
