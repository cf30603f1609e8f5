#include "engine/store/preferences.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/store/preference_db.h"

namespace engine {
namespace {

struct Store {
  std::mutex mutex;
  bool opened = false;
  std::string path;
  PreferenceValues values;           // every value; reads never touch the file
  std::unique_ptr<PreferenceDb> db;  // null: values last only as long as the process
  bool unsaved = false;              // a write failed: Save writes every value again
  StoreDurability durability = StoreDurability::PowerCutSafe;
};

// Bumped with the store's lock held, read without it.
std::atomic<std::uint64_t> version{1};

void Changed() { version.fetch_add(1, std::memory_order_release); }

Store& TheStore() {
  static Store store;
  return store;
}

// What this thread's batch changed, written from memory when the batch ends.
struct PendingBatch {
  int depth = 0;
  std::vector<std::pair<PreferenceType, std::string>> keys;
  bool eraseAll = false;
  bool save = false;
  bool Empty() const { return keys.empty() && !eraseAll && !save; }
};

thread_local PendingBatch batch;

// The helpers below run with the store's lock held.

void Flush(Store& s);
void CommitBatch(Store& s);

void CloseStore(Store& s) {
  if (s.opened) CommitBatch(s);
  if (s.unsaved) Flush(s);
  s.db.reset();  // closing checkpoints the log and syncs the store
  FileWriter::SyncBeforeEachRename("");
  s.values = {};
  s.opened = false;
  s.unsaved = false;
  Changed();
}

void OpenStore(Store& s, const std::string& path) {
  CloseStore(s);
  s.path = path;
  s.db = PreferenceDb::Open(path, s.values, s.durability);
  s.opened = true;
  Changed();
  // The saved game carries scores that these values go with: it lands only after them.
  if (s.db && s.durability == StoreDurability::PowerCutSafe) FileWriter::SyncBeforeEachRename(path + "-wal");
}

Store& OpenedStore() {
  Store& s = TheStore();
  if (!s.opened) OpenStore(s, DataFolder::Join(Preferences::kFileName));
  return s;
}

// A file damaged while the game runs loses nothing: memory holds every value.
void Rebuild(Store& s) {
  Log::Error("preferences: " + s.path + " is damaged (" + s.db->LastError() + "); writing every value to a new store");
  s.db.reset();
  PreferenceDb::MoveAside(s.path);
  PreferenceValues onDisk;
  s.db = PreferenceDb::Open(s.path, onDisk, s.durability);
  s.unsaved = !(s.db && s.db->Replace(s.values));
}

void Flush(Store& s) {
  if (!s.db) return;
  if (s.db->Replace(s.values)) {
    s.unsaved = false;
    Log::Info("preferences: every value written again");
  } else if (s.db->Corrupt()) {
    Rebuild(s);
  } else {
    // `unsaved` is left as it is, so the next Save or close tries again.
    Log::Error("preferences: cannot save: " + s.db->LastError());
  }
}

template <class Write>
void Commit(Store& s, std::string_view key, Write write) {
  if (!s.db || write(*s.db)) return;
  if (s.db->Corrupt()) return Rebuild(s);
  if (!s.unsaved)
    Log::Error("preferences: cannot write \"" + std::string(key) + "\": " + s.db->LastError() +
               "; every value is written again on the next save");
  s.unsaved = true;
}

// Commits now, or notes the key for the end of this thread's batch.
template <class Write>
void Persist(Store& s, std::initializer_list<PreferenceType> types, std::string_view key, Write write) {
  if (batch.depth == 0) return Commit(s, key, write);
  for (PreferenceType type : types) {
    const auto noted = [&](const auto& k) { return k.first == type && k.second == key; };
    if (std::none_of(batch.keys.begin(), batch.keys.end(), noted)) batch.keys.emplace_back(type, std::string(key));
  }
}

bool WriteFromMemory(PreferenceDb& db, const PreferenceValues& v, PreferenceType type, const std::string& key) {
  switch (type) {
    case PreferenceType::Int:
      if (const auto it = v.ints.find(key); it != v.ints.end()) return db.PutInt(key, it->second);
      break;
    case PreferenceType::Float:
      if (const auto it = v.floats.find(key); it != v.floats.end()) return db.PutFloat(key, it->second);
      break;
    case PreferenceType::String:
      if (const auto it = v.strings.find(key); it != v.strings.end()) return db.PutString(key, it->second);
      break;
  }
  return db.Erase(type, key);
}

void CommitBatch(Store& s) {
  if (batch.Empty()) return;
  PendingBatch next;
  next.depth = batch.depth;  // the batch stays open; only what it noted is taken
  const PendingBatch done = std::exchange(batch, std::move(next));
  if (done.eraseAll || !done.keys.empty()) {
    const std::string_view key = done.keys.empty() ? std::string_view() : done.keys.front().second;
    Commit(s, key, [&](PreferenceDb& db) {
      if (done.keys.size() == 1 && !done.eraseAll) return WriteFromMemory(db, s.values, done.keys[0].first, done.keys[0].second);
      return db.Transaction([&] {
        bool ok = !done.eraseAll || db.EraseAll();
        for (const auto& [type, k] : done.keys) ok = ok && WriteFromMemory(db, s.values, type, k);
        return ok;
      });
    });
  }
  if (done.save && s.unsaved) Flush(s);
}

// Returns a copy, so the result stays valid after the lock is released. T(defaultValue) also makes
// a std::string from a string_view default.
template <class T, class D>
T Get(const PreferenceMap<T>& map, std::string_view key, D defaultValue) {
  const auto it = map.find(key);
  return it == map.end() ? T(defaultValue) : it->second;
}

// False when the map already holds this value and the file is known to hold it too.
template <class T, class V>
bool Assign(const Store& s, PreferenceMap<T>& map, std::string_view key, const V& value) {
  const auto it = map.find(key);
  if (it == map.end()) {
    map.emplace(std::string(key), T(value));
    Changed();
    return true;
  }
  if (it->second == value && !s.unsaved) return false;
  it->second = T(value);
  Changed();
  return true;
}

template <class T>
bool Erase(PreferenceMap<T>& map, std::string_view key) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  map.erase(it);
  Changed();
  return true;
}

}  // namespace

