#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_env.h"

#include <map>
#include <thread>

#ifndef __ANDROID__
#include <dlfcn.h>
#endif

#include "sdk/device/device_bridge.h"

namespace sdk::android {
namespace {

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

// The exception's own toString. Whatever fails on the way (no such method, a toString that throws
// in turn) is cleared and leaves the general text.
std::string Describe(JNIEnv* env, jthrowable error) {
  const std::string general = "a Java exception";
  LocalRef type(env, env->GetObjectClass(error));
  jmethodID toString =
      type.get() ? env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;") : nullptr;
  if (!toString) {
    env->ExceptionClear();
    return general;
  }
  LocalRef described(env, env->CallObjectMethod(error, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return general;
  }
  return described.get() ? ToStdString(env, static_cast<jstring>(described.get())) : general;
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

bool JniAttached() { return TheJvm().vm != nullptr; }

JavaVM* AttachedVm() { return TheJvm().vm; }

bool JavaVmInProcess() {
#ifdef __ANDROID__
  return true;
#else
  // Looked up rather than linked: the game itself never loads a Java VM.
  using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
  auto getCreated = reinterpret_cast<GetCreated>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  JavaVM* vm = nullptr;
  jsize count = 0;
  return getCreated && getCreated(&vm, 1, &count) == JNI_OK && count > 0;
#endif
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
  env->ExceptionClear();
  throw PluginError(what + ": " + Describe(env, static_cast<jthrowable>(error.get())));
}

std::string ToStdString(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) {
    env->ExceptionClear();  // out of memory
    return "";
  }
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

jmethodID CachedMethod(JNIEnv* env, const std::string& className, const std::string& name, const std::string& signature,
                       bool isStatic) {
  Jvm& jvm = TheJvm();
  const std::string key = className + (isStatic ? "##" : "#") + name + signature;
  if (auto it = jvm.methods.find(key); it != jvm.methods.end()) return it->second;
  jclass cls = CachedClass(env, className);
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name.c_str(), signature.c_str())
                          : env->GetMethodID(cls, name.c_str(), signature.c_str());
  ThrowIfJavaFailed(env, className + "." + name + signature);
  jvm.methods.emplace(key, id);
  return id;
}

}  // namespace sdk::android
#endif
