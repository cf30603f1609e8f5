#include "engine/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A connection learns that the file is in WAL mode when it first reads it; until then its
// checkpoints do nothing.
sqlite3* OpenConnection(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_busy_timeout(db, 1000) != SQLITE_OK ||
      sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* writer, const std::string& path)
    : writer_(writer), path_(path), thread_([this] { Run(); }) {
  sqlite3_wal_hook(writer_, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int) {
  static_cast<WalCheckpointer*>(self)->Request();
  return SQLITE_OK;
}

// Called on every commit: wakes the thread only when it has no request.
void WalCheckpointer::Request() {
  {
    std::lock_guard lock(mutex_);
    if (requested_) return;
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  bool reported = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) break;
    requested_ = false;
    lock.unlock();
    if (!db) db = OpenConnection(path_);
    const int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) : SQLITE_CANTOPEN;
    // A checkpoint that fails costs only a longer log; the next request tries again.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported) {
      Log::Warning("preferences: cannot checkpoint " + path_ + ": " + sqlite3_errstr(rc));
      reported = true;
    }
    lock.lock();
  }
  lock.unlock();
  sqlite3_close(db);
}

}  // namespace engine
