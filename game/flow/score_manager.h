#pragma once
// The score's process-wide counters.
namespace game {

class ScoreManager {
 public:
  static inline int StarCrashCount = 0;
};

}  // namespace game