void Preferences::Open(const std::string& path) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  OpenStore(s, path);
}

void Preferences::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  CloseStore(s);
}

void Preferences::SetThrowaway(bool throwaway) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.durability = throwaway ? StoreDurability::Throwaway : StoreDurability::PowerCutSafe;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(TheStore().mutex);
  return Get(OpenedStore().values.ints, key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  if (Assign(s, s.values.ints, key, value)) Persist(s, {PreferenceType::Int}, key, [&](PreferenceDb& db) { return db.PutInt(key, value); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(TheStore().mutex);
  return Get(OpenedStore().values.floats, key, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  if (!std::isfinite(value)) {
    Log::Warning("preferences: \"" + std::string(key) + "\" set to a value that is not finite; it reads as its default");
    Erase(s.values.floats, key);
    Persist(s, {PreferenceType::Float}, key, [&](PreferenceDb& db) { return db.Erase(PreferenceType::Float, key); });
    return;
  }
  if (Assign(s, s.values.floats, key, value)) Persist(s, {PreferenceType::Float}, key, [&](PreferenceDb& db) { return db.PutFloat(key, value); });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(TheStore().mutex);
  return Get(OpenedStore().values.strings, key, defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  if (Assign(s, s.values.strings, key, value)) Persist(s, {PreferenceType::String}, key, [&](PreferenceDb& db) { return db.PutString(key, value); });
}

std::uint64_t Preferences::Version() { return version.load(std::memory_order_acquire); }

bool Preferences::HasKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  const PreferenceValues& v = OpenedStore().values;
  return v.ints.contains(key) || v.floats.contains(key) || v.strings.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  const bool ints = Erase(s.values.ints, key);
  const bool floats = Erase(s.values.floats, key);
  const bool strings = Erase(s.values.strings, key);
  if (ints || floats || strings) Persist(s, {PreferenceType::Int, PreferenceType::Float, PreferenceType::String}, key,
                                             [&](PreferenceDb& db) { return db.EraseKey(key); });
}

void Preferences::DeleteAll() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  s.values = {};
  Changed();
  if (batch.depth == 0) return Commit(s, "", [](PreferenceDb& db) { return db.EraseAll(); });
  batch.keys.clear();
  batch.eraseAll = true;
}

void Preferences::Save() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = OpenedStore();
  if (batch.depth > 0)
    batch.save = true;
  else if (s.unsaved)
    Flush(s);
}

Preferences::Batch::Batch() { ++batch.depth; }

Preferences::Batch::~Batch() {
  if (--batch.depth > 0) return;
  std::lock_guard lock(TheStore().mutex);
  CommitBatch(OpenedStore());
}

}  // namespace engine
