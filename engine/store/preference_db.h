#pragma once
// The SQLite file behind the preference store: one table of (type, key, value) rows, so each value
// type is a namespace of its own. WAL journal with synchronous=NORMAL: a commit is in the log file
// when it returns, so a killed process loses nothing, and no commit waits for a sync; a thread of
// its own checkpoints after every commit, which puts the commit on the storage. After a power cut
// the store comes back whole, with every commit up to one of the last few. Keys and values are
// always bound, never put into SQL.
//
// A throwaway store (a folder deleted after the run, as the simulator's are) keeps none of that:
// the file is the process's alone, nothing is synced and the journal is kept in memory, so a commit
// is in the file when it returns; a kill during a commit or a power cut may lose it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/store/wal_checkpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PreferenceType { Int = 0, Float = 1, String = 2 };
enum class StoreDurability { PowerCutSafe, Throwaway };

// Lets maps keyed by std::string be searched with a string_view.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <class T>
using PreferenceMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

struct PreferenceValues {
  PreferenceMap<int> ints;
  PreferenceMap<float> floats;
  PreferenceMap<std::string> strings;
};

class PreferenceDb {
 public:
  // A store is some KB; one grown far past that is not read: every value is held in memory, and
  // a phone would run out of it at every start.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // Opens the store at path (creating it when missing) and reads every value into `values`; a row
  // whose value is out of range for its type is logged and dropped. A file that is not a readable
  // store (damaged, or larger than any store the game writes) is logged, moved aside and replaced
  // by an empty one; an empty file is logged. Null, logged, when no store can be opened there;
  // a store that can only be read still fills `values`.
  static std::unique_ptr<PreferenceDb> Open(const std::string& path, PreferenceValues& values,
                                            StoreDurability durability = StoreDurability::PowerCutSafe);
  ~PreferenceDb();
  PreferenceDb(const PreferenceDb&) = delete;
  PreferenceDb& operator=(const PreferenceDb&) = delete;

  // Each call is one commit; false when it failed (see LastError).
  bool PutInt(std::string_view key, int value);
  bool PutFloat(std::string_view key, float value);
  bool PutString(std::string_view key, std::string_view value);
  bool Erase(PreferenceType type, std::string_view key);
  bool EraseKey(std::string_view key);  // every type
  bool EraseAll();
  // Makes the rows exactly `values`, in one transaction.
  bool Replace(const PreferenceValues& values);
  // Runs the writes in one transaction, committed when they all succeed and rolled back else.
  bool Transaction(const std::function<bool()>& writes);

  const std::string& LastError() const { return lastError_; }
  // The last failure found the file damaged.
  bool Corrupt() const { return corrupt_; }
  // Moves a damaged store, with its log, aside (moved_aside.h).
  static void MoveAside(const std::string& path);
  // Reads every value of a store that cannot be written (a read-only folder); false when it
  // cannot be read either.
  static bool ReadOnly(const std::string& path, PreferenceValues& values);

 private:
  explicit PreferenceDb(sqlite3* db) : db_(db) {}
  bool Start(StoreDurability durability);
  bool Prepare(const char* sql, sqlite3_stmt** statement);
  bool Load(PreferenceValues& values);
  bool Exec(const char* sql);
  sqlite3_stmt* BindUpsert(PreferenceType type, std::string_view key);
  bool Step(sqlite3_stmt* statement);
  bool Fail(int code);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseKey_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::string lastError_;
  int lastCode_ = 0;
  bool corrupt_ = false;
  std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
