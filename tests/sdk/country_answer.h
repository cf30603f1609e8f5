#pragma once
// What a DeviceUtilClient raised for a country request: the code, the sender and the thread.
#include <string>
#include <thread>

#include "sdk/device/device_util_client.h"

namespace sdktest {

struct CountryAnswer {
  explicit CountryAnswer(sdk::DeviceUtilClient& client) {
    client.onGetCountryCode = [this](sdk::DeviceUtilClient& from, const sdk::GetCountryCodeArgs& args) {
      sender = &from;
      country = args.CountryCode;
      raisedOn = std::this_thread::get_id();
    };
  }

  std::string country;
  std::thread::id raisedOn;
  sdk::DeviceUtilClient* sender = nullptr;
};

}  // namespace sdktest
