#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_host_activity.h"

#include "sdk/device/device_bridge.h"

namespace sdk::android {
namespace {

// SDL's activity class, the one the engine's player runs in.
constexpr const char* kPlayerClass = "org.libsdl.app.SDLActivity";

}  // namespace

LocalRef HostActivityObject(JNIEnv* env) {
  jmethodID getContext = CachedMethod(env, kPlayerClass, "getContext", "()Landroid/content/Context;", true);
  LocalRef activity(env, env->CallStaticObjectMethod(CachedClass(env, kPlayerClass), getContext));
  ThrowIfJavaFailed(env, "the host activity");
  if (!activity.get()) throw PluginError("the player class has no activity yet");
  return activity;
}

}  // namespace sdk::android
#endif
