#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/sdl_resource_reader.h"
#include "engine/store/files.h"
#include "engine/store/resources.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// SDL's file layer (the APK's assets on a phone) gives every shipped file byte for byte as the
// plain reader does, and through the resource store the same texts.
TEST(SdlResourceReader, ReadsTheSameBytesAsThePlainReader) {
  SdlResourceReader sdl;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(BRIXEL_ASSETS_DIR)) {
    SCOPED_TRACE(entry.path().string());
    if (!entry.is_regular_file()) continue;
    std::string plain, viaSdl;
    ASSERT_TRUE(Files::ReadAllText(entry.path().string(), plain));
    ASSERT_TRUE(sdl.Read(entry.path().string(), viaSdl)) << entry.path();
    EXPECT_EQ(viaSdl, plain) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 30);

  const std::string plainText = Resources::LoadText("Brixel/Tut_1");
  Resources::SetReader(&sdl);
  EXPECT_EQ(Resources::LoadText("Brixel/Tut_1"), plainText);
  EXPECT_FALSE(plainText.empty());
  Resources::SetReader(nullptr);
}

TEST(SdlResourceReader, AMissingFileIsNoneWithoutALogLine) {
  SdlResourceReader sdl;
  LogCapture log;
  std::string out = "kept";
  EXPECT_FALSE(sdl.Read(std::string(BRIXEL_ASSETS_DIR) + "/Brixel/Nothing.json", out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
