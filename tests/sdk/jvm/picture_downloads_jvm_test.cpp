// Picture downloads over the Java back end (HttpURLConnection over JNI): the same cases as over
// libcurl, and what is the Java side's own.
#include "tests/sdk/picture_downloads_cases.h"
#include "tests/sdk/jvm/java_vm.h"

namespace {

// The Java side's answer is what is told, and the download's thread leaves the VM when done.
TEST_F(Downloads, GoesThroughJavaOnADetachedDaemonThread) {
  engine::LogCapture log;
  bool called = false;
  manager->DownloadImageWithCB(server.Url("/missing.png"), [&](const std::string&) { called = true; });
  ASSERT_TRUE(FramesUntil([&] { return called; }));
  EXPECT_TRUE(log.Contains("java.io.IOException: the server answered 404"));
  EXPECT_EQ(jvmtest::StandIns::ThreadNames().find("brixel-download"), std::string::npos);
}

}  // namespace
