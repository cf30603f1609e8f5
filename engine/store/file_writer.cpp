#include "engine/store/file_writer.h"

#include <pthread.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/file_system.h"
#include "engine/store/files.h"

namespace engine {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Reason(int error) { return std::generic_category().message(error); }

// `first`: see SyncBeforeEachRename. A failure to sync it is logged; the file is written all the
// same, as it would have been without it.
void SyncFirst(FileSystem& fs, const std::string& first) {
  if (first.empty()) return;
  if (const int error = fs.Sync(first); error != 0 && error != ENOENT)
    Log::Warning("files: cannot sync " + first + ": " + Reason(error));
}

// Synced, so that a power cut leaves the old file or the new one: the new content is renamed over
// the old only once it is all on the storage.
bool WriteWhole(const std::string& path, const std::string& bytes, const std::string& first) {
  FileSystem& fs = FileSystem::Current();
  const std::string temp = path + FileWriter::kTempSuffix;
  int error = fs.Write(temp, bytes);
  if (error == 0) error = fs.Sync(temp);
  if (error == 0) SyncFirst(fs, first);
  if (error == 0) error = fs.Rename(temp, path);
  if (error != 0) {
    fs.Remove(temp);
    return Files::ReportFailure("write", path, error);
  }
  // The new content is whole either way; only its name may not yet survive a power cut.
  if (const int folder = fs.SyncFolder(FolderOf(path)); folder != 0)
    Log::Warning("files: wrote " + path + " but cannot sync its folder: " + Reason(folder));
  return true;
}

// A throwaway folder's file, written over in place: the next launch finds it whole, as it only
// starts once this one has ended.
bool WriteInPlace(const std::string& path, const std::string& bytes) {
  const int error = FileSystem::Current().Write(path, bytes);
  return error == 0 || Files::ReportFailure("write", path, error);
}

// Lives as long as the process: the thread may still be writing while statics are destroyed.
struct Writer {
  std::mutex mutex;
  std::condition_variable work, done;
  std::map<std::string, std::string> queued;  // newest content per file
  std::string busyPath, busyBytes;            // the file being written
  std::map<std::string, bool> outcome;        // of the last write of each file
  std::string syncFirst;
  std::thread thread;     // runs while there is work, until a flush finds it idle
  bool started = false;   // the thread is running and will see what is queued
  bool stopping = false;  // a flush asks the idle thread to end
  bool throwaway = false;  // see FileWriter::SetThrowaway

  bool Idle() const { return queued.empty() && busyPath.empty(); }
  bool Holds(const std::string& path) const { return queued.contains(path) || busyPath == path; }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      work.wait(lock, [this] { return !queued.empty() || stopping; });
      if (queued.empty()) return;
      auto next = queued.extract(queued.begin());
      busyPath = std::move(next.key());
      busyBytes = std::move(next.mapped());
      const std::string first = syncFirst;
      lock.unlock();
      const bool ok = WriteWhole(busyPath, busyBytes, first);
      lock.lock();
      outcome[busyPath] = ok;
      busyPath.clear();
      busyBytes.clear();
      done.notify_all();
    }
  }
};

Writer* writer = nullptr;

// A forked child has none of the parent's threads: it starts over with a writer of its own (the
// parent's keeps writing what was handed to it).
void LockForFork() { writer->mutex.lock(); }
void UnlockAfterFork() { writer->mutex.unlock(); }
void StartOverInChild() { writer = new Writer; }

Writer& TheWriter() {
  static const bool made = [] {
    writer = new Writer;
    pthread_atfork(LockForFork, UnlockAfterFork, StartOverInChild);
    return true;
  }();
  (void)made;
  return *writer;
}

// With the writer's lock held.
void Start(Writer& w) {
  if (w.started) return;
  w.thread = std::thread([&w] {
    pthread_setname_np(pthread_self(), FileWriter::kThreadName);
    w.Run();
  });
  w.started = true;
}

// With the writer's lock held.
void Hand(Writer& w, const std::string& path, std::string bytes) {
  w.queued.insert_or_assign(path, std::move(bytes));
  Start(w);
  w.work.notify_one();
}

// With the writer's lock held and nothing to write. A process at rest then has no writer thread
// (a fork, as the kill tests make, copies no thread); the next hand-over starts one again.
void EndIdleThread(Writer& w, std::unique_lock<std::mutex>& lock) {
  if (!w.started || w.stopping) return;
  w.stopping = true;
  w.work.notify_one();
  std::thread ending = std::move(w.thread);
  lock.unlock();
  ending.join();
  lock.lock();
  w.stopping = false;
  w.started = false;
  if (!w.queued.empty()) Start(w);  // handed over while the thread was ending
}

// With the writer's lock held: a throwaway folder's saves, each written over in place once.
void WriteKept(Writer& w) {
  for (const auto& [path, bytes] : w.queued) WriteInPlace(path, bytes);
  w.queued.clear();
}

}  // namespace

void FileWriter::Submit(const std::string& path, std::string bytes) {
  Writer& w = TheWriter();
  std::lock_guard lock(w.mutex);
  if (w.throwaway)
    w.queued.insert_or_assign(path, std::move(bytes));  // kept for reads until the flush
  else
    Hand(w, path, std::move(bytes));
}

bool FileWriter::WriteNow(const std::string& path, std::string bytes) {
  Writer& w = TheWriter();
  std::unique_lock lock(w.mutex);
  if (w.throwaway) return w.queued.erase(path), WriteInPlace(path, bytes);
  Hand(w, path, std::move(bytes));
  w.done.wait(lock, [&] { return !w.Holds(path); });
  return w.outcome[path];
}

bool FileWriter::Pending(const std::string& path, std::string& out) {
  Writer& w = TheWriter();
  std::lock_guard lock(w.mutex);
  if (const auto it = w.queued.find(path); it != w.queued.end()) {
    out = it->second;
    return true;
  }
  if (w.busyPath != path) return false;
  out = w.busyBytes;
  return true;
}

void FileWriter::Forget(const std::string& path) {
  Writer& w = TheWriter();
  std::unique_lock lock(w.mutex);
  w.queued.erase(path);
  w.done.wait(lock, [&] { return w.busyPath != path; });
}

bool FileWriter::Flush(std::chrono::milliseconds limit) {
  Writer& w = TheWriter();
  std::unique_lock lock(w.mutex);
  if (w.throwaway) WriteKept(w);
  if (w.done.wait_for(lock, limit, [&] { return w.Idle(); })) {
    EndIdleThread(w, lock);
    return true;
  }
  const std::size_t left = w.queued.size() + (w.busyPath.empty() ? 0 : 1);
  Log::Warning("files: " + std::to_string(left) + (left == 1 ? " file" : " files") + " still being written after " +
               std::to_string(limit.count()) + " ms; the writer goes on with them");
  return false;
}

void FileWriter::SetThrowaway(bool throwaway) {
  Writer& w = TheWriter();
  std::unique_lock lock(w.mutex);
  if (w.throwaway) WriteKept(w);
  w.done.wait(lock, [&] { return w.Idle(); });  // what was handed over is written as it was meant to be
  w.throwaway = throwaway;
}

void FileWriter::SyncBeforeEachRename(const std::string& path) {
  Writer& w = TheWriter();
  std::lock_guard lock(w.mutex);
  w.syncFirst = path;
}

}  // namespace engine
