#pragma once
// Copies a SQLite write-ahead log back into its database on a thread of its own. A checkpoint
// syncs the files to disk, and the main thread never waits for a sync; commits in WAL mode with
// synchronous=NORMAL do not sync, so with this thread the writer's commits never do.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
 public:
  // Takes over checkpointing of `writer` (its automatic checkpoints stop) for the file at path.
  WalCheckpointer(sqlite3* writer, const std::string& path);
  // Stops the thread; a checkpoint under way finishes first.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  // The log is checkpointed once it holds this many pages (about 256 KB).
  static constexpr int kPagesBeforeCheckpoint = 64;

  static int OnCommit(void* self, sqlite3* db, const char* name, int pagesInLog);
  void Request();
  void Run();

  sqlite3* writer_;
  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
