#pragma once
// The device's unique identifier. On the desktop it is a random 128-bit id (32 hex digits) made on
// first use and kept in the data folder, so it stays the same across launches and names this
// install only: nothing about the machine is derived or revealed. Main thread.
#include <string>

namespace sdk {

class DeviceIdentifier {
 public:
  static constexpr const char* kFileName = "device_id";

  static std::string Get();
};

}  // namespace sdk
