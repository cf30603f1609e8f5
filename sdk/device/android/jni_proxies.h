#pragma once
// Callback proxies over JNI: a java.lang.reflect.Proxy implementing the plugin interface, whose
// calls (on any Java thread) come back through NativeProxy.nativeInvoke to the SDK's proxy.
#ifdef BRIXEL_JNI
#include <jni.h>

#include <memory>

#include "sdk/device/android/jni_env.h"
#include "sdk/device/device_bridge.h"

namespace sdk::android {

// A proxy's entry in the table that the Java side's calls are looked up in. When it goes, so does
// the entry, and later calls to that proxy are dropped.
class ProxyRegistration {
 public:
  explicit ProxyRegistration(const std::shared_ptr<PluginProxy>& proxy);
  ~ProxyRegistration();
  ProxyRegistration(ProxyRegistration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  ProxyRegistration(const ProxyRegistration&) = delete;
  ProxyRegistration& operator=(const ProxyRegistration&) = delete;
  ProxyRegistration& operator=(ProxyRegistration&&) = delete;

  jlong id() const { return id_; }

 private:
  jlong id_;
};

struct JavaProxy {
  LocalRef object;  // implements the proxy's InterfaceName()
  ProxyRegistration registration;
};

// Main thread.
JavaProxy NewJavaProxy(JNIEnv* env, const std::shared_ptr<PluginProxy>& proxy);

}  // namespace sdk::android
#endif
