#pragma once
// A storage that remembers what a power cut would leave. Put in place of the disk, for the
// engine's files (as a FileSystem) and for SQLite (as a VFS that wraps the default one), it
// passes every operation through to the real folder and records, in order, each one that changes
// a file of that folder: writes, truncations, syncs, renames, folder syncs and removals.
//
// Survivors(cut, ...) replays the operations before `cut` on a model of the storage and tells what
// the folder would hold if the power had gone just then: a synced file keeps what it was synced
// with, a folder its entries as of its last sync (SQLite syncs a journal's entry with its first
// sync), and data written since the last sync comes back as one of the outcomes a flash file system
// allows: all of it, none of it, zeros in its place, or only its first half.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/file_system.h"
#include "tests/support/temp_dir.h"

namespace power_cut {

enum class Names { Kept, Lost };                    // folder entries not yet synced
enum class Data { Kept, Lost, Zeroed, FirstHalf };  // file data not yet synced

struct Outcome {
  Names names;
  Data data;
};
inline const Outcome kOutcomes[] = {
    {Names::Kept, Data::Kept}, {Names::Kept, Data::Lost}, {Names::Kept, Data::Zeroed}, {Names::Kept, Data::FirstHalf},
    {Names::Lost, Data::Kept}, {Names::Lost, Data::Lost}, {Names::Lost, Data::Zeroed}, {Names::Lost, Data::FirstHalf},
};

using Folder = std::map<std::string, std::string>;  // file name -> content

class Storage final : public engine::FileSystem {
 public:
  // Records operations on the files of `folder` from now on; what it holds now counts as synced.
  // Files named in `ignored` are neither recorded nor part of the survivors.
  Storage(std::string folder, std::set<std::string> ignored) : folder_(std::move(folder)), ignored_(std::move(ignored)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.is_regular_file() && !ignored_.contains(entry.path().filename().string()))
        initial_[entry.path().filename().string()] = ReadRaw(entry.path().string());
  }

  // Operations from now on are passed through but no longer recorded.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }

