#pragma once
// The one writer of whole files, on a thread of its own, so that no save waits on the main
// thread. Each file is written to "<path>.tmp", synced, renamed over the old file and its folder
// synced: the old file stays whole until the new one is on the storage, whatever moment the power
// is cut. Only the writer writes ".tmp" files (this thread, or a caller holding its lock), so one
// found while it is idle (after Flush, or before the first hand-over) is a leftover that can be
// removed.
#include <chrono>
#include <string>

namespace engine {

class FileWriter {
 public:
  static constexpr const char* kTempSuffix = ".tmp";
  static constexpr const char* kThreadName = "file writer";  // as the system lists it

  // Hands over the file's new content and returns at once. A newer content replaces one still
  // waiting, so a burst of saves costs one write. A failure is logged; the next save tries again.
  static void Submit(const std::string& path, std::string bytes);
  // Hands over and waits until the file is on the storage; false, logged, when it could not be.
  static bool WriteNow(const std::string& path, std::string bytes);
  // The newest content handed over for path that is not yet on the storage, if any.
  static bool Pending(const std::string& path, std::string& out);
  // Drops content still waiting for path and waits out one being written, before the file is
  // removed or moved.
  static void Forget(const std::string& path);
  // Waits until everything handed over is written, at most `limit`; false, logged, when cut short.
  static bool Flush(std::chrono::milliseconds limit);

  // For a data folder thrown away after the run (the simulator's): from now on a save is kept in
  // memory, where reads find it, and only the newest content of each file is written over in place
  // by the flush, in the calling thread, with no syncs. The next launch finds it whole; a kill or a
  // power cut before or during the flush may not.
  static void SetThrowaway(bool throwaway);

  // A file synced before each new file is renamed into place (empty: none). The preference
  // store's log is: a saved game then never reaches the storage ahead of the preference values
  // set before it was handed over.
  static void SyncBeforeEachRename(const std::string& path);
};

}  // namespace engine
