#pragma once
// Reads the remote value "ads_region" — an object whose members are regions — into ad records,
// one per region. Each record starts from the stored configuration, so the optional fields a
// region leaves out keep the values last applied.
#include <map>
#include <string>
#include <vector>

#include "engine/store/json.h"
#include "sdk/ads/object_ads_cf.h"

namespace sdk {

// One region, read field by field.
struct AdsRegionRead {
  std::string key;
  ObjectAdsCf record;
  // Every missing required field and every value that does not convert, in field order.
  std::vector<std::string> problems;
  // Members that are not fields of the record (a misspelt optional field lands here).
  std::vector<std::string> ignored;

  bool ok() const { return problems.empty(); }
};

// Decodes the value's text; throws std::runtime_error when it is not a JSON object.
engine::OrderedJson decodeAdsRegion(const std::string& text);

// Reads one region's value. Needs the preference store (the record loads from it).
AdsRegionRead readAdsRegion(const std::string& key, const engine::OrderedJson& value);

// Clears `table`, then adds the regions in the object's order. The first region with a problem
// stops the parse: it throws std::runtime_error naming the region and its first problem, and the
// regions added before it stay in the table.
void fillRegionTable(const engine::OrderedJson& regions, std::map<std::string, ObjectAdsCf>& table);

}  // namespace sdk
