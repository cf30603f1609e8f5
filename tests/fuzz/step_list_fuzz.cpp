// Step lists arrive in the remote configuration and in the preference store: any text must parse
// without harm, and whatever parses must survive being written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/ads/object_ads_cf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sdk::StepList list{7};
  sdk::ObjectAdsCf::parseStepList(text, list);
  if (text.empty() && list != sdk::StepList{7}) __builtin_trap();
  if (list.size() > text.size() + 1) __builtin_trap();
  const std::string written = sdk::ObjectAdsCf::stepListText(list);
  for (char c : written)
    if (c != ',' && c != '-' && (c < '0' || c > '9')) __builtin_trap();
  sdk::StepList again{7};
  sdk::ObjectAdsCf::parseStepList(written, again);
  if (!list.empty() && again != list) __builtin_trap();
  return 0;
}
