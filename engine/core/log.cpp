/*
 * Writes each line to up to three places: the active capture, stderr and a file that rotates by
 * size. All of them live in one shared sink, whose mutex is held for the whole write, so lines
 * from different threads do not mix and settings cannot change halfway through one.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

struct Sink {
  std::mutex mutex;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t maxBytes = 0;
  std::size_t written = 0;
  LogCapture* capture = nullptr;
};

Sink& TheSink() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

void RotateIfFull(Sink& s) {
  if (!s.file || s.written < s.maxBytes) return;
  std::fclose(s.file);
  std::error_code ec;
  // Replaces an earlier ".1", so at most two files remain. A failed rename is ignored, and the
  // reopening below then empties the current file.
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file = std::fopen(s.path.c_str(), "w");
  s.written = 0;
}

}  // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  // Stored without the level prefix, which is why Count compares against the bare text.
  if (s.capture) s.capture->lines_.push_back(line);
  if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  if (s.file) {
    s.written += std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
    // Flushed per line so that the file is complete up to the last message if the process crashes.
    std::fflush(s.file);
    // Runs after the write, so the line that reaches the limit stays whole in the old file.
    RotateIfFull(s);
  }
}

void Log::SetFile(const std::string& path, std::size_t maxBytes) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.path = path;
  s.maxBytes = maxBytes;
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  std::error_code ec;
  // Appending continues an existing file, so its present size counts towards the limit.
  s.written = s.file ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
}

void Log::SetStderr(bool enabled) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

LogCapture::LogCapture() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  // Captures nest: the newest receives the lines and the one before it resumes afterwards, so they
  // must be destroyed in reverse order of creation.
  previous_ = s.capture;
  s.capture = this;
}

LogCapture::~LogCapture() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.capture = previous_;
}

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

std::size_t LogCapture::Count(const std::string& exactLine) const {
  std::size_t n = 0;
  for (const auto& l : lines_) n += (l == exactLine);
  return n;
}

}  // namespace engine
