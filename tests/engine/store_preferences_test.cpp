#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/moved_aside.h"
#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Open(path); }
  void TearDown() override {
    Preferences::Close();
    Preferences::SetThrowaway(false);
  }
  void Reopen() { Preferences::Open(path); }

  // Runs `child` in a forked process and returns its wait status. The store is closed around
  // the fork: an open SQLite connection must not cross it.
  template <class Child>
  int InChild(Child child) {
    Preferences::Close();
    const pid_t pid = fork();
    if (pid == 0) {
      child();
      // _exit skips exit handlers and static destructors, so the child does not run cleanup that
      // belongs to the parent's test run.
      _exit(0);
    }
    int status = 0;
    // Waits for the child to end before reopening, so the parent reads everything the child wrote
    // and never shares the file with it.
    waitpid(pid, &status, 0);
    Reopen();
    return status;
  }

  // Sets values in a child killed right after them; the store then holds them all.
  void ExpectAKillLosesNothing() {
    Preferences::SetInt("deleted", 1);
    const int status = InChild([this] {
      Preferences::Open(path);
      for (int i = 0; i < 100; ++i) Preferences::SetInt("n" + std::to_string(i), i);
      Preferences::DeleteKey("deleted");
      Preferences::SetFloat("Volume", 0.75f);
      Preferences::SetString("Level", "GamePlay");
      kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Preferences::GetInt("n" + std::to_string(i), -1), i);
    EXPECT_FALSE(Preferences::HasKey("deleted"));
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(Preferences::GetString("Level"), "GamePlay");
  }

  // Must stay declared before path: members are initialised in declaration order, and path's
  // initialiser calls dir.Join.
  TempDir dir;
  std::string path = dir.Join("prefs.db");
};

TEST_F(PreferencesTest, AbsentKeysGiveTheDefaults) {
  EXPECT_EQ(Preferences::GetInt("Score"), 0);
  EXPECT_EQ(Preferences::GetInt("Score", 7), 7);
  EXPECT_EQ(Preferences::GetFloat("Volume"), 0.f);
  EXPECT_EQ(Preferences::GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(Preferences::GetString("Level"), "");
  EXPECT_EQ(Preferences::GetString("Level", "Tut_1"), "Tut_1");
  // Reading with a default must not create the key.
  EXPECT_FALSE(Preferences::HasKey("Score"));
}

TEST_F(PreferencesTest, ValuesReadBackAtOnceAndAfterReopen) {
  const std::pair<const char*, int> ints[] = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}};
  const std::pair<const char*, float> floats[] = {
      {"tenth", 0.1f}, {"big", FLT_MAX}, {"tiny", std::numeric_limits<float>::denorm_min()}};
  const std::pair<const char*, std::string> strings[] = {
      {"empty", ""}, {"text", "ключ ✓"}, {"nul", std::string("a\0b", 3)}, {"long", std::string(10000, 'z')}};
  // Each key is set twice: the last value wins.
  for (const auto& [key, value] : ints) {
    Preferences::SetInt(key, 12345);
    Preferences::SetInt(key, value);
  }
  for (const auto& [key, value] : floats) {
    Preferences::SetFloat(key, 9.f);
    Preferences::SetFloat(key, value);
  }
  for (const auto& [key, value] : strings) {
    Preferences::SetString(key, "x");
    Preferences::SetString(key, value);
  }
  Preferences::SetString("null view", std::string_view());

  for (bool reopened : {false, true}) {
    if (reopened) Reopen();
    for (const auto& [key, value] : ints) EXPECT_EQ(Preferences::GetInt(key, -7), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Preferences::GetFloat(key, -7), value) << key;
    for (const auto& [key, value] : strings) {
      EXPECT_EQ(Preferences::GetString(key, "default"), value) << key;
      EXPECT_TRUE(Preferences::HasKey(key)) << key;
    }
    EXPECT_EQ(Preferences::GetString("null view", "default"), "");
  }
}

TEST_F(PreferencesTest, EachTypeIsANamespaceOfItsOwn) {
  // One key ends up holding three values at once. While only the int 5 is set, the float and
  // string reads give their defaults and no conversion of 5.
  Preferences::SetInt("k", 5);
  EXPECT_EQ(Preferences::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(Preferences::GetString("k", "d"), "d");
  Preferences::SetFloat("k", 2.5f);
  Preferences::SetString("k", "s");
  Reopen();
  EXPECT_EQ(Preferences::GetInt("k"), 5);
  EXPECT_EQ(Preferences::GetFloat("k"), 2.5f);
  EXPECT_EQ(Preferences::GetString("k"), "s");
  EXPECT_TRUE(Preferences::HasKey("k"));
}

TEST_F(PreferencesTest, DeleteKeyRemovesEveryTypeAndDeleteAllEverything) {
  Preferences::SetInt("k", 5);
  Preferences::SetString("k", "s");
  Preferences::SetInt("other", 1);
  Preferences::DeleteKey("k");
  EXPECT_FALSE(Preferences::HasKey("k"));
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("k"));
  EXPECT_EQ(Preferences::GetInt("other"), 1);

  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("other"));
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("other"));
}

