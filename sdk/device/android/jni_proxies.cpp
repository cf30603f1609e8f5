#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_proxies.h"

#include <map>
#include <mutex>
#include <vector>

#include "sdk/device/service_boundary.h"

namespace sdk::android {
namespace {

// Tied to the name of the exported function at the end, which spells the same package and class;
// the two must change together.
constexpr const char* kNativeProxyClass = "com.zenko.brixel.bridge.NativeProxy";

// The weak pointers leave ownership with the bridge's objects. Ids start at 1 and are not reused,
// so an old id cannot reach a newer proxy.
struct Registry {
  std::mutex mutex;
  std::map<jlong, std::weak_ptr<PluginProxy>> proxies;
  jlong lastId = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::shared_ptr<PluginProxy> Find(jlong id) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.proxies.find(id);
  // Unknown, forgotten and already destroyed proxies all give null. Otherwise the shared pointer
  // keeps the proxy alive during the callback, after the lock is gone.
  return it == r.proxies.end() ? nullptr : it->second.lock();
}

// The boxed types a callback may carry; cached on the main thread with the first proxy, read
// from the plugin's threads afterwards.
struct Boxes {
  jclass string = nullptr, boolean = nullptr, integer = nullptr, floating = nullptr, object = nullptr;
  jmethodID booleanValue = nullptr, intValue = nullptr, floatValue = nullptr, toString = nullptr;
};

Boxes& TheBoxes() {
  static Boxes boxes;
  return boxes;
}

void CacheBoxes(JNIEnv* env) {
  Boxes& b = TheBoxes();
  // string doubles as the "all cached" mark and is therefore set last: if a lookup below throws,
  // the next proxy starts again.
  if (b.string) return;
  b.booleanValue = CachedMethod(env, "java.lang.Boolean", "booleanValue", "()Z", false);
  b.intValue = CachedMethod(env, "java.lang.Integer", "intValue", "()I", false);
  b.floatValue = CachedMethod(env, "java.lang.Float", "floatValue", "()F", false);
  b.toString = CachedMethod(env, "java.lang.Object", "toString", "()Ljava/lang/String;", false);
  b.boolean = CachedClass(env, "java.lang.Boolean");
  b.integer = CachedClass(env, "java.lang.Integer");
  b.floating = CachedClass(env, "java.lang.Float");
  b.object = CachedClass(env, "java.lang.Object");
  b.string = CachedClass(env, "java.lang.String");
}

PluginValue ToValue(JNIEnv* env, jobject value) {
  const Boxes& b = TheBoxes();
  if (!value) return std::string();
  if (env->IsInstanceOf(value, b.string)) return ToStdString(env, static_cast<jstring>(value));
  if (env->IsInstanceOf(value, b.boolean)) return env->CallBooleanMethod(value, b.booleanValue) == JNI_TRUE;
  if (env->IsInstanceOf(value, b.integer)) return static_cast<int>(env->CallIntMethod(value, b.intValue));
  if (env->IsInstanceOf(value, b.floating)) return static_cast<float>(env->CallFloatMethod(value, b.floatValue));
  LocalRef text(env, env->CallObjectMethod(value, b.toString));
  ThrowIfJavaFailed(env, "a plugin value");
  return ToStdString(env, static_cast<jstring>(text.get()));
}

// NativeProxy.nativeInvoke(long id, String method, Object[] args), on the plugin's thread.
void JNICALL NativeInvoke(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray args) {
  CatchAndLog([&] {
    std::shared_ptr<PluginProxy> proxy = Find(id);
    if (!proxy) return;
    std::vector<PluginValue> values;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
      LocalRef value(env, env->GetObjectArrayElement(args, i));
      values.push_back(ToValue(env, value.get()));
    }
    proxy->Invoke(ToStdString(env, method), values);
  });
}

// Bound here rather than found by its exported name: a Java VM looks exported names up only in
// the libraries loaded through System.loadLibrary.
jclass NativeProxyClass(JNIEnv* env) {
  static const jclass cls = [env] {
    jclass found = CachedClass(env, kNativeProxyClass);
    const JNINativeMethod natives[] = {{const_cast<char*>("nativeInvoke"),
                                        const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
                                        reinterpret_cast<void*>(&NativeInvoke)}};
    env->RegisterNatives(found, natives, 1);
    ThrowIfJavaFailed(env, "NativeProxy.nativeInvoke");
    return found;
  }();
  return cls;
}

}  // namespace

ProxyRegistration::ProxyRegistration(const std::shared_ptr<PluginProxy>& proxy) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  id_ = ++r.lastId;
  r.proxies.emplace(id_, proxy);
}

ProxyRegistration::~ProxyRegistration() {
  if (!id_) return;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.proxies.erase(id_);
}

JavaProxy NewJavaProxy(JNIEnv* env, const std::shared_ptr<PluginProxy>& proxy) {
  CacheBoxes(env);
  jclass iface = CachedClass(env, proxy->InterfaceName());
  jclass nativeProxy = NativeProxyClass(env);
  jmethodID create = CachedMethod(env, kNativeProxyClass, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;", true);
  ProxyRegistration registration(proxy);
  LocalRef object(env, env->CallStaticObjectMethod(nativeProxy, create, iface, registration.id()));
  ThrowIfJavaFailed(env, "a proxy for " + proxy->InterfaceName());
  return {std::move(object), std::move(registration)};
}

}  // namespace sdk::android
#endif
