/*
 * Keeps the JNI state of the process: the Java VM, the main thread's id and the caches of classes
 * and method ids. AttachJni has to run first, as MainEnv checks against what it recorded. Lookups
 * go through CachedMethod to CachedClass and from there to JNI just once per name, and
 * ThrowIfJavaFailed turns a pending Java exception into PluginError after each step that can fail.
 */
#ifdef __ANDROID__
#include "sdk/device/android/jni_env.h"

#include <map>
#include <thread>

#include "sdk/device/device_bridge.h"

namespace sdk::android {
namespace {

constexpr const char* kPlayerClass = "org.libsdl.app.SDLActivity";

// The maps have no lock and rely on being used from the main thread alone.
struct Jvm {
  JavaVM* vm = nullptr;
  std::thread::id mainThread;
  std::map<std::string, jclass> classes;
  std::map<std::string, jmethodID> methods;  // "<class>#<name><signature>", static or not
};

Jvm& TheJvm() {
  static Jvm jvm;
  return jvm;
}

}  // namespace

std::string JniName(std::string className) {
  for (char& c : className)
    if (c == '.') c = '/';
  return className;
}

void AttachJni(JNIEnv* env) {
  Jvm& jvm = TheJvm();
  env->GetJavaVM(&jvm.vm);
  // Whichever thread calls this counts as the main thread from then on.
  jvm.mainThread = std::this_thread::get_id();
}

JNIEnv* MainEnv() {
  Jvm& jvm = TheJvm();
  if (!jvm.vm) throw PluginError("the device bridge has no Java VM yet");
  if (std::this_thread::get_id() != jvm.mainThread) throw PluginError("the device bridge is for the main thread only");
  JNIEnv* env = nullptr;
  // A JNIEnv belongs to one thread, so it is asked for here and not stored.
  if (jvm.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
    throw PluginError("the main thread is not attached to the Java VM");
  return env;
}

void ThrowIfJavaFailed(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  LocalRef error(env, env->ExceptionOccurred());
  // Must come before the lookups below: JNI forbids most calls while an exception is pending. The
  // local reference keeps the exception object for its text.
  env->ExceptionClear();
  std::string text = "a Java exception";
  LocalRef throwable(env, env->FindClass("java/lang/Throwable"));
  if (jmethodID toString = env->GetMethodID(static_cast<jclass>(throwable.get()), "toString", "()Ljava/lang/String;")) {
    LocalRef described(env, env->CallObjectMethod(error.get(), toString));
    if (!env->ExceptionCheck() && described.get()) text = ToStdString(env, static_cast<jstring>(described.get()));
    // toString may itself throw; that second exception is dropped and the general text stays.
    env->ExceptionClear();
  }
  throw PluginError(what + ": " + text);
}

std::string ToStdString(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return "";
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

jclass CachedClass(JNIEnv* env, const std::string& className) {
  Jvm& jvm = TheJvm();
  if (auto it = jvm.classes.find(className); it != jvm.classes.end()) return it->second;
  LocalRef local(env, env->FindClass(JniName(className).c_str()));
  // Throws before anything is stored, so a failed lookup is tried again next time.
  ThrowIfJavaFailed(env, "class " + className);
  // Besides outliving this call, the global reference keeps the class loaded, and the cached
  // method ids are valid only while it is.
  auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
  jvm.classes.emplace(className, global);
  return global;
}

jmethodID CachedMethod(JNIEnv* env, const std::string& className, const std::string& name,
                       const std::string& signature, bool isStatic) {
  Jvm& jvm = TheJvm();
  // Static and instance methods come from different JNI lookups, so they get different keys:
  // "a.B##run()V" for a static run, "a.B#run()V" for an instance one.
  const std::string key = className + (isStatic ? "##" : "#") + name + signature;
  if (auto it = jvm.methods.find(key); it != jvm.methods.end()) return it->second;
  jclass cls = CachedClass(env, className);
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name.c_str(), signature.c_str())
                          : env->GetMethodID(cls, name.c_str(), signature.c_str());
  ThrowIfJavaFailed(env, className + "." + name + signature);
  jvm.methods.emplace(key, id);
  return id;
}

LocalRef HostActivityObject(JNIEnv* env) {
  jmethodID getContext = CachedMethod(env, kPlayerClass, "getContext", "()Landroid/content/Context;", true);
  LocalRef activity(env, env->CallStaticObjectMethod(CachedClass(env, kPlayerClass), getContext));
  ThrowIfJavaFailed(env, "the host activity");
  // getContext can return null without an exception, so the check above does not cover this case.
  if (!activity.get()) throw PluginError("the player class has no activity yet");
  return activity;
}

}  // namespace sdk::android
#endif
