#pragma once
// JNI plumbing of the device bridge. Classes and method ids are looked up on the main thread (a
// lookup from another thread cannot see the app's classes) and kept as global references; every
// local reference made here is released when its LocalRef goes. Built wherever a JDK is found, so
// that it runs against a real Java VM on the desktop too.
#ifdef BRIXEL_JNI
#include <jni.h>

#include <string>
#include <utility>

namespace sdk::android {

// Called once by the platform layer on the main thread, before the first scene: from then on the
// device services go through JNI.
void AttachJni(JNIEnv* env);
// Whether AttachJni was called.
bool JniAttached();
// Whether this process runs a Java VM (always on Android), attached or not.
bool JavaVmInProcess();
// The attached VM, for threads of the SDK's own that attach themselves. Null before AttachJni.
JavaVM* AttachedVm();
// The main thread's environment. Throws PluginError before AttachJni or off the main thread.
JNIEnv* MainEnv();

class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
  ~LocalRef() {
    if (object_) env_->DeleteLocalRef(object_);
  }
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), object_(std::exchange(other.object_, nullptr)) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef& operator=(LocalRef&&) = delete;

  jobject get() const { return object_; }

 private:
  JNIEnv* env_;
  jobject object_;
};

// Throws PluginError with the text of the pending Java exception, clearing it: nothing is left
// pending, whatever describing it costs. Any thread.
void ThrowIfJavaFailed(JNIEnv* env, const std::string& what);
std::string ToStdString(JNIEnv* env, jstring text);
// "com.zenko.plugin.util.DeviceUtil" as JNI spells it: "com/zenko/plugin/util/DeviceUtil".
std::string JniName(std::string className);

// "com.zenko.plugin.util.DeviceUtil"; a global reference kept for the process. Main thread.
jclass CachedClass(JNIEnv* env, const std::string& className);
jmethodID CachedMethod(JNIEnv* env, const std::string& className, const std::string& name, const std::string& signature,
                       bool isStatic);

}  // namespace sdk::android
#endif
