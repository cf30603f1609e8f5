#include "sdk/cloud/device_identifier.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/read_limit.h"

namespace sdk {
namespace {

constexpr std::size_t kDigits = 32;
constexpr std::size_t kMaxFileBytes = 1024;

bool IsDeviceId(const std::string& text) {
  // Only lower-case hex digits pass, the same form FreshId writes.
  return text.size() == kDigits &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::string FreshId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  while (id.size() < kDigits) {
    unsigned word = entropy();
    // Each random word gives eight digits, lowest four bits first, so four words fill the 32.
    for (int i = 0; i < 8; ++i, word >>= 4) id += kHex[word & 0xf];
  }
  return id;
}

}  // namespace

std::string DeviceIdentifier::Get() {
  const std::string path = engine::DataFolder::Join(kFileName);
  std::string stored;
  // A file over the limit is left unread and so holds no id.
  if (engine::Files::Exists(path) && engine::ReadTextUpTo(path, kMaxFileBytes, stored) != engine::LimitedRead::Failed) {
    if (IsDeviceId(stored)) return stored;
    engine::Log::Error("device id: " + path + " does not hold a device id; moved aside, making a new one");
    engine::Files::MoveAside(path);
  }
  std::string id = FreshId();
  engine::Files::WriteAllText(path, id);  // a failure is logged; the id still serves this launch
  return id;
}

}  // namespace sdk
