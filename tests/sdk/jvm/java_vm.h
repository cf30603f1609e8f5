#pragma once
// The tests' Java VM, one for the process: HotSpot started in-process with -Xcheck:jni, the
// bridge's classes and the stand-ins of the plugin and the platform on its class path, and every
// message it prints kept, so that a check:jni warning fails the test that caused it.
#include <jni.h>

#include <string>

namespace jvmtest {

// Main thread, once, before the tests run; the calling thread stays attached.
JavaVM* StartJavaVm();
// Runs `body` as NativeMain.run() on this thread and returns its result; -1 when that fails.
int RunInNativeMethod(JavaVM* vm, jint(JNICALL* body)(JNIEnv*, jclass));
// All the VM printed so far.
std::string JavaVmMessages();

// The stand-ins' switches and records (StandIns.java). Main thread, after AttachJni.
struct StandIns {
  static void Reset();
  static void Set(const std::string& key, const std::string& value);
  // The calls the stand-ins received since the last take, one a line.
  static std::string TakeCalls();
  static std::string ThreadNames();
};

}  // namespace jvmtest
