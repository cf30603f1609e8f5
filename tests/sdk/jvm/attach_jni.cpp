// The platform layer's step, done by the harness: the SDK gets the VM before anything runs.
#include <gtest/gtest.h>
#include <jni.h>

#include "sdk/device/android/jni_env.h"

namespace {

class AttachJni : public testing::Environment {
  void SetUp() override {
    JavaVM* vm = nullptr;
    jsize count = 0;
    ASSERT_EQ(JNI_GetCreatedJavaVMs(&vm, 1, &count), JNI_OK);
    ASSERT_EQ(count, 1);
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    sdk::android::AttachJni(env);
  }
};

testing::Environment* const kAttached = testing::AddGlobalTestEnvironment(new AttachJni);

}  // namespace
