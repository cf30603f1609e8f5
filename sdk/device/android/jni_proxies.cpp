/*
 * Connects Java callback proxies to PluginProxy objects through numeric ids. NewJavaProxy
 * registers the proxy under a new id and has the Java class NativeProxy create an object that
 * carries it; a callback then enters nativeInvoke with the id, which Find turns back into the
 * proxy, and ToValue unpacks the arguments. Creation belongs to the main thread while callbacks
 * come on other threads, so the registry has a lock and the Java classes needed for unpacking are
 * cached beforehand.
 */
#ifdef __ANDROID__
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

// Uses just the cached ids, since CachedClass and CachedMethod belong to the main thread. Null
// becomes an empty string, and a type without a case of its own becomes its text: a Long 7 arrives
// as "7".
PluginValue ToValue(JNIEnv* env, jobject value) {
  const Boxes& b = TheBoxes();
  if (!value) return std::string();
  if (env->IsInstanceOf(value, b.string)) return ToStdString(env, static_cast<jstring>(value));
  if (env->IsInstanceOf(value, b.boolean)) return env->CallBooleanMethod(value, b.booleanValue) == JNI_TRUE;
  if (env->IsInstanceOf(value, b.integer)) return static_cast<int>(env->CallIntMethod(value, b.intValue));
  if (env->IsInstanceOf(value, b.floating)) return static_cast<float>(env->CallFloatMethod(value, b.floatValue));
  LocalRef text(env, env->CallObjectMethod(value, b.toString));
  return ToStdString(env, static_cast<jstring>(text.get()));
}

}  // namespace

JavaProxy NewJavaProxy(JNIEnv* env, const std::shared_ptr<PluginProxy>& proxy) {
  CacheBoxes(env);
  jlong id;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    id = ++r.lastId;
    // Registered before the Java object exists, so even an immediate callback finds it. The lock
    // ends with this block, because ForgetProxy below takes the same mutex.
    r.proxies.emplace(id, proxy);
  }
  jclass iface = CachedClass(env, proxy->InterfaceName());
  jmethodID create = CachedMethod(env, kNativeProxyClass, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;", true);
  LocalRef object(env, env->CallStaticObjectMethod(CachedClass(env, kNativeProxyClass), create, iface, id));
  if (env->ExceptionCheck()) ForgetProxy(id);
  ThrowIfJavaFailed(env, "a proxy for " + proxy->InterfaceName());
  return {std::move(object), id};
}

void ForgetProxy(jlong id) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.proxies.erase(id);
}

}  // namespace sdk::android

// NativeProxy.nativeInvoke(long id, String method, Object[] args), on the plugin's thread.
extern "C" JNIEXPORT void JNICALL Java_com_zenko_brixel_bridge_NativeProxy_nativeInvoke(JNIEnv* env, jclass, jlong id,
                                                                                        jstring method, jobjectArray args) {
  // A C++ exception must not unwind into the Java VM, so the whole body runs inside CatchAndLog.
  sdk::CatchAndLog([&] {
    std::shared_ptr<sdk::PluginProxy> proxy = sdk::android::Find(id);
    if (!proxy) return;
    std::vector<sdk::PluginValue> values;
    // A Java proxy passes null, not an empty array, for a method without arguments.
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
      // Released on each pass, so a long argument list does not pile up local references.
      sdk::android::LocalRef value(env, env->GetObjectArrayElement(args, i));
      values.push_back(sdk::android::ToValue(env, value.get()));
    }
    proxy->Invoke(sdk::android::ToStdString(env, method), values);
  });
}
#endif
