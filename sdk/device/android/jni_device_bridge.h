#pragma once
// The Android back end of the device bridge: the plugin's Java classes through JNI. The platform
// layer calls AttachJni (jni_env.h) on the main thread first.
#ifdef __ANDROID__
#include "sdk/device/device_bridge.h"

namespace sdk::android {

DeviceBridge& JniBridge();

}  // namespace sdk::android
#endif
