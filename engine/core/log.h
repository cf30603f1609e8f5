#pragma once
// The debug log: one sink; lines go to stderr, to a size-capped file and to any active capture.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  // Also append lines to this file; it is rotated to "<path>.1" once it grows past maxBytes.
  static void SetFile(const std::string& path, std::size_t maxBytes = 1 << 20);
  static void SetStderr(bool enabled);
};

// Collects every line written while it lives (tests assert on them).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  std::size_t Count(const std::string& exactLine) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace engine
