#include "engine/store/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace engine {
namespace {

int Errno() { return errno ? errno : EIO; }

int WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Errno();
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncOpened(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Errno();
  const int error = ::fsync(fd) == 0 ? 0 : Errno();
  ::close(fd);
  return error;
}

class Disk final : public FileSystem {
 public:
  int Read(const std::string& path, std::string& out) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Errno();
    std::string data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        const int error = Errno();
        ::close(fd);
        return error;
      }
      data.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return 0;
  }

  int Write(const std::string& path, std::string_view bytes) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Errno();
    int error = WriteFully(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && error == 0) error = Errno();
    return error;
  }

  int Sync(const std::string& path) override { return SyncOpened(path, O_RDONLY); }

  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
  }

  int SyncFolder(const std::string& folder) override { return SyncOpened(folder, O_RDONLY | O_DIRECTORY); }

  int Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : Errno(); }

  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
};

std::atomic<FileSystem*> current{nullptr};

}  // namespace

// Never destroyed: the writer thread may still be writing while statics are destroyed at exit.
FileSystem& FileSystem::Disk() {
  static engine::Disk& disk = *new engine::Disk;
  return disk;
}

FileSystem& FileSystem::Current() {
  FileSystem* layer = current.load(std::memory_order_acquire);
  return layer ? *layer : Disk();
}

void FileSystem::Use(FileSystem* layer) { current.store(layer, std::memory_order_release); }

}  // namespace engine
