#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
  const std::string absolute = dir.Join("secret");
  for (const std::string& path : {std::string("../secret"), std::string("Brixel/../../secret"), absolute, std::string("")}) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(path), "") << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    EXPECT_EQ(log.Lines().size(), 2u) << path;
    EXPECT_TRUE(log.Contains("resources: refused \"" + path + "\"")) << path;
  }
}

// A package's assets cannot be listed: names are looked up with each known extension, in name
// order, through the installed reader.
class UnlistedAssets : public ResourceReader {
 public:
  bool Read(const std::string& file, std::string& out) override {
    tried.push_back(file);
    const auto it = files.find(file);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> tried;
};

TEST(ResourcesReaderTest, AnUnlistedRootIsReadThroughTheReaderByExtension) {
  UnlistedAssets assets;
  assets.files = {{"Brixel/Tut_1.json", "tut"},
                  {"Brixel/Both.json", "json"},
                  {"Brixel/Both.txt", "txt"},
                  {"Brixel/Achievement.txt", "missions"},
                  {"Brixel/Plain", "plain"}};
  const std::string previousRoot = Resources::Root();
  Resources::SetRoot("");  // the package's root
  Resources::SetReader(&assets);
  const std::pair<const char*, const char*> cases[] = {
      {"Brixel/Tut_1", "tut"}, {"Brixel/Both", "json"}, {"Brixel/Achievement", "missions"}, {"Brixel/Plain", "plain"}};
  for (const auto& [path, text] : cases) {
    EXPECT_EQ(Resources::LoadText(path), text) << path;
    EXPECT_TRUE(Resources::Exists(path)) << path;
  }
  assets.tried.clear();
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Brixel/Tut_9"), "");
  EXPECT_EQ(assets.tried, (std::vector<std::string>{"Brixel/Tut_9", "Brixel/Tut_9.json", "Brixel/Tut_9.txt"}));
  EXPECT_TRUE(log.Contains("resources: no resource \"Brixel/Tut_9\""));
  EXPECT_EQ(Resources::LoadText("../Brixel/Tut_1"), "") << "still refused";
  Resources::SetReader(nullptr);
  Resources::SetRoot(previousRoot);
}

TEST(ResourcesShippedTest, DefaultRootIsTheAssetsFolder) {
  // Runs without the fixture, so it also depends on the tests above having restored the root.
  EXPECT_EQ(Resources::Root(), BRIXEL_ASSETS_DIR);
  EXPECT_TRUE(fs::is_directory(Resources::Root()));
}

}  // namespace
}  // namespace engine
