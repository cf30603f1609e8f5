// The stand-in packages read their behaviour from settings files in the data folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "packages/stand_in/settings_file.h"
#include "tests/fuzz/fuzz_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("fuzz_settings.json", data, size);
  const stand_in::SettingsFile file("fuzz_settings.json", "fuzz");
  file.String("country", "");
  file.Bool("native_fill", true);
  // A number out of range never gets through.
  const int latency = file.Int("latency_ms", 300, 0, 60000);
  if (latency < 0 || latency > 60000) __builtin_trap();
  return 0;
}
