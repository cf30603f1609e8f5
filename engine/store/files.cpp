#include "engine/store/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/moved_aside.h"

namespace engine {
namespace {

bool Fail(const char* what, const std::string& path, int error) {
  // A folder found read-only at start was logged then, once: its writes all fail alike.
  if (std::string_view(what) != "read" && DataFolder::ReadOnly()) return false;
  Log::Error(std::string("files: cannot ") + what + " " + path + ": " +
             std::generic_category().message(error));
  return false;
}

template <class Buffer>
bool ReadWhole(const std::string& path, Buffer& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("read", path, errno);
  Buffer data;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    data.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Fail("read", path, error);
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

bool WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file is not fsynced. A killed process loses nothing either way: the written
// bytes are in the kernel's cache before the rename, and the rename is atomic. Syncing would
// only guard against power loss, and it would stall the main thread for milliseconds on a
// phone's flash; a background sync cannot help, because it must finish before the rename to
// order the data ahead of it. Against power loss we rely on the file system (ext4 flushes the
// data of a file renamed over another before it commits the rename).
bool WriteWhole(const std::string& path, const char* data, std::size_t size) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail("write", path, errno);
  bool written = WriteFully(fd, data, size);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  if (written) error = errno;
  ::unlink(temp.c_str());
  return Fail("write", path, error);
}

}  // namespace

bool Files::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::ReadAllText(const std::string& path, std::string& out) { return ReadWhole(path, out); }

bool Files::ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  return ReadWhole(path, out);
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
  return WriteWhole(path, text.data(), text.size());
}

bool Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return Fail("remove", path, errno);
}

bool Files::MoveAside(const std::string& path, std::string* movedTo) {
  const std::string aside = NextMovedAsideName(path);
  if (Exists(aside))
    Log::Warning("files: " + path + " has " + std::to_string(kMovedAsideCap) +
                 " copies set aside already; the newest replaces " + aside);
  if (::rename(path.c_str(), aside.c_str()) != 0) return Fail("move aside", path, errno);
  Log::Warning("files: moved " + path + " aside to " + aside);
  if (movedTo) *movedTo = aside;
  return true;
}

}  // namespace engine
