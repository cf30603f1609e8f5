#pragma once
// Callback proxies on Android: a java.lang.reflect.Proxy implementing the plugin interface, whose
// calls (on any Java thread) come back through NativeProxy.nativeInvoke to the SDK's proxy.
#ifdef __ANDROID__
#include <jni.h>

#include <memory>

#include "sdk/device/android/jni_env.h"
#include "sdk/device/device_bridge.h"

namespace sdk::android {

struct JavaProxy {
  LocalRef object;  // implements proxy->InterfaceName()
  jlong id;         // for ForgetProxy
};

// Main thread.
JavaProxy NewJavaProxy(JNIEnv* env, const std::shared_ptr<PluginProxy>& proxy);
// Later calls to this proxy are dropped. Any thread.
void ForgetProxy(jlong id);

}  // namespace sdk::android
#endif
