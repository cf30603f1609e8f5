// The JVM test binaries' main: the Java VM first (one per process), then the tests inside a
// native method of NativeMain, each failed by any check:jni warning printed while it ran.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/sdk/jvm/java_vm.h"

namespace {

class CheckJniWarnings : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { seen_ = jvmtest::JavaVmMessages().size(); }
  void OnTestEnd(const testing::TestInfo&) override {
    const std::string printed = jvmtest::JavaVmMessages().substr(seen_);
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << "the Java VM warned:\n" << printed;
  }
  std::size_t seen_ = 0;
};

jint JNICALL RunAllTests(JNIEnv*, jclass) { return RUN_ALL_TESTS(); }

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new CheckJniWarnings);
  const int failed = jvmtest::RunInNativeMethod(jvmtest::StartJavaVm(), &RunAllTests);
  if (jvmtest::JavaVmMessages().find("WARNING") != std::string::npos) {
    std::cerr << "the Java VM warned outside the tests:\n" << jvmtest::JavaVmMessages() << std::endl;
    return 1;
  }
  return failed;
}
