#include "engine/store/preference_db.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"

namespace engine {
namespace {

// `value` has no declared type, so SQLite keeps the storage class that was bound and ReadRow can
// check it. The primary key is also the conflict target of the upsert in Start.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "type INTEGER NOT NULL, key TEXT NOT NULL, value, PRIMARY KEY(type, key)) WITHOUT ROWID";

// sqlite3_bind_text takes a null pointer for NULL; an empty view must still bind "".
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must live until the
// statement has been stepped. Bindings outlast a reset, but each write binds all its parameters
// again before stepping.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, TextOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Reads one row into `values`; false when its value is not one its type can hold.
bool ReadRow(sqlite3_stmt* row, const std::string& key, PreferenceValues& values) {
  const int storage = sqlite3_column_type(row, 2);
  switch (static_cast<PreferenceType>(sqlite3_column_int(row, 0))) {
    case PreferenceType::Int: {
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return false;
      values.ints.emplace(key, static_cast<int>(v));
      return true;
    }
    case PreferenceType::Float: {
      const double v = sqlite3_column_double(row, 2);
      if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
      values.floats.emplace(key, static_cast<float>(v));
      return true;
    }
    case PreferenceType::String:
      if (storage != SQLITE_TEXT) return false;
      values.strings.emplace(key, ColumnText(row, 2));
      return true;
  }
  return false;
}

// Extended result codes keep the primary code in their low byte: 267 & 0xff is 11, which is
// SQLITE_CORRUPT.
bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// Before the store is opened: a file too large to read is moved aside, and an empty one (which
// SQLite would take for an empty store, silently) is logged.
void CheckFileBeforeOpen(const std::string& path) {
  if (!Files::Exists(path)) return;
  const std::uintmax_t size = SizeOf(path);
  if (size > PreferenceDb::kMaxFileBytes) {
    Log::Error("preferences: " + path + " is " + std::to_string(size) + " bytes, over its limit of " +
               std::to_string(PreferenceDb::kMaxFileBytes) + "; starting an empty store");
    PreferenceDb::MoveAside(path);
  } else if (size == 0 && SizeOf(path + "-wal") == 0) {
    Log::Error("preferences: " + path + " is empty; starting an empty store");
  }
}

std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      out += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
    else
      out += c;
  }
  return out;
}

bool IsReadOnly(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

}  // namespace

// With its log where the log can be read; else the main file alone, as it was last checkpointed.
bool PreferenceDb::ReadOnly(const std::string& path, PreferenceValues& values) {
  const std::string uris[] = {"file:" + UriPath(path) + "?mode=ro", "file:" + UriPath(path) + "?immutable=1"};
  for (const std::string& uri : uris) {
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    PreferenceDb db(connection);
    values = {};
    if (rc == SQLITE_OK && db.Load(values)) return true;
  }
  values = {};
  return false;
}

std::unique_ptr<PreferenceDb> PreferenceDb::Open(const std::string& path, PreferenceValues& values, StoreDurability durability) {
  CheckFileBeforeOpen(path);
  for (bool retried = false;; retried = true) {
    values = {};
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PreferenceDb> db(new PreferenceDb(connection));
    if (rc == SQLITE_OK ? db->Start(durability) && db->Load(values) : db->Fail(rc)) {
      if (durability == StoreDurability::PowerCutSafe) db->checkpointer_ = std::make_unique<WalCheckpointer>(connection, path);
      return db;
    }
    const std::string error = db->LastError();
    const bool corrupt = db->Corrupt();
    const bool readOnly = IsReadOnly(db->lastCode_) || (connection && sqlite3_db_readonly(connection, "main") == 1);
    db.reset();
    if (!corrupt && readOnly && ReadOnly(path, values)) {
      // A folder found read-only at start has said once that nothing will be saved.
      if (DataFolder::ReadOnly())
        Log::Info("preferences: " + path + " read from a folder that cannot be written");
      else
        Log::Error("preferences: " + path + " can only be read (" + error +
                   "); its values are read, values set now last only until the game closes");
      return nullptr;
    }
    if (!corrupt || retried) {
      Log::Error("preferences: cannot open " + path + ": " + error + "; values set now last only until the game closes");
      return nullptr;
    }
    Log::Error("preferences: " + path + " is damaged (" + error + "); starting an empty store");
    MoveAside(path);
  }
}

