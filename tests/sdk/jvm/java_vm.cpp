#include "tests/sdk/jvm/java_vm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "sdk/device/android/jni_env.h"

namespace jvmtest {
namespace {

using sdk::android::LocalRef;

constexpr const char* kStandIns = "com.zenko.brixel.standins.StandIns";

struct Messages {
  std::mutex mutex;
  std::string text;
};

Messages& TheMessages() {
  static Messages messages;
  return messages;
}

// The VM's printing, from any of its threads.
jint JNICALL Capture(FILE* stream, const char* format, va_list args) {
  va_list measuring;
  va_copy(measuring, args);
  const int n = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (n <= 0) return n;
  std::string line(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(line.data(), line.size(), format, args);
  line.pop_back();
  std::fputs(line.c_str(), stream);
  std::lock_guard lock(TheMessages().mutex);
  TheMessages().text += line;
  return n;
}

jmethodID StaticMethod(JNIEnv* env, const char* name, const char* signature) {
  return sdk::android::CachedMethod(env, kStandIns, name, signature, true);
}

std::string StaticText(const char* name) {
  JNIEnv* env = sdk::android::MainEnv();
  LocalRef text(env, env->CallStaticObjectMethod(sdk::android::CachedClass(env, kStandIns),
                                                 StaticMethod(env, name, "()Ljava/lang/String;")));
  sdk::android::ThrowIfJavaFailed(env, std::string("StandIns.") + name);
  return sdk::android::ToStdString(env, static_cast<jstring>(text.get()));
}

}  // namespace

JavaVM* StartJavaVm() {
  std::string classPath = std::string("-Djava.class.path=") + BRIXEL_JVM_CLASS_PATH;
  JavaVMOption options[] = {
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {classPath.data(), nullptr},
      {const_cast<char*>("-Xmx128m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&Capture)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
    throw std::runtime_error("the Java VM did not start");
  return vm;
}

int RunInNativeMethod(JavaVM* vm, jint(JNICALL* body)(JNIEnv*, jclass)) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return -1;
  jclass nativeMain = env->FindClass("com/zenko/brixel/standins/NativeMain");
  const JNINativeMethod run[] = {{const_cast<char*>("run"), const_cast<char*>("()I"), reinterpret_cast<void*>(body)}};
  if (!nativeMain || env->RegisterNatives(nativeMain, run, 1) != JNI_OK) {
    env->ExceptionDescribe();
    return -1;
  }
  const jint result = env->CallStaticIntMethod(nativeMain, env->GetStaticMethodID(nativeMain, "run", "()I"));
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    return -1;
  }
  return result;
}

std::string JavaVmMessages() {
  std::lock_guard lock(TheMessages().mutex);
  return TheMessages().text;
}

void StandIns::Reset() {
  JNIEnv* env = sdk::android::MainEnv();
  env->CallStaticVoidMethod(sdk::android::CachedClass(env, kStandIns), StaticMethod(env, "reset", "()V"));
  sdk::android::ThrowIfJavaFailed(env, "StandIns.reset");
}

void StandIns::Set(const std::string& key, const std::string& value) {
  JNIEnv* env = sdk::android::MainEnv();
  LocalRef k(env, env->NewStringUTF(key.c_str()));
  LocalRef v(env, env->NewStringUTF(value.c_str()));
  env->CallStaticVoidMethod(sdk::android::CachedClass(env, kStandIns),
                            StaticMethod(env, "set", "(Ljava/lang/String;Ljava/lang/String;)V"), k.get(), v.get());
  sdk::android::ThrowIfJavaFailed(env, "StandIns.set");
}

std::string StandIns::TakeCalls() { return StaticText("takeCalls"); }

std::string StandIns::ThreadNames() { return StaticText("threadNames"); }

}  // namespace jvmtest
