#include "sdk/device/device_bridge.h"

#include "engine/core/log.h"

#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_device_bridge.h"
#include "sdk/device/android/jni_env.h"
#endif
#ifndef __ANDROID__
#include "sdk/device/desktop_device_bridge.h"
#endif

namespace sdk {

bool DeviceBridge::IsJni() {
#ifdef __ANDROID__
  return true;
#elif defined(BRIXEL_JNI)
  return android::JniAttached();
#else
  return false;
#endif
}

DeviceBridge& DeviceBridge::Current() {
#ifdef __ANDROID__
  return android::JniBridge();
#else
#ifdef BRIXEL_JNI
  if (IsJni()) return android::JniBridge();
#endif
  return DesktopBridge();
#endif
}

bool DeviceBridge::CheckAttached() {
#ifdef BRIXEL_JNI
  if (android::JavaVmInProcess() && !android::JniAttached()) {
    engine::Log::Error(
        "mysdk: the device bridge has no Java VM: the platform layer must call AttachJni on the main thread "
        "before the first scene; country, vibration and native ads will fail");
    return false;
  }
#endif
  return true;
}

}  // namespace sdk
