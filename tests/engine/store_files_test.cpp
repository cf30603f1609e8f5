#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/files.h"
#include "engine/store/moved_aside.h"
#include "engine/store/read_limit.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().string());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::string target = dir.Join("GamePlay.json");
};

TEST_F(FilesTest, WriteThenReadGivesBackEveryByteAndLeavesNoTemporaryFile) {
  const std::string cases[] = {"", "{\"a\":1}\n", std::string("nul\0inside", 10), std::string(300000, 'x')};
  for (const auto& text : cases) {
    SCOPED_TRACE("a text of " + std::to_string(text.size()) + " bytes");
    ASSERT_TRUE(Files::WriteAllText(target, text));
    std::string read = "stale";
    ASSERT_TRUE(Files::ReadAllText(target, read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{target});
  }
}

TEST_F(FilesTest, BytesRoundTrip) {
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff, 0x0a};
  ASSERT_TRUE(Files::WriteAllBytes(target, png));
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(Files::ReadAllBytes(target, read));
  EXPECT_EQ(read, png);
}

TEST_F(FilesTest, ShorterWriteReplacesTheWholeFile) {
  ASSERT_TRUE(Files::WriteAllText(target, "a long first version"));
  ASSERT_TRUE(Files::WriteAllText(target, "short"));
  EXPECT_EQ(ReadRaw(target), "short");
}

TEST_F(FilesTest, ReadingAMissingFileFailsWithALogLineAndKeepsTheOutput) {
  LogCapture log;
  std::string out = "kept";
  EXPECT_FALSE(Files::ReadAllText(target, out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(log.Contains("files: cannot read " + target));
}

TEST_F(FilesTest, WritingIntoAMissingFolderFailsWithALogLine) {
  LogCapture log;
  const std::string path = dir.Join("no/such/folder.json");
  EXPECT_FALSE(Files::WriteAllText(path, "x"));
  EXPECT_TRUE(log.Contains("files: cannot write " + path));
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// The child is stopped by the kernel in the middle of writing (the file size limit raises
// SIGXFSZ), as a crash or a kill would stop it.
TEST_F(FilesTest, AWriteKilledHalfwayLeavesTheOldFileWhole) {
  const std::string old = std::string(8000, 'o');
  WriteRaw(target, old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stops the signal from writing a core file, which could otherwise turn up in a folder.
    const rlimit noCore{0, 0};
    // The new text is 100000 bytes, so the write is cut at 4096. The parent wrote the 8000 old
    // bytes without this limit.
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &limit);
    Files::WriteAllText(target, std::string(100000, 'n'));
    // Reached only if the write was not killed, and then the signal check below fails. It ends the
    // child without running the parent's exit handlers or the remaining tests.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGXFSZ);

  EXPECT_EQ(ReadRaw(target), old);
  const auto files = FilesIn(dir.Path());
  ASSERT_EQ(files.size(), 2u) << "the half-written temporary file";
  // The target keeps its 8000 bytes; the other file stopped exactly at the limit.
  for (const auto& f : files) EXPECT_EQ(fs::file_size(f), f == target ? old.size() : 4096u);

  ASSERT_TRUE(Files::WriteAllText(target, "next save"));
  EXPECT_EQ(ReadRaw(target), "next save");
  // The leftover of the killed write is gone too, so such files do not pile up.
  EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
}

TEST_F(FilesTest, MoveAsideNumbersEachCopyAndKeepsTheOldestOnesPastItsCap) {
  LogCapture log;
  for (int n = 1; n <= kMovedAsideCap + 2; ++n) {
    WriteRaw(target, "damage " + std::to_string(n));
    std::string aside;
    ASSERT_TRUE(Files::MoveAside(target, &aside));
    EXPECT_EQ(aside, MovedAsideName(target, std::min(n, kMovedAsideCap)));
    EXPECT_FALSE(Files::Exists(target));
  }
  EXPECT_EQ(MovedAsideName(target, 1), target + ".corrupt");
  EXPECT_EQ(MovedAsideName(target, 2), target + ".2.corrupt");
  for (int n = 1; n < kMovedAsideCap; ++n)
    EXPECT_EQ(ReadRaw(MovedAsideName(target, n)), "damage " + std::to_string(n)) << "the first copies stay";
  EXPECT_EQ(ReadRaw(MovedAsideName(target, kMovedAsideCap)), "damage " + std::to_string(kMovedAsideCap + 2))
      << "the newest takes the last place";
  EXPECT_EQ(FilesIn(dir.Path()).size(), static_cast<std::size_t>(kMovedAsideCap));
  EXPECT_TRUE(log.Contains("files: moved " + target + " aside to " + target + ".corrupt"));
  EXPECT_TRUE(log.Contains("copies set aside already; the newest replaces"));

  EXPECT_FALSE(Files::MoveAside(target));
  EXPECT_TRUE(log.Contains("files: cannot move aside " + target));
}

TEST_F(FilesTest, ALimitedReadTakesAFileUpToItsLimitAndNoLarger) {
  LogCapture log;
  std::string out = "as it was";
  EXPECT_EQ(ReadTextUpTo(target, 8, out), LimitedRead::Failed) << "missing";
  WriteRaw(target, "12345678");
  EXPECT_EQ(ReadTextUpTo(target, 8, out), LimitedRead::Read);
  EXPECT_EQ(out, "12345678");
  WriteRaw(target, "123456789");
  EXPECT_EQ(ReadTextUpTo(target, 8, out), LimitedRead::TooLarge);
  EXPECT_EQ(out, "12345678") << "left as it was";
  EXPECT_TRUE(log.Contains("files: " + target + " is 9 bytes, over its limit of 8; treated as corrupt"));
}

TEST_F(FilesTest, ExistsAndRemove) {
  EXPECT_FALSE(Files::Exists(target));
  EXPECT_FALSE(Files::Exists(dir.Path())) << "a folder is not a file";
  WriteRaw(target, "x");
  EXPECT_TRUE(Files::Exists(target));

  LogCapture log;
  EXPECT_TRUE(Files::Remove(target));
  EXPECT_FALSE(Files::Exists(target));
  // Removing a missing file counts as success and logs nothing, unlike reading or moving one.
  EXPECT_TRUE(Files::Remove(target)) << "already gone";
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