PreferenceDb::~PreferenceDb() {
  checkpointer_.reset();  // before the connection it checkpoints for
  for (sqlite3_stmt* s : {upsert_, erase_, eraseKey_, eraseAll_, begin_, commit_, rollback_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

void PreferenceDb::MoveAside(const std::string& path) {
  std::string aside;
  // The log belongs to the damaged file: it must not be replayed into the new one. It goes with
  // its file, or away when the file could not be moved.
  const std::string wal = Files::MoveAside(path, &aside) ? aside + "-wal" : path + ".corrupt-wal";
  Files::Remove(wal);
  std::rename((path + "-wal").c_str(), wal.c_str());
  Files::Remove(path + "-shm");
}

bool PreferenceDb::Start(StoreDurability durability) {
  sqlite3_busy_timeout(db_, 1000);
  // Held from the first read on: no file lock or shared log index is taken again at each commit.
  const bool throwaway = durability == StoreDurability::Throwaway;
  if (throwaway && !Exec("PRAGMA locking_mode=EXCLUSIVE")) return false;
  // A burst of sets can outrun the background checkpoints and grow the log; once they catch up,
  // the log starts over and is cut back to this size.
  // A throwaway store keeps its rollback journal in memory: a commit writes its pages into the
  // file at once, with no log to append to and checkpoint.
  return Exec(throwaway ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL") &&
         Exec(throwaway ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL") &&
         Exec("PRAGMA journal_size_limit=1048576") && Exec(kSchema) &&
         Prepare(
             "INSERT INTO prefs(type, key, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(type, key) DO UPDATE SET value = excluded.value",
             &upsert_) &&
         Prepare("DELETE FROM prefs WHERE type = ?1 AND key = ?2", &erase_) &&
         Prepare("DELETE FROM prefs WHERE key = ?1", &eraseKey_) && Prepare("DELETE FROM prefs", &eraseAll_) &&
         Prepare("BEGIN IMMEDIATE", &begin_) && Prepare("COMMIT", &commit_) && Prepare("ROLLBACK", &rollback_);
}

bool PreferenceDb::Load(PreferenceValues& values) {
  sqlite3_stmt* rows = nullptr;
  if (!Prepare("SELECT type, key, value FROM prefs", &rows)) return false;
  std::vector<std::pair<PreferenceType, std::string>> invalid;
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    std::string key = ColumnText(rows, 1);
    if (ReadRow(rows, key, values)) continue;
    Log::Warning("preferences: stored value of \"" + key + "\" is out of range; it reads as its default");
    invalid.emplace_back(static_cast<PreferenceType>(sqlite3_column_int(rows, 0)), std::move(key));
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) return Fail(rc);
  for (const auto& [type, key] : invalid) Erase(type, key);
  return true;
}

bool PreferenceDb::PutInt(std::string_view key, int value) {
  sqlite3_stmt* s = BindUpsert(PreferenceType::Int, key);
  sqlite3_bind_int(s, 3, value);
  return Step(s);
}

bool PreferenceDb::PutFloat(std::string_view key, float value) {
  sqlite3_stmt* s = BindUpsert(PreferenceType::Float, key);
  // A float converts to double exactly, so the next load gives back the same value.
  sqlite3_bind_double(s, 3, value);
  return Step(s);
}

bool PreferenceDb::PutString(std::string_view key, std::string_view value) {
  sqlite3_stmt* s = BindUpsert(PreferenceType::String, key);
  BindText(s, 3, value);
  return Step(s);
}

// Succeeds also when no such row exists, since the statement still runs to its end.
bool PreferenceDb::Erase(PreferenceType type, std::string_view key) {
  sqlite3_bind_int(erase_, 1, static_cast<int>(type));
  BindText(erase_, 2, key);
  return Step(erase_);
}

bool PreferenceDb::EraseKey(std::string_view key) {
  BindText(eraseKey_, 1, key);
  return Step(eraseKey_);
}

bool PreferenceDb::EraseAll() { return Step(eraseAll_); }

bool PreferenceDb::Replace(const PreferenceValues& values) {
  return Transaction([&] {
    bool ok = EraseAll();
    for (const auto& [key, v] : values.ints) ok = ok && PutInt(key, v);
    for (const auto& [key, v] : values.floats) ok = ok && PutFloat(key, v);
    for (const auto& [key, v] : values.strings) ok = ok && PutString(key, v);
    return ok;
  });
}

bool PreferenceDb::Transaction(const std::function<bool()>& writes) {
  if (!Step(begin_)) return false;
  if (writes() && Step(commit_)) return true;
  sqlite3_step(rollback_);  // the failure that led here stays the one reported
  sqlite3_reset(rollback_);
  return false;
}

bool PreferenceDb::Prepare(const char* sql, sqlite3_stmt** statement) {
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  return rc == SQLITE_OK || Fail(rc);
}

bool PreferenceDb::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(rc);
}

// Leaves parameter 3 to the caller, which must bind it before Step.
sqlite3_stmt* PreferenceDb::BindUpsert(PreferenceType type, std::string_view key) {
  sqlite3_bind_int(upsert_, 1, static_cast<int>(type));
  BindText(upsert_, 2, key);
  return upsert_;
}

bool PreferenceDb::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // Reset whatever the result: until then the statement cannot be bound again and may hold its
  // lock.
  sqlite3_reset(statement);
  return rc == SQLITE_DONE || Fail(rc);
}

bool PreferenceDb::Fail(int code) {
  lastCode_ = code;
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  corrupt_ = IsCorruption(code);
  return false;
}

}  // namespace engine
