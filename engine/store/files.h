#pragma once
// Whole-file IO through the file system in force (see file_system.h). Every write goes through
// the one file writer (file_writer.h): "<path>.tmp" is written and synced, then renamed over the
// target and the folder synced, so neither a crash nor a power cut leaves half a file, and the old
// file stays whole until the new one is on the storage. Reads see the newest content handed over,
// even before it is on the storage. Failures log one line naming the file and the reason.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  // How long the app waits for pending writes when it stops or goes to the background.
  static constexpr std::chrono::milliseconds kFlushLimit{2000};

  // True when path names a file (a folder is not one).
  static bool Exists(const std::string& path);

  // On failure `out` is left as it was.
  static bool ReadAllText(const std::string& path, std::string& out);
  static bool ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out);

  // Hands the file's new content to the writer and returns at once (a save on the main thread).
  static void Save(const std::string& path, std::string text);
  // Wait until the file is on the storage; false when it could not be written.
  static bool WriteAllText(const std::string& path, std::string_view text);
  static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
  // Waits for every save handed over, at most `limit`; false, logged, when cut short.
  static bool Flush(std::chrono::milliseconds limit = kFlushLimit);

  // True when the file is gone afterwards, including when it never existed.
  static bool Remove(const std::string& path);
  // Renames a file that cannot be parsed to the next free moved-aside name (moved_aside.h), so it
  // is kept for inspection and the caller can treat the file as missing; `aside` gets that name.
  static bool MoveAside(const std::string& path, std::string* aside = nullptr);
  // Logs "files: cannot <what> <path>: <reason>", except for writes into a folder found read-only
  // at start (said once then: its writes all fail alike); false, for the caller to return.
  static bool ReportFailure(const char* what, const std::string& path, int error);
};

}  // namespace engine
