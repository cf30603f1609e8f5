#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::Set(""); }
  TempDir dir;
};

TEST_F(DataFolderTest, SetCreatesTheFolderAndJoinNamesFilesInIt) {
  const std::string folder = dir.Join("a/b/brixel");
  DataFolder::Set(folder);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(DataFolder::Path(), folder);
  EXPECT_EQ(DataFolder::Join("GamePlay.json"), folder + "/GamePlay.json");
}

TEST_F(DataFolderTest, AFolderThatCannotBeCreatedIsLogged) {
  // A plain file stands where a parent folder would be needed, so creation must fail.
  WriteRaw(dir.Join("file"), "x");
  LogCapture log;
  DataFolder::Set(dir.Join("file/brixel"));
  EXPECT_TRUE(log.Contains("data folder: cannot create " + dir.Join("file/brixel")));
}

TEST_F(DataFolderTest, AtStartTheTemporariesOfCutWritesGoAndTheFolderIsFoundWritable) {
  DataFolder::Set(dir.Path());
  for (const char* name : {"GamePlay.json.tmp", "prefs.db.tmp", "GamePlay.json", "GamePlay.json.corrupt"})
    WriteRaw(dir.Join(name), "x");
  fs::create_directory(dir.Join("pictures.tmp"));
  LogCapture log;
  DataFolder::RemoveStaleTemporaries();
  EXPECT_FALSE(fs::exists(dir.Join("GamePlay.json.tmp")));
  EXPECT_FALSE(fs::exists(dir.Join("prefs.db.tmp")));
  EXPECT_TRUE(fs::exists(dir.Join("GamePlay.json")));
  EXPECT_TRUE(fs::exists(dir.Join("GamePlay.json.corrupt")));
  EXPECT_TRUE(fs::is_directory(dir.Join("pictures.tmp"))) << "only files";
  EXPECT_TRUE(log.Contains("data folder: removed " + dir.Join("GamePlay.json.tmp")));

  EXPECT_TRUE(DataFolder::CheckWritable());
  EXPECT_FALSE(DataFolder::ReadOnly());
  EXPECT_FALSE(fs::exists(dir.Join(".write-probe.tmp"))) << "the probe leaves nothing";
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied, since a later setenv may invalidate the pointer from getenv. The name
  // is kept only as a pointer and must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that was unset before is removed again, not left set to an empty value.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderDefaultTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/brixel"},
      {"relative/xdg", "/home/player/.local/share/brixel"},  // ignored, as XDG asks
      {"", "/home/player/.local/share/brixel"},
      {std::nullopt, "/home/player/.local/share/brixel"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    // Made anew in each pass, so the variable is restored before the next case sets it.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::PlatformDefault(), c.expected) << c.xdg.value_or("(unset)");
  }
}

}  // namespace
}  // namespace engine
