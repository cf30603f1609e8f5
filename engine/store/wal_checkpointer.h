#pragma once
// Copies a SQLite write-ahead log back into its database on a thread of its own, after every
// commit. A checkpoint syncs the log, then the database: so each commit is on the storage, and
// survives a power cut, a few milliseconds after it returns, while the main thread never waits for
// a sync (commits in WAL mode with synchronous=NORMAL do not sync). Commits made while a checkpoint
// runs are taken by the next one.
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