// A reader that caches a value until the version moves must see every change.
TEST_F(PreferencesTest, EveryChangeMovesTheVersion) {
  Preferences::SetString("Level", "Tut_1");
  const std::string other = dir.Join("other.db");
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a new key", [] { Preferences::SetInt("new", 1); }},
      {"a new value", [] { Preferences::SetString("Level", "SaveGame"); }},
      {"a float", [] { Preferences::SetFloat("f", 0.5f); }},
      {"a float that is refused", [] { Preferences::SetFloat("f", NAN); }},
      {"a delete", [] { Preferences::DeleteKey("new"); }},
      {"everything deleted", [] { Preferences::DeleteAll(); }},
      {"a store opened", [&] { Preferences::Open(other); }},
      {"a store closed", [] { Preferences::Close(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const std::uint64_t before = Preferences::Version();
    change();
    EXPECT_NE(Preferences::Version(), before);
  }
}

TEST_F(PreferencesTest, KeysAreDataNeverSql) {
  const char* keys[] = {"a'); DROP TABLE prefs; --", "'", "\"", "%", "k' OR '1'='1"};
  for (const char* key : keys) Preferences::SetString(key, key);
  Preferences::SetInt("Score", 10);
  Preferences::DeleteKey("k' OR '1'='1");
  Reopen();
  for (const char* key : keys) EXPECT_EQ(Preferences::GetString(key, "gone"), key == keys[4] ? "gone" : key) << key;
  EXPECT_EQ(Preferences::GetInt("Score"), 10);
}

TEST_F(PreferencesTest, AProcessKilledRightAfterASetLosesNothing) { ExpectAKillLosesNothing(); }

// The simulator's sessions end without closing their throwaway stores; the next session of the
// player reads them back.
TEST_F(PreferencesTest, AThrowawayStoreAlsoLosesNothingToAKill) {
  Preferences::SetThrowaway(true);
  Reopen();
  ExpectAKillLosesNothing();
}

// A batch's sets, delete and save land in one commit at its end (a nested batch with it): a
// child killed inside the batch leaves the store as it was, one killed after it holds them all.
TEST_F(PreferencesTest, ABatchLandsWholeOrNotAtAllAfterAKill) {
  for (const bool throwaway : {false, true}) {
    SCOPED_TRACE(throwaway ? "throwaway" : "power-cut safe");
    Preferences::SetThrowaway(throwaway);
    Reopen();
    Preferences::SetInt("Score", 1);
    Preferences::SetString("deleted", "x");
    for (const bool killedInside : {true, false}) {
      const int status = InChild([&] {
        Preferences::Open(path);
        {
          const Preferences::Batch batch;
          Preferences::SetInt("Score", 2);
          Preferences::Save();
          {
            const Preferences::Batch nested;
            Preferences::SetInt("HightScore", 2);
            Preferences::DeleteKey("deleted");
          }
          Preferences::SetFloat("Fill", 0.5f);
          if (Preferences::GetInt("HightScore") != 2 || Preferences::HasKey("deleted")) _exit(2);
          if (killedInside) kill(getpid(), SIGKILL);
        }
        kill(getpid(), SIGKILL);
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
      EXPECT_EQ(Preferences::GetInt("Score"), killedInside ? 1 : 2);
      EXPECT_EQ(Preferences::GetInt("HightScore", -1), killedInside ? -1 : 2);
      EXPECT_EQ(Preferences::HasKey("deleted"), killedInside);
      EXPECT_EQ(Preferences::GetFloat("Fill"), killedInside ? 0.f : 0.5f);
    }
    Preferences::DeleteAll();
  }
}

// The child's writes fail as on a full disk (a file size limit, its signal ignored), then the
// disk frees up and Save writes everything; the child then dies without closing the store.
TEST_F(PreferencesTest, AFailedWriteIsLoggedAndWrittenBySave) {
  const int status = InChild([this] {
    signal(SIGXFSZ, SIG_IGN);
    Preferences::Open(path);
    Preferences::SetInt("before", 1);
    LogCapture log;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = fs::file_size(path + "-wal");
    setrlimit(RLIMIT_FSIZE, &limit);
    Preferences::SetInt("during", 2);
    Preferences::SetString("during too", "x");
    // One line for the run of failed writes; the background checkpoint may add its own warning.
    const auto& lines = log.Lines();
    const auto writeLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("preferences: cannot write") != std::string::npos;
    });
    if (!log.Contains("preferences: cannot write \"during\": ") || writeLines != 1) _exit(2);
    if (Preferences::GetInt("during") != 2) _exit(3);
    Preferences::Save();
    if (!log.Contains("preferences: cannot save")) _exit(4);
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    Preferences::Save();
    if (!log.Contains("preferences: every value written again")) _exit(5);
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
  EXPECT_EQ(Preferences::GetInt("before"), 1);
  EXPECT_EQ(Preferences::GetInt("during"), 2);
  EXPECT_EQ(Preferences::GetString("during too"), "x");
}

void SetManyKeys() {
  // Three hundred rows take more than one 4096-byte page, so Damaged has pages to overwrite.
  for (int i = 0; i < 300; ++i) Preferences::SetString("key" + std::to_string(i), "value");
}

// Junk over every page but the first (the header and the schema).
std::string Damaged(std::string file) {
  for (std::size_t i = 4096; i < file.size(); ++i) file[i] = static_cast<char>(i * 7);
  return file;
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
  SetManyKeys();
  Preferences::Close();
  const std::string cases[] = {std::string(5000, 'g'), "short", Damaged(ReadRaw(path))};
  int copies = 0;
  for (const auto& bytes : cases) {
    SCOPED_TRACE("a store file of " + std::to_string(bytes.size()) + " bytes");
    WriteRaw(path, bytes);
    WriteRaw(path + "-wal", "a log that belongs to the damaged file");
    LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains("preferences: " + path + " is damaged")) << bytes.size();
    EXPECT_TRUE(log.Contains("files: moved " + path + " aside")) << bytes.size();
    EXPECT_EQ(ReadRaw(engine::MovedAsideName(path, ++copies)), bytes) << "beside the copies before it";
    EXPECT_FALSE(Preferences::HasKey("key1"));

    Preferences::SetInt("Score", 4);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Score"), 4);
    Preferences::Close();
  }
}

// Another connection changes the file, so the store must read its damaged pages again.
TEST_F(PreferencesTest, AFileDamagedWhileOpenIsRebuiltFromMemory) {
  SetManyKeys();
  Reopen();
  WriteRaw(path, Damaged(ReadRaw(path)));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  LogCapture log;
  Preferences::SetInt("Score", 4);
  EXPECT_TRUE(log.Contains("is damaged (database disk image is malformed); writing every value"));
  Reopen();
  EXPECT_EQ(Preferences::GetInt("Score"), 4);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(Preferences::GetString("key" + std::to_string(i)), "value");
}

TEST_F(PreferencesTest, WithoutOpenTheStoreOpensInTheDataFolder) {
  // Ends the session that SetUp opened; the next call then finds no open store and has to open one
  // itself.
  Preferences::Close();
  TempDir folder;
  DataFolder::Set(folder.Path());
  Preferences::SetInt("Score", 9);
  Preferences::Close();
  EXPECT_TRUE(fs::exists(folder.Join(Preferences::kFileName)));
  // The store was closed just above, so this read opens it again by itself and takes 9 from the
  // file.
  EXPECT_EQ(Preferences::GetInt("Score"), 9);
  Preferences::Close();
  DataFolder::Set("");
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefusedAndReadAsTheDefault) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY}) {
    // A good value goes in first to show that a refused set also drops it: reads give the default
    // 0.25, not the old 0.8, both at once and after a reopen.
    Preferences::SetFloat("Volume", 0.8f);
    LogCapture log;
    Preferences::SetFloat("Volume", bad);
    EXPECT_TRUE(log.Contains("preferences: \"Volume\" set to a value that is not finite"));
    EXPECT_EQ(Preferences::GetFloat("Volume", 0.25f), 0.25f);
    Reopen();
    EXPECT_EQ(Preferences::GetFloat("Volume", 0.25f), 0.25f);
  }
}

TEST_F(PreferencesTest, StoredValuesOutOfRangeAreLoggedAndReadAsTheDefault) {
  Preferences::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES"
                         "(0, 'bigInt', 1099511627776), (0, 'textInt', '12'),"
                         "(1, 'hugeFloat', 1e300), (1, 'infFloat', 9e999), (1, 'nullFloat', NULL),"
                         "(2, 'numString', 5), (7, 'unknownType', 1),"
                         "(0, 'good', 3), (1, 'wholeFloat', 2)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  Reopen();
  const char* bad[] = {"bigInt", "textInt", "hugeFloat", "infFloat", "nullFloat", "numString", "unknownType"};
  for (const char* key : bad) {
    EXPECT_TRUE(log.Contains(std::string("preferences: stored value of \"") + key + "\" is out of range")) << key;
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
  }
  EXPECT_EQ(Preferences::GetInt("good"), 3);
  EXPECT_EQ(Preferences::GetFloat("wholeFloat"), 2.f);

  log.Clear();
  Reopen();
  EXPECT_FALSE(log.Contains("out of range")) << "dropped rows are gone from the file";
}

}  // namespace
}  // namespace engine
