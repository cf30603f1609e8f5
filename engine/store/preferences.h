#pragma once
// The key-value preference store: int, float and string values, each type a namespace of its own
// (reading an int key as a float gives the float default). Reads come from memory. Every set is
// committed before it returns, so a process killed right after it loses nothing. Safe to call
// from any thread.
//
// The store lives in one file, opened by Open or, when the game never calls it, on first use as
// "prefs.db" in the data folder. A damaged file is logged, moved aside (".corrupt") and replaced by
// an empty store; a stored value out of range for its type is logged and reads as the default.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens the store in this file (closing the one open before).
  static void Open(const std::string& path);
  static void Close();
  // For a data folder thrown away after the run (the simulator's): the stores opened from now on
  // skip what keeps their values through a power cut or a kill, which makes each set far cheaper.
  static void SetThrowaway(bool throwaway);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  // A value that is not finite is logged and not kept: the key then reads as its default.
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  // Changes whenever a value may have changed (a set, a delete, a store opened or closed), so a
  // value read every frame can be read again only then.
  static std::uint64_t Version();

  static bool HasKey(std::string_view key);     // of any type
  static void DeleteKey(std::string_view key);  // of every type
  static void DeleteAll();

  // Every set is already on disk; this retries writes that failed (a full disk, say).
  static void Save();

  // Sets, deletes and saves made on this thread while a batch lives are one commit when it ends
  // (a nested batch joins the one around it): a kill keeps all of them or none. Reads see them at
  // once. For a run of sets in one piece of code; a file that must land after them (the saved
  // game) is written after the batch.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine
