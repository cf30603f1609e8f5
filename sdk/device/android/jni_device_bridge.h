#pragma once
// The JNI back end of the device bridge: the plugin's Java classes. The platform layer calls
// AttachJni (jni_env.h) on the main thread first.
#ifdef BRIXEL_JNI
#include "sdk/device/device_bridge.h"

namespace sdk::android {

DeviceBridge& JniBridge();

}  // namespace sdk::android
#endif
