/*
 * Turns the decoded regions object into ad records, driven by one table of fields. For each
 * region, readAdsRegion starts a record from the stored configuration, walks the table, and lets
 * readField convert each member that is present. Problems are collected, not thrown, so a caller
 * of readAdsRegion sees all of them. fillRegionTable is stricter and throws at the first region
 * that has one. A new field needs only a table row, unless it needs a new kind of conversion.
 */
#include "sdk/cloud/ads_region_parser.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "sdk/cloud/remote_value_conversion.h"

namespace sdk {
namespace {

using engine::OrderedJson;

// Chooses the conversion in readField. Seconds are whole numbers stored as milliseconds; the
// others are stored in the unit they arrive in.
enum class Kind { Integer, Seconds, StepList, Text };

// One row of the table. The kind decides which pointer readField follows without a null check:
// number for Integer and Seconds, parseSteps for StepList, text for Text. A row must fill in the
// one its kind uses.
struct Field {
  const char* name;
  bool required;
  Kind kind;
  std::int32_t ObjectAdsCf::*number = nullptr;
  void (ObjectAdsCf::*parseSteps)(std::string_view) = nullptr;
  std::string ObjectAdsCf::*text = nullptr;
};

// In the order the fields are read.
const Field kFields[] = {
    {"typeBanner", true, Kind::Integer, &ObjectAdsCf::typeBanner},
    {"fullTotalOfday", true, Kind::Integer, &ObjectAdsCf::fullTotalOfday},
    {"fullLevelStart", true, Kind::Integer, &ObjectAdsCf::fullLevelStart},
    {"fullNumover", true, Kind::Integer, &ObjectAdsCf::fullNumover},
    {"fullDeltatime", true, Kind::Seconds, &ObjectAdsCf::fullDeltatime},
    {"fullShowWhenReplay", true, Kind::Integer, &ObjectAdsCf::fullShowWhenReplay},
    {"giftTotalOfday", true, Kind::Integer, &ObjectAdsCf::giftTotalOfday},
    {"giftDeltatime", true, Kind::Seconds, &ObjectAdsCf::giftDeltatime},
    {"countLoseShowSkip", true, Kind::Integer, &ObjectAdsCf::countLoseShowSkip},
    {"banner_circle", false, Kind::Integer, &ObjectAdsCf::isBannerCircle},
    {"native_circle", false, Kind::Integer, &ObjectAdsCf::isNativeCircle},
    {"full_circle", false, Kind::Integer, &ObjectAdsCf::isFullCircle},
    {"gift_circle", false, Kind::Integer, &ObjectAdsCf::isGiftCircle},
    {"step_show_banner", false, Kind::StepList, nullptr, &ObjectAdsCf::parSerStepBanner},
    {"step_show_native", false, Kind::StepList, nullptr, &ObjectAdsCf::parSerStepNative},
    {"step_show_full", false, Kind::StepList, nullptr, &ObjectAdsCf::parSerStepFull},
    {"step_show_gift", false, Kind::StepList, nullptr, &ObjectAdsCf::parSerStepGift},
    {"show_splash", false, Kind::Text, nullptr, nullptr, &ObjectAdsCf::cfShowSplash},
    {"count_lose_show_full", false, Kind::Integer, &ObjectAdsCf::countLoseShowFull},
};

constexpr std::int32_t kMillisecondsPerSecond = 1000;

// Seconds become milliseconds; an interval too long for 32 bits does not convert rather than
// wrapping round to a negative one.
bool toMilliseconds(std::int32_t seconds, std::int32_t& out) {
  // The limit is 2147483647 / 1000 = 2147483. That many seconds give 2147483000, which fits, while
  // 2147484 would not. The test comes before the multiplication because signed overflow is
  // undefined.
  constexpr std::int32_t limit = std::numeric_limits<std::int32_t>::max() / kMillisecondsPerSecond;
  if (seconds > limit || seconds < -limit) return false;
  out = seconds * kMillisecondsPerSecond;
  return true;
}

// Reads one present field into the record; false with `why` when the value does not convert.
bool readField(const Field& field, const OrderedJson& value, ObjectAdsCf& record, std::string& why) {
  switch (field.kind) {
    case Kind::Integer:
    case Kind::Seconds: {
      const auto n = remoteInt32(value, why);
      if (!n) return false;
      if (field.kind == Kind::Integer) {
        record.*field.number = *n;
      } else if (!toMilliseconds(*n, record.*field.number)) {
        why = "seconds are outside the 32-bit range in milliseconds";
        return false;
      }
      return true;
    }
    case Kind::StepList:
    case Kind::Text:
      if (value.is_null()) {
        // No text: a step list stays as it was, the splash setting becomes empty.
        if (field.kind == Kind::Text) (record.*field.text).clear();
        return true;
      }
      if (!value.is_string()) {
        why = "is not text";
        return false;
      }
      // An empty text leaves the stored steps in place, and pieces that are not numbers are
      // skipped without being reported as a problem.
      if (field.kind == Kind::StepList)
        (record.*field.parseSteps)(value.get_ref<const std::string&>());
      else
        record.*field.text = value.get<std::string>();
      return true;
  }
  // Reached only if a kind has no case above.
  return false;
}

bool isField(const std::string& name) {
  for (const Field& field : kFields)
    if (name == field.name) return true;
  return false;
}

}  // namespace

OrderedJson decodeAdsRegion(const std::string& text) {
  // Exceptions are turned off for the parse, so bad text comes back as a discarded value, and the
  // check below gives it its own message.
  OrderedJson regions = OrderedJson::parse(text, nullptr, false);
  if (regions.is_discarded()) throw std::runtime_error("ads_region is not valid JSON");
  if (!regions.is_object()) throw std::runtime_error("ads_region is not a JSON object");
  return regions;
}

AdsRegionRead readAdsRegion(const std::string& key, const OrderedJson& value) {
  // The record's countrycode comes from the store, not from this key; the region's name is kept in
  // read.key.
  AdsRegionRead read{key, ObjectAdsCf(key), {}, {}};
  if (!value.is_object()) {
    read.problems.push_back("the region's value is not an object");
    // The record still holds the stored values here, so callers must look at ok() before using it.
    return read;
  }
  for (const Field& field : kFields) {
    const auto it = value.find(field.name);
    // An absent field keeps its stored value; only a required one counts as a problem.
    if (it == value.end()) {
      if (field.required) read.problems.push_back(std::string("\"") + field.name + "\" is missing");
      continue;
    }
    // Fresh for each field, so one field's reason cannot show up in another's message.
    std::string why;
    if (!readField(field, *it, read.record, why))
      read.problems.push_back(std::string("\"") + field.name + "\" " + remoteValueText(*it) + " " + why);
  }
  // A second pass over the region's own members finds names the table does not know. They are
  // listed but do not make ok() false.
  for (const auto& [name, member] : value.items())
    if (!isField(name)) read.ignored.push_back(name);
  return read;
}

void fillRegionTable(const OrderedJson& regions, std::map<std::string, ObjectAdsCf>& table) {
  table.clear();
  for (const auto& [key, value] : regions.items()) {
    AdsRegionRead read = readAdsRegion(key, value);
    // Regions are read and added one at a time, so with A good and B bad the table holds A when
    // this throws.
    if (!read.ok()) throw std::runtime_error("ads_region region \"" + key + "\": " + read.problems.front());
    table.insert_or_assign(key, std::move(read.record));
  }
}

}  // namespace sdk
