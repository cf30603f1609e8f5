#pragma once
// The desktop back end of the device bridge: the stand-in plugin of packages/device_plugin.
#ifndef __ANDROID__
#include "sdk/device/device_bridge.h"

namespace sdk {

DeviceBridge& DesktopBridge();

}  // namespace sdk
#endif
