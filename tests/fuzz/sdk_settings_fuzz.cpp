// The SDK settings override sits in the data folder, where anyone may have edited it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/device/sdk_settings.h"
#include "tests/fuzz/fuzz_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile(sdk::SdkSettings::kFileName, data, size);
  // Whatever the file holds, every value is there: its own or the shipped one.
  const sdk::SdkSettings s = sdk::SdkSettings::Load();
  if (s.leaderboardHighScoreId.empty() || s.storeWebHost.empty() || s.socialPageBase.empty() || s.appPackageId.empty())
    __builtin_trap();
  return 0;
}
