// The one file writer: its order of steps, what reads see while it works, a burst of saves folded
// into one write, the bounded wait, a removal that drops a save still waiting, and a thread that
// lives only while there is work; a throwaway folder's files kept until the flush, then written
// unsynced.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/file_system.h"
#include "engine/store/file_writer.h"
#include "engine/store/files.h"
#include "tests/support/power_cut_storage.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// The disk, with writes held at a gate until it opens; counts the writes of each file.
class GatedDisk final : public FileSystem {
 public:
  int Read(const std::string& path, std::string& out) override { return Disk().Read(path, out); }
  int Write(const std::string& path, std::string_view bytes) override {
    std::unique_lock lock(mutex_);
    ++writes_[path];
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    waiting_ = false;
    return Disk().Write(path, bytes);
  }
  int Sync(const std::string& path) override { return Disk().Sync(path); }
  int Rename(const std::string& from, const std::string& to) override { return Disk().Rename(from, to); }
  int SyncFolder(const std::string& folder) override { return Disk().SyncFolder(folder); }
  int Remove(const std::string& path) override { return Disk().Remove(path); }
  bool Exists(const std::string& path) override { return Disk().Exists(path); }

  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int Writes(const std::string& path) {
    std::lock_guard lock(mutex_);
    return writes_[path];
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false, waiting_ = false;
  std::map<std::string, int> writes_;
};

class FileWriterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gate.Open();
    Files::Flush();
    FileSystem::Use(nullptr);
  }
  // Starts a save of the target and holds the writer in its write.
  void HoldAWrite(const std::string& text) {
    FileSystem::Use(&gate);
    Files::Save(target, text);
    gate.WaitUntilHeld();
  }

  TempDir dir;
  std::string target = dir.Join("GamePlay.json");
  std::string temp = target + FileWriter::kTempSuffix;
  GatedDisk gate;
};

TEST_F(FileWriterTest, WritesTheTemporaryFileSyncsItRenamesItAndSyncsTheFolder) {
  power_cut::Storage storage(dir.Path(), {});
  FileSystem::Use(&storage);
  ASSERT_TRUE(Files::WriteAllText(target, "{}"));
  ASSERT_EQ(storage.Operations(), 4u);
  const std::vector<std::string> steps = {storage.Describe(0), storage.Describe(1), storage.Describe(2), storage.Describe(3)};
  EXPECT_EQ(steps, (std::vector<std::string>{"write GamePlay.json.tmp", "sync GamePlay.json.tmp",
                                             "rename GamePlay.json.tmp -> GamePlay.json", "sync folder ."}));
}

TEST_F(FileWriterTest, ReadsSeeTheNewestSaveWhileTheOldFileStaysWholeOnDisk) {
  WriteRaw(target, "old");
  HoldAWrite("first");
  Files::Save(target, "second");
  Files::Save(target, "third");
  std::string read;
  ASSERT_TRUE(Files::ReadAllText(target, read));
  EXPECT_EQ(read, "third");
  EXPECT_TRUE(Files::Exists(dir.Join("GamePlay.json")));
  EXPECT_EQ(ReadRaw(target), "old");

  gate.Open();
  ASSERT_TRUE(Files::Flush());
  EXPECT_EQ(ReadRaw(target), "third");
  EXPECT_EQ(gate.Writes(temp), 2) << "the second save was replaced by the third before it was written";
  EXPECT_FALSE(Files::Exists(temp));
}

TEST_F(FileWriterTest, AFlushCutShortIsLoggedAndTheWriteFinishesLater) {
  HoldAWrite("slow");
  LogCapture log;
  EXPECT_FALSE(Files::Flush(std::chrono::milliseconds(5)));
  EXPECT_TRUE(log.Contains("files: 1 file still being written after 5 ms"));
  gate.Open();
  EXPECT_TRUE(Files::Flush());
  EXPECT_EQ(ReadRaw(target), "slow");
}

TEST_F(FileWriterTest, RemovingAFileDropsItsSaveStillWaiting) {
  const std::string other = dir.Join("Achievement.json");
  HoldAWrite("held");
  Files::Save(other, "never written");
  EXPECT_TRUE(Files::Remove(other));
  EXPECT_FALSE(Files::Exists(other));
  gate.Open();
  ASSERT_TRUE(Files::Flush());
  EXPECT_FALSE(Files::Exists(other));
  EXPECT_EQ(gate.Writes(other + FileWriter::kTempSuffix), 0);
}

// The writer threads the system lists. A thread that has ended can stay listed for a moment after
// it was joined, so the count is read until it is the one expected, for at most a few seconds.
std::size_t WriterThreads(std::size_t expected) {
  std::size_t count = 0;
  for (int tries = 0; tries < 500; ++tries) {
    count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
      if (ReadRaw((task.path() / "comm").string()) == std::string(FileWriter::kThreadName) + "\n") ++count;
    if (count == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return count;
}

// A process at rest has no writer thread, so a fork copies none; the next save starts it again.
TEST_F(FileWriterTest, AFlushEndsTheIdleWriterThreadAndTheNextSaveStartsItAgain) {
  ASSERT_TRUE(Files::Flush());
  EXPECT_EQ(WriterThreads(0), 0u);
  Files::Save(target, "one");
  EXPECT_EQ(WriterThreads(1), 1u);
  ASSERT_TRUE(Files::Flush());
  EXPECT_EQ(WriterThreads(0), 0u);
  Files::Save(target, "two");
  ASSERT_TRUE(Files::Flush());
  EXPECT_EQ(ReadRaw(target), "two");
  EXPECT_EQ(WriterThreads(0), 0u);
}

TEST_F(FileWriterTest, AThrowawayFolderKeepsItsSavesForReadsAndWritesTheNewestInPlaceAtTheFlush) {
  power_cut::Storage storage(dir.Path(), {});
  FileSystem::Use(&storage);
  FileWriter::SetThrowaway(true);
  Files::Save(target, "{}");
  Files::Save(target, "[]");
  std::string read;
  ASSERT_TRUE(Files::ReadAllText(target, read));
  EXPECT_EQ(read, "[]");
  EXPECT_TRUE(Files::Exists(target));
  EXPECT_EQ(storage.Operations(), 0u);
  EXPECT_EQ(WriterThreads(0), 0u);
  ASSERT_TRUE(Files::Flush());
  const std::size_t ops = storage.Operations();  // read before leaving: no thread is left to wait for
  FileWriter::SetThrowaway(false);
  ASSERT_EQ(ops, 1u);
  EXPECT_EQ(storage.Describe(0), "write GamePlay.json");
  EXPECT_EQ(ReadRaw(target), "[]");
}

}  // namespace
}  // namespace engine
