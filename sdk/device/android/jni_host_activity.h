#pragma once
// The host activity, as the engine's player class hands it out.
#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_env.h"

namespace sdk::android {

// A local reference. Main thread; throws PluginError when there is no activity (yet).
LocalRef HostActivityObject(JNIEnv* env);

}  // namespace sdk::android
#endif
