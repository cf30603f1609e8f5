#pragma once
// The engine's access to files: the few operations the whole-file store is made of, each one a
// single step that a power cut can fall between. The disk is the default; tests put a layer in
// between that records every step and can replay what a cut at any of them would leave.
//
// Operations return 0 or the errno value of the failure. Safe to call from any thread.
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The file's whole content.
  virtual int Read(const std::string& path, std::string& out) = 0;
  // Creates or truncates the file and writes every byte; nothing is synced.
  virtual int Write(const std::string& path, std::string_view bytes) = 0;
  // The file's content is on the storage when this returns.
  virtual int Sync(const std::string& path) = 0;
  // Atomically replaces `to` by `from`; the new name is durable only once its folder is synced.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // The folder's entries (creations, renames, removals) are on the storage when this returns.
  virtual int SyncFolder(const std::string& folder) = 0;
  // ENOENT when there was no such file.
  virtual int Remove(const std::string& path) = 0;
  // True when path names a file (a folder is not one).
  virtual bool Exists(const std::string& path) = 0;

  // The file system every store operation goes through.
  static FileSystem& Current();
  // Puts `layer` in place of the disk until it is called again; null goes back to the disk.
  static void Use(FileSystem* layer);
  static FileSystem& Disk();
};

}  // namespace engine
