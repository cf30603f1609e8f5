// "ads_region" comes from the server as text: whatever it holds, the parse either rejects it as a
// whole or keeps exactly the regions before the first failing one, each read without a problem.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/store/preferences.h"
#include "sdk/cloud/ads_region_parser.h"
#include "tests/fuzz/fuzz_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool opened = [] {
    UseFuzzDataFolder();
    engine::Preferences::Open(engine::DataFolder::Join(engine::Preferences::kFileName));
    return true;
  }();
  (void)opened;

  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::OrderedJson regions;
  try {
    regions = sdk::decodeAdsRegion(text);
  } catch (const std::runtime_error&) {
    return 0;
  }
  if (!regions.is_object()) __builtin_trap();

  std::map<std::string, sdk::ObjectAdsCf> table;
  bool stopped = false;
  try {
    sdk::fillRegionTable(regions, table);
  } catch (const std::runtime_error&) {
    stopped = true;
  }

  // The table holds the members up to the first failing one, and nothing else.
  std::size_t firstFailure = 0;
  for (const auto& [key, value] : regions.items()) {
    const sdk::AdsRegionRead read = sdk::readAdsRegion(key, value);
    if (!read.ok()) break;
    if (!table.count(key)) __builtin_trap();
    ++firstFailure;
  }
  if (table.size() != firstFailure) __builtin_trap();
  if (stopped != (firstFailure < regions.size())) __builtin_trap();
  return 0;
}
