/*
 * Builds a small asset tree in a temporary folder, points the resource loader at it and checks
 * lookup by path without extension. A missing text and a path that leaves the root both read as
 * empty, but they are logged differently. The root is process-wide, so the fixture puts the
 * earlier one back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/resources.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// <tmp>/assets is the root; <tmp>/secret.txt lies just outside it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root + "/Brixel/Levels");
    fs::create_directories(root + "/Brixel/Folder");
    WriteRaw(root + "/Brixel/Tut_1.json", R"({"level": 1})");
    WriteRaw(root + "/Brixel/Achievement.txt", "missions");
    WriteRaw(root + "/Brixel/Levels/Deep", "no extension");
    WriteRaw(root + "/Brixel/Both.txt", "txt");
    WriteRaw(root + "/Brixel/Both.json", "json");
    WriteRaw(dir.Join("secret.txt"), "outside");
    Resources::SetRoot(root);
  }
  void TearDown() override { Resources::SetRoot(previousRoot); }

  TempDir dir;
  std::string root = dir.Join("assets");
  // Read while the fixture is constructed, before SetUp changes the root; reading it later would
  // save the temporary folder instead.
  std::string previousRoot = Resources::Root();
};

TEST_F(ResourcesTest, FindsATextByPathWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"Brixel/Tut_1", R"({"level": 1})"},
      {"Brixel/Achievement", "missions"},
      {"Brixel/Levels/Deep", "no extension"},
      {"Brixel/Both", "json"},  // several extensions: the first by file name
  };
  for (const auto& [path, text] : cases) {
    EXPECT_TRUE(Resources::Exists(path)) << path;
    EXPECT_EQ(Resources::LoadText(path), text) << path;
  }
}

TEST_F(ResourcesTest, AMissingTextReadsAsEmptyWithALogLine) {
  // "Brixel/Tut" is only a prefix of Tut_1.json and must not match it, and "Brixel/Folder" is a
  // directory, not a text.
  for (const char* path : {"Brixel/Tut_9", "Brixel/Tut", "Brixel/Folder", "Other/Tut_1"}) {
    LogCapture log;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    EXPECT_TRUE(log.Lines().empty()) << "Exists only answers: " << path;
    EXPECT_EQ(Resources::LoadText(path), "") << path;
    EXPECT_TRUE(log.Contains(std::string("resources: no resource \"") + path + "\"")) << path;
  }
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  // The file secret.txt does exist, so an empty result comes from the refusal and not from
  // absence.
  const std::string absolute = dir.Join("secret");
  for (const std::string& path :
       {std::string("../secret"), std::string("Brixel/../../secret"), absolute, std::string("")}) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(path), "") << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    // One line comes from LoadText and one from Exists: unlike a missing resource, a refused path
    // is logged by both.
    EXPECT_EQ(log.Lines().size(), 2u) << path;
    EXPECT_TRUE(log.Contains("resources: refused \"" + path + "\"")) << path;
  }
}

TEST(ResourcesShippedTest, DefaultRootIsTheAssetsFolder) {
  // Runs without the fixture, so it also depends on the tests above having restored the root.
  EXPECT_EQ(Resources::Root(), BRIXEL_ASSETS_DIR);
  EXPECT_TRUE(fs::is_directory(Resources::Root()));
}

}  // namespace
}  // namespace engine