  std::size_t Operations() const {
    std::lock_guard lock(mutex_);
    return ops_.size();
  }
  // How many syncs of this file were recorded.
  std::size_t Syncs(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(ops_.begin(), ops_.end(), [&](const Op& o) {
      return o.name == name && (o.kind == Kind::Sync || o.kind == Kind::SyncWithEntry);
    }));
  }
  std::string Describe(std::size_t op) const {
    std::lock_guard lock(mutex_);
    const Op& o = ops_.at(op);
    static const char* const kinds[] = {"write",  "write",       "truncate", "sync",  "sync",
                                        "rename", "sync folder", "remove",   "delete"};
    std::string text = std::string(kinds[static_cast<int>(o.kind)]) + " " + o.name;
    if (o.kind == Kind::Rename) text += " -> " + o.to;
    return text;
  }

  // What the folder holds after a cut just before operation `cut` (all of them: Operations()).
  Folder Survivors(std::size_t cut, Outcome outcome) const {
    std::lock_guard lock(mutex_);
    Model m;
    for (const auto& [name, content] : initial_) m.Create(name, content, true);
    for (std::size_t i = 0; i < cut && i < ops_.size(); ++i) m.Apply(ops_[i]);
    return m.Survivors(outcome);
  }

  // engine::FileSystem: passed through to the disk.
  int Read(const std::string& path, std::string& out) override { return Disk().Read(path, out); }
  bool Exists(const std::string& path) override { return Disk().Exists(path); }
  int Write(const std::string& path, std::string_view bytes) override {
    return Record(Disk().Write(path, bytes), Kind::Write, path, "", 0, std::string(bytes));
  }
  int Sync(const std::string& path) override { return Record(Disk().Sync(path), Kind::Sync, path); }
  int Rename(const std::string& from, const std::string& to) override {
    return Record(Disk().Rename(from, to), Kind::Rename, from, to);
  }
  int SyncFolder(const std::string& folder) override {
    return Record(Disk().SyncFolder(folder), Kind::SyncFolder, folder_ + "/.");
  }
  int Remove(const std::string& path) override { return Record(Disk().Remove(path), Kind::Remove, path); }

  // SQLite: a VFS of this name wraps the default one; MakeSqliteDefault puts it first.
  void MakeSqliteDefault() {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    vfs_ = *real;
    vfs_.pAppData = this;
    vfs_.zName = "power-cut";
    vfs_.szOsFile = static_cast<int>(sizeof(CutFile)) + real->szOsFile;
    vfs_.xOpen = &Storage::OpenFile;
    vfs_.xDelete = &Storage::DeleteFile;
    real_ = real;
    sqlite3_vfs_register(&vfs_, 1);
  }
  void DropSqliteVfs() { sqlite3_vfs_unregister(&vfs_); }

 private:
  enum class Kind { Write, WriteAt, Truncate, Sync, SyncWithEntry, Rename, SyncFolder, Remove, Delete };
  struct Op {
    Kind kind;
    std::string name, to;
    sqlite3_int64 offset = 0;  // or the size of a truncation
    std::string bytes;
  };

  struct Change {
    bool truncate;
    sqlite3_int64 offset;
    std::string bytes;
  };
  struct Inode {
    std::string live, synced;
    std::vector<Change> unsynced;
  };

  // The storage as the operations leave it: each file's content now and as last synced, and the
  // folder's entries now and as last synced.
  struct Model {
    std::vector<Inode> inodes;
    std::map<std::string, std::size_t> live, synced;

    std::size_t Create(const std::string& name, const std::string& content, bool durable) {
      inodes.push_back({content, durable ? content : "", {}});
      live[name] = inodes.size() - 1;
      if (durable) synced[name] = inodes.size() - 1;
      return inodes.size() - 1;
    }
    Inode& Opened(const std::string& name) {
      const auto it = live.find(name);
      return inodes[it != live.end() ? it->second : Create(name, "", false)];
    }
    static void Put(std::string& content, sqlite3_int64 offset, const std::string& bytes) {
      const auto at = static_cast<std::size_t>(offset);
      if (content.size() < at + bytes.size()) content.resize(at + bytes.size(), '\0');
      content.replace(at, bytes.size(), bytes);
    }
    static void Apply(std::string& content, const Change& c) {
      if (c.truncate)
        content.resize(static_cast<std::size_t>(c.offset), '\0');
      else
        Put(content, c.offset, c.bytes);
    }

    void Apply(const Op& o) {
      switch (o.kind) {
        case Kind::Write: {
          Inode& i = Opened(o.name);
          i.live = o.bytes;
          i.unsynced.push_back({true, 0, ""});
          i.unsynced.push_back({false, 0, o.bytes});
          break;
        }
        case Kind::WriteAt: {
          Inode& i = Opened(o.name);
          Put(i.live, o.offset, o.bytes);
          i.unsynced.push_back({false, o.offset, o.bytes});
          break;
        }
        case Kind::Truncate: {
          Inode& i = Opened(o.name);
          i.live.resize(static_cast<std::size_t>(o.offset), '\0');
          i.unsynced.push_back({true, o.offset, ""});
          break;
        }
        case Kind::Sync:
        case Kind::SyncWithEntry: {
          Inode& i = Opened(o.name);
          i.synced = i.live;
          i.unsynced.clear();
          if (o.kind == Kind::SyncWithEntry) synced[o.name] = live[o.name];
          break;
        }
        case Kind::Rename:
          if (const auto it = live.find(o.name); it != live.end()) {
            live[o.to] = it->second;
            live.erase(o.name);
          }
          break;
        case Kind::SyncFolder: synced = live; break;
        case Kind::Remove: live.erase(o.name); break;
        case Kind::Delete:
          live.erase(o.name);
          synced.erase(o.name);
          break;
      }
    }

    std::string Content(const Inode& i, Data data) const {
      if (i.unsynced.empty() || data == Data::Kept) return i.live;
      std::string out = i.synced;
      if (data == Data::Lost) return out;
      const std::size_t n = i.unsynced.size();
      for (std::size_t k = 0; k < n; ++k) {
        Change c = i.unsynced[k];
        if (data == Data::Zeroed) {
          c.bytes.assign(c.bytes.size(), '\0');
        } else if (k >= n / 2) {  // the first half of the changes, the last of them cut in half
          if (!c.truncate) c.bytes.resize(c.bytes.size() / 2);
          Apply(out, c);
          break;
        }
        Apply(out, c);
      }
      return out;
    }

    Folder Survivors(Outcome outcome) const {
      Folder out;
      for (const auto& [name, inode] : outcome.names == Names::Kept ? live : synced)
        out[name] = Content(inodes[inode], outcome.data);
      return out;
    }
  };

  // A file opened through the VFS: the real one lives right after it.
  struct CutFile {
    sqlite3_file base;
    Storage* storage;
    std::string* path;  // null: not a file of the folder
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static engine::FileSystem& Disk() { return engine::FileSystem::Disk(); }

  // Records an operation that succeeded on a file of the folder; returns its outcome.
  int Record(int result, Kind kind, const std::string& path, const std::string& to = "", sqlite3_int64 offset = 0,
             std::string bytes = {}) {
    if (result != 0) return result;
    const std::string name = NameIn(path);
    std::lock_guard lock(mutex_);
    if (stopped_ || name.empty() || ignored_.contains(name)) return result;
    ops_.push_back({kind, name, to.empty() ? "" : NameIn(to), offset, std::move(bytes)});
    return result;
  }

  std::string NameIn(const std::string& path) const {
    const std::filesystem::path p(path);
    if (p.parent_path() != std::filesystem::path(folder_)) return "";
    return p.filename() == "." ? "." : p.filename().string();
  }

  static Storage& Of(sqlite3_vfs* vfs) { return *static_cast<Storage*>(vfs->pAppData); }
  static CutFile& Of(sqlite3_file* file) { return *reinterpret_cast<CutFile*>(file); }

  static int OpenFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    Storage& s = Of(vfs);
    CutFile& f = Of(file);
    f.storage = &s;
    f.path = nullptr;
    f.base.pMethods = nullptr;
    const int rc = s.real_->xOpen(s.real_, name, f.Real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (name && !s.NameIn(name).empty()) f.path = new std::string(name);
    s.methods_ = *f.Real()->pMethods;
    s.methods_.xClose = &Storage::Close;
    s.methods_.xWrite = &Storage::WriteFile;
    s.methods_.xTruncate = &Storage::TruncateFile;
    s.methods_.xSync = &Storage::SyncFile;
    Wrap(s.methods_);
    f.base.pMethods = &s.methods_;
    return SQLITE_OK;
  }

  // The remaining methods call the real file's.
  static void Wrap(sqlite3_io_methods& m) {
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); };
    m.xLock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return R(f)->pMethods->xShmLock(R(f), offset, n, flags); };
    m.xShmBarrier = [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int drop) { return R(f)->pMethods->xShmUnmap(R(f), drop); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return R(f)->pMethods->xFetch(R(f), o, n, out); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); };
  }
  static sqlite3_file* R(sqlite3_file* f) { return Of(f).Real(); }

  static int Close(sqlite3_file* file) {
    CutFile& f = Of(file);
    const int rc = f.Real()->pMethods->xClose(f.Real());
    delete f.path;
    return rc;
  }
  static int WriteFile(sqlite3_file* file, const void* data, int n, sqlite3_int64 offset) {
    CutFile& f = Of(file);
    const int rc = f.Real()->pMethods->xWrite(f.Real(), data, n, offset);
    if (f.path) f.storage->Record(rc, Kind::WriteAt, *f.path, "", offset, std::string(static_cast<const char*>(data), n));
    return rc;
  }
  static int TruncateFile(sqlite3_file* file, sqlite3_int64 size) {
    CutFile& f = Of(file);
    const int rc = f.Real()->pMethods->xTruncate(f.Real(), size);
    if (f.path) f.storage->Record(rc, Kind::Truncate, *f.path, "", size);
    return rc;
  }
  static int SyncFile(sqlite3_file* file, int flags) {
    CutFile& f = Of(file);
    const int rc = f.Real()->pMethods->xSync(f.Real(), flags);
    if (f.path) f.storage->Record(rc, Kind::SyncWithEntry, *f.path);
    return rc;
  }
  static int DeleteFile(sqlite3_vfs* vfs, const char* name, int syncDir) {
    Storage& s = Of(vfs);
    const int rc = s.real_->xDelete(s.real_, name, syncDir);
    s.Record(rc, Kind::Delete, name);
    return rc;
  }

  std::string folder_;
  std::set<std::string> ignored_;
  Folder initial_;
  mutable std::mutex mutex_;
  std::vector<Op> ops_;
  bool stopped_ = false;
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  sqlite3_io_methods methods_{};
};

}  // namespace power_cut
