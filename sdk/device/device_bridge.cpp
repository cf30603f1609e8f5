/*
 * Chooses the bridge at compile time: JNI when __ANDROID__ is defined, the desktop plugin
 * otherwise.
 */
#include "sdk/device/device_bridge.h"

#ifdef __ANDROID__
#include "sdk/device/android/jni_device_bridge.h"
#else
#include "sdk/device/desktop_device_bridge.h"
#endif

namespace sdk {

DeviceBridge& DeviceBridge::Current() {
#ifdef __ANDROID__
  return android::JniBridge();
#else
  return DesktopBridge();
#endif
}

}  // namespace sdk
