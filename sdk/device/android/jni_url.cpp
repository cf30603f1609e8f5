#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_url.h"

#include "sdk/device/android/jni_env.h"
#include "sdk/device/android/jni_host_activity.h"

namespace sdk::android {

void OpenUrl(const std::string& url) {
  JNIEnv* env = MainEnv();
  LocalRef text(env, env->NewStringUTF(url.c_str()));
  jmethodID parse = CachedMethod(env, "android.net.Uri", "parse", "(Ljava/lang/String;)Landroid/net/Uri;", true);
  LocalRef uri(env, env->CallStaticObjectMethod(CachedClass(env, "android.net.Uri"), parse, text.get()));
  ThrowIfJavaFailed(env, "Uri.parse");

  LocalRef action(env, env->NewStringUTF("android.intent.action.VIEW"));
  jmethodID intentInit = CachedMethod(env, "android.content.Intent", "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V", false);
  LocalRef intent(env, env->NewObject(CachedClass(env, "android.content.Intent"), intentInit, action.get(), uri.get()));
  ThrowIfJavaFailed(env, "new Intent");

  LocalRef activity = HostActivityObject(env);
  jmethodID start = CachedMethod(env, "android.app.Activity", "startActivity", "(Landroid/content/Intent;)V", false);
  env->CallVoidMethod(activity.get(), start, intent.get());
  ThrowIfJavaFailed(env, "open " + url);
}

}  // namespace sdk::android
#endif
